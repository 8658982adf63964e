/*
 * Builds a check box from a template's background and tick, with a rendered caption if one is
 * given, and lays a transparent tap area over them. The tick's visibility is the only record of
 * the state, so the fade and the state are tied together. A tap bounces the box, flips the tick
 * and reports the new state to the callback.
 */
#include "game_lib/ui/new_dialogs/NewCheckBox.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelUtils.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr Point TAP_MARGIN{5, 10};
constexpr double BOUNCE_SCALE = 1.1;
constexpr double BOUNCE_SECONDS = 0.4;
constexpr double TICK_SECONDS = 0.2;

} // namespace

NewCheckBox::NewCheckBox(std::string_view templateName, std::string_view caption) {
    const Ref<Clip> art = clips::createStopped(templateName);
    const Ref<TextField> field = art->find<TextField>("inst_checkCaption");
    if (field)
        field->setVisible(false);
    const auto parts = QuelUtils::spriteToQuelElement(art, QuelUtils::Names{"inst_checkBackground", "inst_checkMark"});
    _background = addChild(parts->findChildByName("inst_checkBackground").as<QuelImage>());
    _checkMark = addChild(parts->findChildByName("inst_checkMark").as<QuelImage>());
    // Taps belong to the tap area added last, which also covers the caption and a margin.
    _background->interactive = _checkMark->interactive = false;

    // The tick's origin moves to the middle of its bottom edge, (20, 30) for a 40 by 30 picture,
    // so that setChecked makes it grow from there. The position shifts by the same amount to make
    // up for the offset.
    const Point base{_checkMark->texture()->Width() / 2, _checkMark->texture()->Height()};
    _checkMark->setOffset(base.x, base.y);
    _checkMark->setPosition(_checkMark->position() + base);
    _checkStartScale = _checkMark->scaleX();
    if (field && !caption.empty()) {
        _caption = addChild(QuelTextRendered::fromTextField(field));
        _caption->setText(caption);
    }
    addTapArea();
}

void NewCheckBox::addTapArea() {
    const QuelTexture& box = *_background->texture();
    // A box of 40 by 40 with a caption 100 wide gets an area of 150 by 60, placed 5 to the left of
    // the background and 10 above it.
    const double width = box.Width() + (_caption ? _caption->pixelWidth() : 0);
    _checkTapArea = addChild(make<QuelRect>(width + 2 * TAP_MARGIN.x, box.Height() + 2 * TAP_MARGIN.y, 0x000000));
    _checkTapArea->setPosition(_background->position() - TAP_MARGIN);
    _checkTapArea->alpha = 0;
    _checkTapArea->addEventListener(Util::TouchClickEvent, method(this, &NewCheckBox::onTap));
}

void NewCheckBox::setCaption(std::string_view text) {
    if (_caption)
        _caption->setText(text);
}

void NewCheckBox::setShowCaption(bool show) {
    if (_caption)
        _caption->visible = show;
}

void NewCheckBox::setShowTapBounds(bool show) {
    _checkTapArea->alpha = show ? 0.5 : 0;
}

void NewCheckBox::setEnabled(bool enabled) {
    interactive = enabled;
    const double brightness = enabled ? 1 : 0.5;
    for (const Ref<QuelImage>& part : {_background, _checkMark, Ref<QuelImage>(_caption)})
        if (part)
            part->setColorTransform({brightness, brightness, brightness});
}

void NewCheckBox::onTap() {
    // Taps are ignored until the background's bounce of 0.4 seconds ends. The tick's fade takes
    // 0.2, so isChecked is settled again when the next tap counts.
    if (std::exchange(_checkIsAnimating, true))
        return;
    if (_caption)
        GenericEaser::scaleBounce(_caption, BOUNCE_SCALE, BOUNCE_SECONDS);
    GenericEaser::scaleBounce(_background, BOUNCE_SCALE, BOUNCE_SECONDS,
                              closure(this, [this] { _checkIsAnimating = false; }));
    // The new state is kept in a local because isChecked still returns true just after the tick
    // has been turned off.
    const bool on = !isChecked();
    setChecked(on);
    _callbackFunction(on);
}

void NewCheckBox::setChecked(bool on) {
    if (on == isChecked())
        return;
    if (!on) {
        GenericEaser::fadeOut(_checkMark, TICK_SECONDS, closure(this, [this] { _checkMark->visible = false; }));
        return;
    }
    _checkMark->visible = true;
    _checkMark->alpha = 1;
    _checkMark->setScale(0);
    GenericEaser::scaleTo(_checkMark, _checkStartScale, _checkStartScale, TICK_SECONDS, GenericEaser::BACK);
}

void NewCheckBox::cleanup() {
    _checkTapArea->removeAllEventListeners();
    _background->texture()->Atlas->dispose();
}

} // namespace game_lib
