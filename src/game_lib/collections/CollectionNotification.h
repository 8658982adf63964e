// The strip that drops from the top edge to show the four stickers of one set, and how many of each the player has.
#pragma once

#include "game_lib/collections/PlayerCollection.h"
#include "quelmar/QuelElementContainer.h"

#include <array>

namespace quelmar {
class QuelText;
}

namespace game_lib {

class CollectionGoober;
class NewGlowAnimation;

class CollectionNotification : public QuelElementContainer {
public:
    // The strip of a set that the registry lacks has empty slots.
    explicit CollectionNotification(int setId);

    const int collectionId;

    void decrementItemCount(int itemId);
    // Calls back shortly before the strip has come to rest.
    void show(const Callback<>& callback);
    Point getLandingPosition(int itemId);
    void onGooberHits(const CollectionGoober& goober);
    // After either of these the strip cleans itself up.
    void hide(Completion<> callback = {});
    void fade(Completion<> callback = {});
    void cleanup();

private:
    struct Slot {
        Ref<msg::CollectionItem> item;
        int count = 0;
        Point middle;
        Ref<NewGlowAnimation> image;
        Ref<QuelText> text;

        void showCount() const;
    };

    Slot* slotOf(int itemId);
    void fill(Slot& slot);
    Callback<> whenOut(Completion<> callback);

    std::array<Slot, PlayerCollection::ITEM_COUNT> slots;
    int arrowFrame = 1;
    Ref<QuelImage> background;
    double stripHeight = 0;
};

} // namespace game_lib
