// Lists the worlds as tiles, two to a row. A tap on one moves the map there.
#pragma once

#include "game_lib/ui/ScrollContainer.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

#include <array>

namespace game_lib {

class WorldPickerEntry;

class NewWorldPickerDialog : public NewDialogBase {
public:
    NewWorldPickerDialog();

    // From construction until it has flown out.
    static Ref<NewWorldPickerDialog> instance() { return _instance; }
    // Queues a picker, unless there is one.
    static void showCurrent();

    void onClickWorld(int worldId);
    void cleanup() override;

protected:
    void createDialogElements() override;
    void onDialogReady() override;

private:
    static constexpr int NUM_BULBS = 9;

    struct Tile {
        Ref<WorldPickerEntry> entry;
        ScrollContainer::Item item;
    };

    void createLocateControls();
    void createBulbs();
    void buildWorldList();
    void flyListIn();
    void onScrollUpdate();
    void updateLocateButton();
    void updateBulbs();
    void onClickLocate();

    static inline Weak<NewWorldPickerDialog> _instance;

    Ref<ScrollContainer> list;
    std::vector<Tile> tiles;
    std::optional<int> currentIndex;
    Component locateIcon;
    Ref<ButtonBase> locateButton;
    bool buttonAnimating = false;
    // The left and the right one of each height.
    std::array<std::vector<Component>, NUM_BULBS> bulbs;
};

} // namespace game_lib
