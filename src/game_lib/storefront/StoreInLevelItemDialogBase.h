// The base of the in-level item dialogs: while one is open, its powerup is armed and the cards stay tappable.
//
// It is no entry of the dialog stack, and there is one at most.
#pragma once

#include "game_lib/ui/DialogBase.h"
#include "vux/messages/Forward.h"

namespace quelmar {
class QuelTarget;
}

namespace game_lib {

class StoreInLevelItemDialogBase : public DialogBase {
public:
    explicit StoreInLevelItemDialogBase(const Ref<msg::PremiumItem>& item, bool tutorial = false,
                                        Completion<> onClose = {});

    // From construction until the closing starts.
    static Ref<StoreInLevelItemDialogBase> dialog() { return Dialog; }
    static bool isShowing() { return bool(Dialog); }
    static bool isClosingCurrent() { return Dialog && Dialog->Closing; }
    static void closeCurrent();

    void show(Completion<> onShow = {}) override;
    // Refused during a purchase. It ends, in `onPrevisHide`, when the powerup's preview has gone.
    void close(Completion<> = {}) override;
    void cleanup() override;
    bool isClosing() const override { return Closing; }

    virtual int count() const;
    virtual int purchased() const;
    virtual int free() const;
    virtual void setCount(bool /*animate*/ = true) {}
    virtual bool isLocked() const;
    void setClickToClose(bool on);
    void setPowerupAvailability(bool available) { Available = available; }
    void setPowerupInUse(bool inUse) { PowerupInUse = inUse; }
    void startPowerup();
    void hidePrevisAnimation(Completion<> onHidden = {});

protected:
    void onClickClose(Event& event) override;
    // Subclasses add their way out, and then clean up.
    virtual void onPrevisHide();

    Ref<msg::PremiumItem> Item;
    Ref<QuelTarget> ClickMask;
    Ref<QuelImage> Background;
    bool PowerupInUse = false;
    bool Available = true;
    bool Purchasing = false;
    bool Tutorial;
    bool Closing = false;

private:
    void onCountUpdate(Event& event);

    static inline Weak<StoreInLevelItemDialogBase> Dialog;

    Completion<> OnClose;
};

} // namespace game_lib
