// One world's tile in the picker. It is a cheap placeholder until it comes near the window.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/map/PressTracker.h"
#include "game_lib/ui/new_dialogs/NewDialogElementInfo.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTexture.h"

#include <memory>
#include <optional>

namespace game_lib {

class PlayerCollection;
class WorldDescriptor;

class WorldPickerEntry : public QuelElementContainer {
public:
    // Also the frames of the tile's clip.
    enum Kind { WORLD_IN_PROGRESS = 1, WORLD_CURRENT, WORLD_LOCKED, WORLD_COMPLETED, WORLD_CURRENT_COMPLETED };
    static constexpr double SELECTED_SHINE_DELAY = 3;

    // What the tiles of one picker have in common.
    struct SharedArt {
        SharedArt();

        Rectangle bounds;
        NewDialogElementInfo avatarSlot, friendsSlot, stickerSlot;
        std::vector<int> findableWorlds;
        Ref<QuelTexture> shine, sheen, bling, sticker, placeholder;
    };

    WorldPickerEntry(const Ref<WorldDescriptor>& world, std::shared_ptr<const SharedArt> art, Callback<int> onChosen);

    int worldId() const;
    Kind kind() const { return kind_; }
    bool isCurrentWorld() const { return kind_ == WORLD_CURRENT || kind_ == WORLD_CURRENT_COMPLETED; }
    bool isCreated() const { return created; }
    double height() const { return art->bounds.height; }
    // The player's sets with stickers to find in this world; none until the sticker is first tapped.
    const std::optional<std::vector<Ref<PlayerCollection>>>& findables() const { return findables_; }

    void createImage();
    void cleanup();

private:
    Kind chooseKind() const;
    Ref<QuelTexture> drawTile() const;
    void addTapArea();
    void addFriends();
    void addSticker();
    void onStickerTapped();
    void onMouseUp();
    void playSelectedShineAnimation();
    void scheduleBling();
    void playBlingAnimation();
    void playSweep();
    void playSparkle();

    Ref<WorldDescriptor> world;
    std::shared_ptr<const SharedArt> art;
    Callback<int> onChosen;
    int starsEarned = 0;
    Kind kind_;
    bool created = false;
    PressTracker press;
    Ref<QuelMovie> currentPlaceShine;
    Ref<QuelImage> sticker;
    std::optional<std::vector<Ref<PlayerCollection>>> findables_;
};

} // namespace game_lib
