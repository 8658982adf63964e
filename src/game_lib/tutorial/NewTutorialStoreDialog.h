// The "tap here" bubble of the store's lessons. It spotlights the bar or a slot of it, and closes at the next tap.
#pragma once

#include "game_lib/tutorial/Spotlight.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

// There is one bubble at a time: while it shows or rises away, a request only runs its `onClose`.
class NewTutorialStoreDialog : public NewDialogBase {
public:
    // On closing it opens the first tile's offer.
    static void showDialog(const std::string& text, Completion<> onClose = {});
    // Without an element it points at the free slot.
    static void showDialogOnFreePowerup(const std::string& text, QuelElement* element, Completion<> onClose = {});
    static void showZovaveziTutorial(Completion<> onClose = {});
    static Ref<NewTutorialStoreDialog> instance() { return current; }

    // The bubble comes to rest `rise` points above the screen point `anchor`.
    NewTutorialStoreDialog(std::string text, QuelElement* element, Point anchor, double rise,
                           bool autoSelectPowerupOnClose);

    void close(Completion<> onHidden = {}) override;
    void cleanup() override;

protected:
    void prepareDialogElements() override;
    void animateDialogIn(Completion<> onShow) override;
    void onDialogReady() override;

private:
    static void open(const std::string& text, QuelElement* element, Point anchor, double rise, bool autoSelect,
                     Completion<> onClose);
    void onTap() { close(); }

    static inline Weak<NewTutorialStoreDialog> current;

    std::string text;
    Ref<QuelElement> element;
    Point destination;
    bool autoSelectPowerupOnClose;
    Spotlight spotlight;
};

} // namespace game_lib
