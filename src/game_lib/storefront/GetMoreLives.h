// The lives store: the time to the next life, a refill, and a free life for watching an advert.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

// Tracks the open lives store through one static weak reference, so callers can ask `isShowing` or
// call `closeCurrent` without holding the dialog. The reference does not own the dialog: once the
// last owner lets go of it, `isShowing` turns false by itself.
class GetMoreLives : public NewDialogBase {
public:
    GetMoreLives();

    // Makes a new dialog on each call without looking at `isShowing`; a caller that wants to keep
    // an open one has to ask first.
    static void showCurrent() { make<GetMoreLives>()->show(); }
    static void closeCurrent();
    static bool isShowing() { return bool(_instance); }

    void close(Completion<> onHidden = {}) override;

protected:
    void createDialogElements() override;
    void onClickClose(Event& event) override;

private:
    Ref<QuelTextRendered> addLiveText(const std::string& panel, const std::string& field);
    Ref<StretchableButton> addButton(const std::string& panel, const std::string& slot, Listener onClick,
                                     std::string_view label, bool coinPrice = false);
    void createCountdown();
    void createRefillButton();
    void updateCountdown();
    void showFull();
    void stopCountdown();

    void onRefillClicked();
    void buyRefill(Completion<bool> onAnswer);
    void onRefillAnswered(bool success);
    void onSecondRefillAnswered(bool success);
    void celebrate();
    void giveLives();
    void launchHeart(Point from, Point to);
    void onHeartLanded(QuelImage* heart);
    void onFreeClicked();

    static inline Weak<GetMoreLives> _instance;

    // The lives that the refill adds.
    int _numOfLives = 0;
    // Starts at 0 with each new dialog, as do the lives to add, so nothing carries over from an
    // earlier store.
    int heartsLanded = 0;
    Ref<QuelTexture> heartArt;
    Ref<QuelElementContainer> _timerDisplay;
    Ref<QuelTextRendered> _timerTextLeft;
    Ref<QuelTextRendered> _timerTextRight;
    Ref<QuelTextRendered> _instantRefillText;
    Ref<StretchableButton> _refillButton;
};

} // namespace game_lib
