// The base of every modal dialog, and the stack of those that are open. See docs/dialogs.md.
#pragma once

#include "game_lib/ui/IHUDController.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelStage.h"
#include "zqf/easing/GenericEaser.h"

namespace quelmar {
class QuelRect;
}

namespace game_lib {

class ButtonBase;

// A dialog object is shown once. Closing leaves it on its layer: the subclass takes it away and calls `cleanup`.
class DialogBase : public QuelElementContainer, public IHUDController {
public:
    static inline bool BlurBackground = true;

    // A dialog that leaves the open ones open is a popup.
    explicit DialogBase(bool darken = false, bool closeOpenDialogs = true);

    static Ref<DialogBase> currentDialog();
    static bool isActive() { return !openDialogs.empty(); }
    // Whether a T, or a subclass of it, is open.
    template <class T>
    static bool isActive() {
        for (const Ref<DialogBase>& dialog : openDialogs)
            if (dialog.as<T>())
                return true;
        return false;
    }
    static void closeCurrent(Completion<> onClose = {});
    // Returns how many it closed.
    static int closeAll();

    bool isQueued = false;
    int displayStageLayer = QuelStage::LAYER_MIDDLE_UI;

    // The base calls neither completion; a subclass that moves in and out does so on arrival.
    virtual void show(Completion<> onShow = {});
    virtual void close(Completion<> onClose = {});
    virtual void cleanup();
    virtual bool isClosing() const { return _closing; }
    bool isShowing() const { return _showing; }
    // The Back key closes only a dialog for which this holds.
    virtual bool showingCloseButton() const;
    Ref<HUDState> getHUDState() override;

protected:
    void constructed() override;
    virtual void initDialog() {}
    virtual void onVisible() {}
    virtual void onGotFocus() {}
    virtual void onLostFocus() {}
    virtual void onClickClose(Event& event);
    // Whether showing a popup closes the open dialogs of its own class.
    virtual bool replacesOwnKind() const { return true; }

    void removeFromOpenDialogList();
    void setClickToDismiss();
    void showCloseButton();
    void cleanupCloseButton();
    void dropIn(Easing curve = GenericEaser::BOUNCE, double seconds = 0.5, Completion<> onDone = {});
    void riseUp(Completion<> onDone = {});
    // The tween that takes the dialog away. Should the frame clock be cleared first, its completion runs at once.
    void setCloseTween(const Ref<GenericEaser>& tween);

    Ref<QuelRect> _darken;
    Ref<ButtonBase> _closeButton;
    // What the top bar shows while the dialog is open; none leaves it as it is. Set it in the constructor.
    Ref<HUDState> _hudState;
    bool _closing = false;
    bool _showing = false;
    bool _closeOpenDialogs;
    bool _blurEnabled = BlurBackground;
    bool _supressAddBlur = false;
    bool _supressRemoveBlur = false;

private:
    void closeOwnKind();
    void fadeInDarkening(QuelElementContainer& layer);
    void onTimeManClear();

    static inline std::vector<Ref<DialogBase>> openDialogs;

    Ref<GenericEaser> showTween;
    Ref<GenericEaser> closeTween;
    Ref<GenericEaser> darkenTween;
    bool isPopup;
    bool addedBlur = false;
};

} // namespace game_lib
