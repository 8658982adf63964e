// The bar over a board that has run out of cards: GIVE UP and Restart at the top, and more cards at the bottom.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class GameBoard;
class StretchableButton;

class LevelFailScreen2 : public QuelElementContainer {
public:
    LevelFailScreen2();
    ~LevelFailScreen2() override;

    void show();
    // Without `cleanupAfter` the bar can be shown again.
    void close(bool cleanupAfter = true);
    bool isOpen() const { return _isOpen; }

    // The top panel takes turns with the other messages up there.
    void showQuitButton();
    void hideQuitButtons();

private:
    static constexpr double QUIT_BUTTON_SHOW_Y = -40;
    static constexpr double QUIT_BUTTON_HIDDEN_Y = -400;
    static constexpr int NOT_QUEUED = -1;

    void createQuitPanel(bool tournament);
    void createOffer();
    void slideQuitPanelIn();
    void slideQuitPanelOut();
    void showOffer();
    void hideOffer(Completion<> onHidden = {});
    void enableQuitButtons(bool on);
    void disableButtons();
    void onOfferTapped();
    void obtainCards();
    void useOwnedItem();
    void offerAgain();
    void quit(const Ref<StretchableButton>& button, void (GameBoard::*exit)());
    void cleanup();

    Ref<QuelElementContainer> _quitButtonsContainer;
    Ref<StretchableButton> _abandonButton;
    Ref<StretchableButton> _restartButton;
    Ref<QuelElementContainer> _plusFiveContainer;
    Ref<StretchableButton> _plusFiveButton;
    Ref<GenericEaser> _quitInOutAnim;
    Ref<GenericEaser> _plusFiveAnim;
    int _quitQueueID = NOT_QUEUED;
    bool _isOpen = false;
    bool quitting = false;
};

} // namespace game_lib
