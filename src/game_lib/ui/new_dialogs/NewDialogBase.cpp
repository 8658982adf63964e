// Building, showing and closing. Templates and components are in NewDialogBaseLayout.cpp.
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/RayEffectAnimation.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/KeptPictures.h"
#include "game_lib/ui/new_dialogs/NewCheckBox.h"
#include "game_lib/ui/new_dialogs/NewDialogQueue.h"
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "game_lib/ui/new_dialogs/NewTextBox.h"
#include "quelmar/QuelUtils.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double DROP_SECONDS = 0.5;
constexpr double FLY_OUT_SECONDS = 0.2;
constexpr double INFO_BUTTON_REST = 0.5;
constexpr int BULBS_PER_SIDE = 9;
constexpr double LEVEL_TITLE_DEGREES = 1;

// By frame style.
constexpr std::array BASE_CLIPS{
    "link_dialogBase_lg",  "link_dialogBase_med",   "link_dialogBase_sm", "link_dialogScroll_med",
    "link_dialogBase_med", "link_dialogScroll_med", "link_dialogBase_lg", "link_dialogBase_lg",
    "link_slideIn",        "link_tutorialTapHere",
};

struct BaseClip {
    const char* name;
    Frame frame;
};

// Chooses the art for a style. A frame style outside the table falls back to the small base at
// frame 1, and the wide frame applies only if the style has one and the screen is wide. Both the
// clip and the key of its kept picture come from here, so the two agree.
BaseClip baseClipOf(const NewDialogStyle& style) {
    if (style.dialogFrameStyle < 0 || style.dialogFrameStyle >= std::ssize(BASE_CLIPS))
        return {"link_dialogBase_sm", 1};
    const bool wide = style.backgroundFrameNumberWide && GameRoot::isWideScreen();
    return {BASE_CLIPS[style.dialogFrameStyle], wide ? *style.backgroundFrameNumberWide : style.backgroundFrameNumber};
}

Ref<Clip> createBaseClip(const NewDialogStyle& style) {
    const BaseClip base = baseClipOf(style);
    return clips::createStopped(base.name, base.frame);
}

void hide(DisplayObject* object) {
    if (object)
        object->setVisible(false);
}

} // namespace

// The base class is initialised before _dialogStyle, so it reads its two settings from the
// parameter while that is still whole, and only then is the style moved.
NewDialogBase::NewDialogBase(NewDialogStyle style)
    : DialogBase(style.darkenBehindDialog, style.closeOpenDialogs), _dialogStyle(std::move(style)) {
    setSuppressAddBlur(_dialogStyle.isSibling);
}

NewDialogBase::NewDialogBase(std::string_view templateName, const Frame& frame)
    : NewDialogBase(NewDialogStyle::createDialogStyleFromClip(templateName, frame)) {
    // Remembered for prepareDialogElements, which reads the component positions from this
    // template. A dialog made from a plain style leaves it empty and skips that step.
    layoutTemplate = templateName;
    layoutFrame = frame;
}

void NewDialogBase::setDialogTitle(std::string_view title, bool upperCase) {
    _dialogTitle = upperCase ? LocalizedStrings::toUpperCase(title) : std::string(title);
}

void NewDialogBase::show(Completion<> onShow) {
    if (_showing || _closing)
        return;
    // The dialog has to be built first, since the entrance takes its resting place and its
    // starting height from the background's texture.
    createDialog();
    DialogBase::show();
    animateDialogIn(std::move(onShow));
}

void NewDialogBase::queue(Completion<> onShow) {
    NewDialogQueue::queueDialog(this, std::move(onShow));
}

void NewDialogBase::createDialog() {
    // The base clip lives only while the dialog is built. prepareDialogElements hides or edits
    // what must not end up in the background picture, the clip is then rasterised, and
    // createDialogElements adds the live parts on top of it.
    _baseClip = createBaseClip(_dialogStyle);
    prepareDialogElements();
    _dialogBackground = addChild(make<QuelImage>(autoreleaseTexture(rasteriseBackground())));
    createDialogElements();
    if (_dialogStyle.dialogEffectStyle)
        _dialogRayAnimation = prepareAndInstallRayAnimation(*_dialogStyle.dialogEffectStyle);
    _baseClip = nullptr;
}

void NewDialogBase::prepareDialogElements() {
    readBulbs();
    if (!_dialogStyle.showRedTrim)
        for (const Ref<DisplayObject>& child : _baseClip->children())
            if (contains(child->name(), "inst_redTrim") || contains(child->name(), "inst_redStrip"))
                hide(child);
    infoPlaceholder = takeButtonPlaceholder("info_button");
    exitPlaceholder = takeButtonPlaceholder("close_button");
    drawTitle();
    // Taken after the edits that every dialog makes. A subclass that overrides this method and
    // changes the clip afterwards moves the revision on, and rasteriseBackground then bypasses the
    // kept pictures.
    baseClipRevision = _baseClip->subtreeRevision();
    if (!layoutTemplate.empty())
        readComponentPositionsFromClip(layoutTemplate, {}, layoutFrame);
}

Ref<QuelTexture> NewDialogBase::rasteriseBackground() {
    // A dialog that edits the background beyond what every dialog does draws a picture of its own.
    if (_baseClip->subtreeRevision() != baseClipRevision)
        return clips::rasterise(_baseClip);
    const BaseClip base = baseClipOf(_dialogStyle);
    // The key names what shapes the picture: clip, frame, trim, density, language and title. The
    // style's plain frame number is in it beside the chosen frame because the title and button
    // placeholders are looked up by that number. The separator keeps neighbouring fields from
    // running together. Another edit added to prepareDialogElements that varies between dialogs
    // needs its own field here, or one dialog would get another's picture.
    const std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", base.name, base.frame.toString(),
                                        _dialogStyle.backgroundFrameNumber.toString(), _dialogStyle.showRedTrim,
                                        QuelUtils::ScreenPixelDensity, LocalizedStrings::Language, _dialogTitle);
    return KeptPictures::texture(key, [this] { return Ref<DisplayObject>(_baseClip); });
}

void NewDialogBase::readBulbs() {
    for (const char* side : {"bulb_L", "bulb_R"}) {
        for (int number = 1; number <= BULBS_PER_SIDE; ++number) {
            // Looks for bulb_L1 to bulb_L9 and then bulb_R1 to bulb_R9, passing over numbers that
            // the art lacks. The drawn bulbs are hidden, and addBorderLights puts animated ones at
            // the recorded places.
            if (DisplayObject* bulb = _baseClip->member(side + std::to_string(number))) {
                bulbPositions.push_back({bulb->x(), bulb->y()});
                hide(bulb);
            }
        }
    }
    hide(_baseClip->member("left_bulbs"));
    hide(_baseClip->member("right_bulbs"));
}

Ref<Clip> NewDialogBase::takeButtonPlaceholder(const std::string& placeholderName) {
    // The placeholder is hidden so that it is not drawn into the background. The result is null if
    // it is absent or not a clip, and addCornerButton then makes no button.
    DisplayObject* placeholder = clips::findForFrame(*_baseClip, placeholderName, _dialogStyle.backgroundFrameNumber);
    hide(placeholder);
    return dynamic_cast<Clip*>(placeholder);
}

void NewDialogBase::drawTitle() {
    // Clearing the text also keeps a title that is not shown out of the picture's key.
    if (!_dialogStyle.showTitle)
        _dialogTitle.clear();
    auto* field =
        dynamic_cast<TextField*>(clips::findForFrame(*_baseClip, "inst_titleText", _dialogStyle.backgroundFrameNumber));
    if (field && !_dialogTitle.empty()) {
        // A tilt of less than one degree is levelled, so 0.6 becomes 0 while a deliberate 3 stays.
        if (std::abs(field->rotation()) < LEVEL_TITLE_DEGREES)
            field->setRotation(0);
        Util::setText(field, _dialogTitle);
    } else {
        hide(field);
    }
    clips::centerTextInBounds(field, _baseClip->member("inst_titleText_bounds"));
}

void NewDialogBase::createDialogElements() {
    if (!_dialogStyle.isSibling)
        GameRoot::takeOutTheTrash();
    if (_dialogStyle.showCloseButton)
        _exitButton = addCornerButton(exitPlaceholder, method(this, &NewDialogBase::onClickClose));
    if (_dialogStyle.showInfoButton)
        _infoButton = addCornerButton(infoPlaceholder, method(this, &NewDialogBase::onClickInfo));
    if (_dialogStyle.showBorderLights)
        addBorderLights();
}

Ref<ButtonBase> NewDialogBase::addCornerButton(const Ref<Clip>& placeholder, Listener onClick) {
    if (!placeholder)
        return nullptr;
    NewDialogElementInfo slot = NewDialogElementInfo::of(*placeholder);
    // The picture comes from a new instance, because the placeholder itself was hidden by
    // takeButtonPlaceholder. The slot carries the placeholder's place on to the button.
    const auto image = make<QuelImage>(prepareComponentFromClip(placeholder->newInstance(), 1, &slot));
    // The button disables itself when clicked. For the close button that is final, while
    // onClickInfo has the info button enabled again.
    const auto button = addChild(make<ButtonBase>(image, std::move(onClick), ButtonOptions{.disableOnClick = true}));
    button->setPosition(slot.position() + Point{button->offsetX(), 0});
    button->expandHitArea();
    button->name = placeholder->name();
    // Being in this list is what gets the button cleaned up in releaseComponents.
    _buttonsAdded.push_back(button);
    return button;
}

void NewDialogBase::addBorderLights() {
    const auto lights = createLightGroup("border_lights", NewLightGroup::BULB_ANIMATION_ALTERNATE);
    // Each bulb goes in at index 0, beneath the children that are already there.
    for (const Point& at : bulbPositions)
        addChildAt(lights->addBulbMovie(), 0)->setPosition(at);
    lights->startBulbAnimations();
}

Ref<NewLightGroup> NewDialogBase::createLightGroup(const std::string& groupName, int style) {
    // A group made again under the same name replaces the old one, which is cleaned up first
    // because the map would no longer reach it.
    if (const auto old = getLightGroup(groupName))
        old->cleanup();
    return _lightGroups[groupName] = make<NewLightGroup>(style);
}

Ref<NewLightGroup> NewDialogBase::getLightGroup(std::string_view groupName) const {
    const auto found = _lightGroups.find(groupName);
    return found != _lightGroups.end() ? found->second : nullptr;
}

void NewDialogBase::onGotFocus() {
    for (const auto& [groupName, group] : _lightGroups)
        group->startBulbAnimations();
}

void NewDialogBase::onLostFocus() {
    for (const auto& [groupName, group] : _lightGroups)
        group->allLightsOff();
}

Point NewDialogBase::restPosition() const {
    // The art's bounds need not start at zero, so their origin is subtracted. On a screen 760
    // wide, art 500 wide that starts at -10 puts the dialog at x 140 and the visible edge at 130,
    // which is centred. A positive horizontal offset moves the dialog right and a positive
    // vertical one moves it up; the centred y is cut to a whole number.
    const Rectangle art = _dialogBackground->texture()->getBounds();
    return {(AppBase::ScreenWidth - art.width) / 2 - art.x + _dialogStyle.horizontalOffset,
            std::trunc((AppBase::ScreenHeight - art.height) / 2 - art.y) - _dialogStyle.verticalOffset};
}

void NewDialogBase::animateDialogIn(Completion<> onShow) {
    SoundEffects::play("rocket");
    // The entrance animates y alone, so x takes its final value at once.
    setX(restPosition().x);
    dropTo(restPosition().y, std::move(onShow));
}

void NewDialogBase::dropTo(double restY, Completion<> onShow, std::optional<double> fromY) {
    // Stored before anything moves, because without an opening animation onLanded runs inside this
    // call.
    onShown = std::move(onShow);
    if (noOpeningAnimation) {
        setY(restY);
        return onLanded();
    }
    // Without a given start the dialog begins its own height above the screen, at y -400 for art
    // 400 high.
    _easeIn = GenericEaser::ease(this, DROP_SECONDS, GenericEaser::BOUNCE, method(this, &NewDialogBase::onLanded))
                  ->addProp("y", fromY.value_or(-toInt(_dialogBackground->texture()->Height())), restY);
}

void NewDialogBase::onLanded() {
    onShown.finish();
    // The callback just run may have closed and cleaned up the dialog, and there would be nothing
    // left to start.
    if (!cleanedUp)
        onDialogReady();
}

void NewDialogBase::onDialogReady() {
    // Bullet lights and rays wait for the landing. prepareRayAnimation leaves its rays hidden, so
    // this is where they first appear.
    for (const Ref<NewBulletTextBox>& box : _bulletTextBoxComponentsAdded)
        box->startBulbAnimation();
    for (const Ref<RayEffectAnimation>& rays : _rayAnimationsAdded) {
        rays->visible = true;
        rays->start();
    }
}

void NewDialogBase::setY(double y) {
    DialogBase::setY(y);
    // A scissor rect does not follow the dialog by itself, so a list would be cut off at its old
    // place after a move.
    for (const Ref<NewDialogScrollComponent>& list : _scrollComponentsAdded)
        list->updateScissorRect();
}

bool NewDialogBase::showingCloseButton() const {
    return _exitButton && _exitButton->parent() && _exitButton->visible;
}

void NewDialogBase::onClickClose(Event&) {
    // Set before closing, so that the close callback can already tell how the dialog was closed.
    _closedWithCloseButton = true;
    close();
}

void NewDialogBase::onClickInfo() {
    // Runs a copy, as the handler may close the dialog and cleanup empties the member.
    Completion{onInfoFunction}();
    TimeMan::callAfter(method(this, &NewDialogBase::enableInfoButton), INFO_BUTTON_REST);
}

void NewDialogBase::enableInfoButton() {
    // The timer may fire after cleanup, which sets the button to null.
    if (_infoButton)
        _infoButton->enable();
}

void NewDialogBase::close(Completion<> onHidden) {
    // A repeated call starts nothing new but still finishes its own callback, so that its caller
    // is not left waiting.
    if (isClosing())
        return onHidden.finish();
    DialogBase::close();
    // onCloseFunction marks the start of closing, and onHidden its end.
    onCloseFunction.finish();
    // Ends a drop that is still running, which would otherwise work on y against the fly-out.
    if (_easeIn)
        _easeIn->terminate();
    animateDialogOut(std::move(onHidden));
}

void NewDialogBase::animateDialogOut(Completion<> onHidden) {
    flyOut(closure(this, [this, onHidden] {
        // The callback comes before cleanup and so still finds the dialog's parts in place.
        onHidden();
        cleanup();
    }));
}

void NewDialogBase::flyOut(Completion<> onGone, double extraDistance) {
    // The flag is set by the first call, so the dialog flies out at most once. A later call, a
    // dialog told not to animate and one without a background all finish at once.
    if (std::exchange(noClosingAnimation, true) || !_dialogBackground)
        return onGone.finish();
    onFlownOut = std::move(onGone);
    const auto gone = closure(this, [this] {
        setCloseTween(nullptr);
        onFlownOut.finish();
    });
    // The art ends just above the screen, and higher by the extra distance: art 400 high with an
    // extra 50 goes to y -450.
    const double endY = -toInt(_dialogBackground->texture()->Height()) - extraDistance;
    setCloseTween(GenericEaser::ease(this, FLY_OUT_SECONDS, GenericEaser::ACCEL, gone)->addProp("y", y(), endY));
}

void NewDialogBase::cleanup() {
    // Makes a second cleanup harmless. onLanded reads the same flag.
    if (std::exchange(cleanedUp, true))
        return;
    DialogBase::cleanup();
    releaseComponents();
    _componentPositionsDictionary.clear();
    _exitButton = _infoButton = nullptr;
    exitPlaceholder = infoPlaceholder = nullptr;
    _dialogBackground = nullptr;
    _dialogRayAnimation = nullptr;
    _hudState = nullptr;
    // Emptying the callbacks lets go of whatever they hold.
    onCloseFunction = onInfoFunction = onShown = {};
    if (!_dialogStyle.isSibling)
        GameRoot::takeOutTheTrash();
}

void NewDialogBase::releaseComponents() {
    const auto cleanUpAll = [](auto& list) {
        // The list is emptied before its members are cleaned up, so a cleanup that reaches back
        // into the dialog finds no half-released entries.
        for (const auto& component : std::exchange(list, {}))
            component->cleanup();
    };
    cleanUpAll(_buttonsAdded);
    cleanUpAll(_checkboxesAdded);
    for (const Ref<RayEffectAnimation>& rays : std::exchange(_rayAnimationsAdded, {})) {
        rays->visible = false;
        rays->stop();
    }
    for (const Ref<QuelTextureAtlas>& atlas : std::exchange(_textureAtlas, {}))
        atlas->dispose();
    for (const auto& [groupName, group] : std::exchange(_lightGroups, {}))
        group->cleanup();
    cleanUpAll(_scrollComponentsAdded);
    cleanUpAll(_bulletTextBoxComponentsAdded);
}

Ref<RayEffectAnimation> NewDialogBase::prepareRayAnimation(const NewRayEffectStyle& style, std::string_view tag) {
    const Ref<RayEffectAnimation> rays = RayEffectAnimation::createRewardAnimationFromStyle(style);
    // Rays with a slot take its scale and centre, and the style's offsets are not used. Without
    // one they sit at the middle of the background, moved by those offsets.
    if (const NewDialogElementInfo* slot = getElementInfo(tag)) {
        rays->setScale(slot->scale().x, slot->scale().y);
        rays->setPosition(slot->bounds.center());
    } else {
        const QuelTexture& art = *_dialogBackground->texture();
        rays->setPosition(_dialogBackground->position() +
                          Point{art.Width() / 2 + style.horizontalOffset, art.Height() / 2 + style.verticalOffset});
    }
    // They stay hidden until onDialogReady, so they do not show during the drop.
    rays->visible = false;
    _rayAnimationsAdded.push_back(rays);
    return rays;
}

Ref<RayEffectAnimation> NewDialogBase::prepareAndInstallRayAnimation(const NewRayEffectStyle& style,
                                                                     std::string_view tag) {
    const Ref<RayEffectAnimation> rays = prepareRayAnimation(style, tag);
    insert(rays, style.onTop ? ON_TOP : 0);
    return rays;
}

void NewDialogBase::surgeRayAnimation() {
    // This method and the two below act on the ray effect that the dialog style asked for. Rays
    // that a subclass installs through prepareAndInstallRayAnimation are not reached from here
    // unless it stores them in this field.
    if (_dialogRayAnimation)
        _dialogRayAnimation->raySurge();
}

void NewDialogBase::startRayAnimation(bool fadeIn) {
    if (_dialogRayAnimation)
        _dialogRayAnimation->start(fadeIn);
}

void NewDialogBase::stopRayAnimation(bool fadeOut) {
    if (_dialogRayAnimation)
        _dialogRayAnimation->stop(fadeOut);
}

} // namespace game_lib
