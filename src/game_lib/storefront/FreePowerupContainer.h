// The slot beside the store bar that holds one free powerup until it is used or the level ends.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class PowerupCard;

class FreePowerupContainer : public QuelElementContainer {
public:
    static constexpr double HIDDEN_Y = 200;

    // Tells analytics that a free card has gone, and why.
    static void reportRemoval(const PowerupCard& card, const std::string& reason);

    FreePowerupContainer();
    void cleanup();

    // A used card is held until it has flown off.
    const Ref<PowerupCard>& card() const { return Card; }
    bool occupied() const { return static_cast<bool>(Card); }
    bool offers(int itemId) const;
    // Grants the card's unit. It calls back also when it refuses the card.
    bool addFreeItem(const Ref<PowerupCard>& card, Completion<> onComplete = {});
    bool consumePowerup();
    void showDialog();
    // Where a card must land, in global space.
    Point getWorldDestinationPoint() const { return CardContainer->localToGlobal({}); }

    void show(Completion<> onShow = {}) { slideTo(0, std::move(onShow)); }
    void hide(Completion<> onHide = {}) { slideTo(HIDDEN_Y, std::move(onHide)); }
    // Blows the card away.
    void close();
    void showBlocker();
    void hideBlocker();

private:
    void slideTo(double y, Completion<> onDone);
    void onCardClicked();
    void ensureFreeUnit();
    void onItemUsed();

    const Ref<QuelElementContainer> CardHolderContainer = make<QuelElementContainer>();
    const Ref<QuelElementContainer> CardContainer = make<QuelElementContainer>();
    Ref<PowerupCard> Card;
    bool cardUsed = false;
    Ref<QuelElement> HitMask;
    Ref<GenericEaser> ShowHideAnim;
    Ref<QuelImage> Blocker;
    Ref<GenericEaser> BlockerAnim;
};

} // namespace game_lib
