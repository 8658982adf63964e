/*
 * Turns a background picture and an optional label into a button that takes its presses from a hit
 * element. A tap either acts at once or, in release mode, only records where the button is, and
 * the release then decides. An accepted press goes to the pulse in ButtonUtils, whose completion
 * calls the listener. Resizing stretches the background and centres the label again, while
 * enabling and disabling change tint and input together.
 */
#include "game_lib/ui/ButtonBase.h"

#include "game_lib/ui/ButtonUtils.h"
#include "game_lib/ui/HoverUtils.h"
#include "quelmar/QuelTarget.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/display/InputEvents.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr uint32_t ENABLED_TINT = 0xFFFFFF;
constexpr uint32_t DISABLED_TINT = 0x999999;
constexpr double LABEL_NUDGE = 2;
constexpr double MAX_TRAVEL_PIXELS = 50;

} // namespace

ButtonBase::ButtonBase(const Ref<QuelImage>& background, Listener onClick, const ButtonOptions& options)
    : onClick(std::move(onClick)), disableOnClick(options.disableOnClick), _bg(background), _label(options.label),
      _clickOnRelease(options.clickOnRelease) {
    setOffset(_bg->texture()->Width() / 2, 0);
    _bg->interactive = true;
    addChild(_bg)->setPosition(options.backgroundOffset);
    if (_label) {
        addChild(_label)->center();
        _label->interactive = false;
        // The qualified calls here make plain that a constructor runs this class's version and not
        // a subclass's override.
        ButtonBase::centerText();
        _label->setPosition(_label->position() + options.labelOffset);
    }
    ButtonBase::setHit(this);
    if (options.hover)
        HoverUtils::enableHoverDefault(this);
}

QuelTextRendered* ButtonBase::label() const {
    return _label;
}

// The old element loses its listeners first, so one element at a time reports presses. Null leaves
// the button with no source of presses.
void ButtonBase::setHit(QuelElement* element) {
    if (_hit) {
        _hit->removeEventListener(Util::TouchClickEvent, method(this, &ButtonBase::onClickButton));
        _hit->removeEventListener(MouseEvent::MOUSE_UP, method(this, &ButtonBase::onClickButtonUp));
    }
    _hit = element;
    if (!element)
        return;
    element->addEventListener(Util::TouchClickEvent, method(this, &ButtonBase::onClickButton));
    if (_clickOnRelease)
        element->addEventListener(MouseEvent::MOUSE_UP, method(this, &ButtonBase::onClickButtonUp));
}

// The area grows evenly about the button's middle: at factor 2, a 100 by 40 button takes taps from
// -50 to 150 across and from -20 to 60 down. The size is read now and does not follow later
// stretching.
void ButtonBase::expandHitArea(double factor) {
    const auto area = addChild(make<QuelTarget>(width(), height()));
    area->setOffset(width() / 2, height() / 2);
    area->setPosition(width() / 2, height() / 2);
    area->setScale(factor);
    setHit(area);
}

double ButtonBase::width() const {
    return _bg->texture()->Width() * _bg->scaleX();
}

double ButtonBase::height() const {
    return _bg->texture()->Height() * _bg->scaleY();
}

// The scale is the wanted width over the texture's own: 300 on a 200 wide texture gives 1.5, and
// the vertical scale stays.
void ButtonBase::setWidth(double width) {
    scale(width / _bg->texture()->Width(), _bg->scaleY());
}

void ButtonBase::setHeight(double height) {
    scale(_bg->scaleX(), height / _bg->texture()->Height());
}

void ButtonBase::scale(double scaleX, double scaleY) {
    _bg->setScale(scaleX, scaleY);
    centerText();
}

void ButtonBase::centerText() {
    if (_label)
        _label->setPosition(width() / 2 - LABEL_NUDGE, height() / 2 - LABEL_NUDGE);
}

void ButtonBase::enable(bool) {
    tintChildren(ENABLED_TINT);
    interactive = true;
}

void ButtonBase::disable() {
    tintChildren(DISABLED_TINT);
    interactive = false;
}

void ButtonBase::tintChildren(uint32_t color) {
    for (const Ref<QuelElement>& child : children())
        child->setTintMult(color);
}

void ButtonBase::cleanup() {
    ButtonBase::setHit(nullptr);
    HoverUtils::disableHoverDefault(this);
}

// The position is in the parent's coordinates, so the parent converts it.
Point ButtonBase::screenPosition() const {
    return parent() ? parent()->localToGlobal(position()) : localToGlobal({});
}

void ButtonBase::onClickButton(MouseEvent& event) {
    if (_clickOnRelease)
        _MouseDown = screenPosition();
    else
        onClickButtonUp(event);
}

void ButtonBase::onClickButtonUp(MouseEvent& event) {
    if (_clickOnRelease) {
        // Taking the recorded place also clears it, so one press allows one release, and a release
        // without a press is ignored. A list that scrolled 30 pixels still gives a click; one that
        // scrolled 60 does not.
        const std::optional<Point> pressedAt = std::exchange(_MouseDown, std::nullopt);
        if (!pressedAt || Point::distance(*pressedAt, screenPosition()) > MAX_TRAVEL_PIXELS)
            return;
    }
    // A hit element outside the button still gets taps while the button's own input is off.
    if (!interactive)
        return;
    // The event is copied because the call comes after this handler has returned. The listener is
    // read at that moment and run from a copy, so it may replace `onClick` while it runs.
    const auto callBack = closure(this, [this, press = event]() mutable { Listener{onClick}(press); });
    ButtonUtils::pulseButton(this, callBack, false, disableOnClick);
    // The pulse has already cut the input and will not restore it for such a button; this adds the
    // grey tint.
    if (disableOnClick)
        disable();
}

} // namespace game_lib
