/*
 * Runs the life of a dialog around one shared stack, `openDialogs`, whose last entry is the
 * current dialog. `show` clears or keeps the open dialogs, pushes the new one, then adds blur,
 * darkening, the dialog itself and its top bar state. `close` takes these back and hands focus to
 * the dialog below, but leaves the object on its layer until `cleanup` detaches it. Flags such as
 * `_showing` and `addedBlur` record what was really done, so that a repeated close does not undo
 * it twice. The drop and rise tweens are offered to subclasses, which start them themselves.
 */
#include "game_lib/ui/DialogBase.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/new_dialogs/NewDialogQueue.h"
#include "quelmar/QuelRect.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double DARKNESS = 0.4;
constexpr double DARKEN_SECONDS = 0.3;
constexpr double LIGHTEN_SECONDS = 0.2;

constexpr double DIP_DEPTH = 15;
constexpr double DIP_SECONDS = 0.05;
constexpr double RISE_TO_Y = -1000;
constexpr double RISE_SECONDS = 0.3;

// The field is emptied before the tween is terminated, so whatever that sets off already finds it
// null.
void cutOff(Ref<GenericEaser>& tween) {
    if (tween)
        std::exchange(tween, nullptr)->terminate();
}

} // namespace

DialogBase::DialogBase(bool darken, bool closeOpenDialogs)
    : _closeOpenDialogs(closeOpenDialogs), isPopup(!closeOpenDialogs) {
    if (!darken)
        return;
    _darken = make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0x000000);
    // The sheet starts clear and deaf to input; fadeInDarkening turns both round when the dialog
    // is shown.
    _darken->alpha = 0;
    _darken->interactive = false;
    _darken->setOffset(AppBase::VisibleWidth / 2.0, AppBase::ScreenHeight / 2.0);
    _darken->setPosition(AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0);
}

void DialogBase::constructed() {
    initDialog();
}

Ref<DialogBase> DialogBase::currentDialog() {
    return openDialogs.empty() ? nullptr : openDialogs.back();
}

void DialogBase::closeCurrent(Completion<> onClose) {
    if (const Ref<DialogBase> dialog = currentDialog())
        dialog->close(std::move(onClose));
}

int DialogBase::closeAll() {
    int closed = 0;
    // Each pass takes the current dialog off the stack, whatever its `close` does. One that is
    // already closing is removed too, but not counted.
    while (const Ref<DialogBase> dialog = currentDialog()) {
        if (!dialog->isClosing()) {
            dialog->close();
            ++closed;
        }
        // An override may put its closing off; it leaves the stack all the same, so that this ends.
        dialog->removeFromOpenDialogList();
    }
    return closed;
}

void DialogBase::closeOwnKind() {
    // Walks a copy, newest first, because `close` erases from `openDialogs`. The dialog about to
    // be shown is not on the stack yet, so it can't close itself.
    for (const Ref<DialogBase>& dialog : std::vector(openDialogs.rbegin(), openDialogs.rend()))
        if (dialog->className() == className())
            dialog->close();
}

void DialogBase::show(Completion<>) {
    if (_showing)
        return;
    // Must come before the push below, or closeAll would close this dialog as well.
    if (_closeOpenDialogs)
        closeAll();
    else if (replacesOwnKind())
        closeOwnKind();

    // Read before the push, since afterwards the current dialog is this one. It is null when
    // nothing stayed open.
    const Ref<DialogBase> below = currentDialog();
    openDialogs.push_back(this);
    if (below)
        below->onLostFocus();
    // Remembered so that `close` removes a blur only if this call added one, even if the flags
    // change in between.
    addedBlur = _blurEnabled && !_supressAddBlur;
    if (addedBlur)
        GameRoot::addBlurOverlay(-1, isPopup);

    const Ref<QuelElementContainer> layer = QuelStage::current()->getLayer(displayStageLayer);
    if (_darken)
        fadeInDarkening(*layer);
    // Added after the sheet, so that the dialog lies above its own darkening.
    layer->addChild(this);
    visible = _showing = true;
    if (_hudState)
        TitleScreen::getNotificationStrip()->setCurrentHUDState(_hudState);
}

void DialogBase::fadeInDarkening(QuelElementContainer& layer) {
    cutOff(darkenTween);
    // A sheet already visible at full darkness is left as it is; otherwise it fades in from 0.
    if (!_darken->visible || _darken->alpha != DARKNESS) {
        _darken->visible = true;
        darkenTween = GenericEaser::ease(_darken, DARKEN_SECONDS)->addProp("alpha", 0, DARKNESS);
    }
    layer.addChild(_darken)->interactive = true;
}

void DialogBase::close(Completion<>) {
    // The old value decides below whether the top bar state is released: a dialog that was never
    // shown holds none.
    const bool wasShowing = std::exchange(_showing, false);
    _closing = true;
    interactive = false;
    cutOff(darkenTween);
    // Starts from the present alpha, so closing halfway through the fade-in, say at 0.2, runs from
    // 0.2 to 0 without a jump.
    if (_darken && _darken->parent())
        darkenTween = GenericEaser::ease(_darken, LIGHTEN_SECONDS, {}, {}, true)->addProp("alpha", _darken->alpha, 0);
    cutOff(showTween);
    // Any earlier closing tween is cut here, so a subclass has to call this method before it hands
    // its own to setCloseTween.
    cutOff(closeTween);

    if (std::exchange(addedBlur, false) && !_supressRemoveBlur)
        GameRoot::removeBlurOverlay(isPopup);
    removeFromOpenDialogList();
    if (_hudState && wasShowing)
        TitleScreen::getNotificationStrip()->releaseHUDState(_hudState);
    if (isQueued)
        NewDialogQueue::onDialogClosed(this);
}

void DialogBase::removeFromOpenDialogList() {
    // Has to be read before the erase. Focus moves only when the top dialog leaves: with A, B and
    // C open, removing C focuses B, while removing A tells nobody. A second call finds nothing to
    // erase and does nothing.
    const bool wasCurrent = currentDialog() == this;
    std::erase(openDialogs, this);
    if (wasCurrent && isActive())
        currentDialog()->onGotFocus();
}

void DialogBase::cleanup() {
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &DialogBase::onTimeManClear));
    // Let go without being stopped, unlike the darkening tween on the next line.
    closeTween = nullptr;
    cutOff(darkenTween);
    if (_darken)
        std::exchange(_darken, nullptr)->removeFromParent();
    removeChildren();
    removeFromParent();
    cleanupCloseButton();
    if (const Ref<QuelStage> gpu = QuelStage::current())
        gpu->removeEventListener(Util::TouchClickEvent, method(this, &DialogBase::onClickClose));
}

// The clock holds its listeners, so the dialog listens only from here to its clean-up.
void DialogBase::setCloseTween(const Ref<GenericEaser>& tween) {
    closeTween = tween;
    if (tween)
        TimeMan::addEventListener(TimeMan::CLEAR, method(this, &DialogBase::onTimeManClear));
    else
        TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &DialogBase::onTimeManClear));
}

void DialogBase::onTimeManClear() {
    // Acts only while the dialog is closing. The field is emptied before the stop, so a completion
    // that runs from it finds no closing tween.
    if (_closing && closeTween)
        std::exchange(closeTween, nullptr)->stop();
}

Ref<HUDState> DialogBase::getHUDState() {
    return _hudState;
}

void DialogBase::onClickClose(Event& event) {
    // Input goes off before `close`, so that a further tap can't reach the dialog while an
    // override animates it away.
    interactive = false;
    close();
    if (event.currentTarget)
        event.currentTarget->removeEventListener(event.type, method(this, &DialogBase::onClickClose));
}

void DialogBase::setClickToDismiss() {
    QuelStage::current()->addEventListener(Util::TouchClickEvent, method(this, &DialogBase::onClickClose));
}

bool DialogBase::showingCloseButton() const {
    return _closeButton && _closeButton->parent() && _closeButton->visible;
}

void DialogBase::showCloseButton() {
    if (_closeButton)
        addChild(_closeButton);
}

void DialogBase::cleanupCloseButton() {
    if (_closeButton)
        std::exchange(_closeButton, nullptr)->cleanup();
}

void DialogBase::dropIn(Easing curve, double seconds, Completion<> onDone) {
    // A call during a running drop is ignored, its `onDone` included.
    if (showTween)
        return;
    const auto landed = closure(this, [this, onDone]() mutable {
        // Cleared before `onDone` runs, so that `onDone` may start another drop.
        showTween = nullptr;
        onDone.finish();
    });
    // The present y is where the dialog lands, so it must be set before this call.
    showTween = GenericEaser::ease(this, seconds, std::move(curve), landed)->addProp("y", -AppBase::ScreenHeight, y());
}

void DialogBase::riseUp(Completion<> onDone) {
    // Runs when the dip has ended. From y 300 the dialog sinks to 315 in 0.05 seconds and then
    // rises to -1000 in 0.3. Neither tween is kept in a field, so `close` does not cut them.
    const auto rise = closure(this, [this, onDone] {
        GenericEaser::translateTo(this, x(), RISE_TO_Y, RISE_SECONDS, GenericEaser::ACCEL, onDone);
    });
    GenericEaser::translateTo(this, x(), y() + DIP_DEPTH, DIP_SECONDS, GenericEaser::DEACCEL, rise);
}

} // namespace game_lib
