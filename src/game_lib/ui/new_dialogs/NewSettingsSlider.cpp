/*
 * Rasterises a bar and a knob from a template clip and turns touches into a value. A touch starts
 * a drag, each move goes through moveKnobTo() to setValue(), and the lift ends the drag and
 * reports the value. Both methods use _touchArea to go between places and values, so they must
 * stay each other's inverse.
 */
#include "game_lib/ui/new_dialogs/NewSettingsSlider.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "runtime/display/Stage.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

Ref<DisplayObject> findPart(const Clip& art, std::string_view partName) {
    DisplayObject* part = art.find(partName);
    if (!part)
        Console::error(fmt::format("Slider - Unable to find '{}' in {}", partName, art.libraryName()));
    return part;
}

// Place and rotation pass to the image and are taken off the part before it is drawn, or they
// would count twice.
Ref<QuelImage> imageInPlace(const Ref<DisplayObject>& part) {
    const auto image = make<QuelImage>();
    image->setPosition(part->x(), part->y());
    image->setRotation(part->rotation());
    part->setPosition(0, 0);
    part->setRotation(0);
    image->setTexture(clips::rasterise(part));
    return image;
}

} // namespace

NewSettingsSlider::NewSettingsSlider(std::string_view templateName, std::string_view barName, std::string_view knobName,
                                     Direction direction, std::optional<Rectangle> touchArea)
    : direction(direction) {
    const Ref<Clip> art = clips::createStopped(templateName);
    const Ref<DisplayObject> bar = findPart(*art, barName);
    const Ref<DisplayObject> knob = findPart(*art, knobName);
    // Without both parts the slider stays empty and hears no touches; setValue() then only keeps
    // the number.
    if (!bar || !knob)
        return;
    // This has to be measured before imageInPlace() moves the parts to 0, 0.
    _touchArea = touchArea.value_or(knob->boundsInParent().unionWith(bar->boundsInParent()));
    const auto touchField = addChild(make<QuelRect>(_touchArea.width, _touchArea.height, 0xFF00FF));
    touchField->setPosition(_touchArea.topLeft());
    touchField->alpha = 0;

    _bar = addChild(imageInPlace(bar));
    _button = addChild(imageInPlace(knob));
    _button->center();
    const Point half{_button->offsetX(), _button->offsetY()};
    // Centring moved the knob's origin to its middle, so half its size is added to keep it where
    // the template has it.
    _button->setPosition(_button->position() + half);
    // From here on the area is the range of the knob's middle: 200 by 40 with a knob of 30 by 40
    // leaves 170 by 0. The limit stops a knob larger than the area from making the size negative.
    _touchArea.inflate(-std::min(half.x, _touchArea.width / 2), -std::min(half.y, _touchArea.height / 2));
    addEventListener(MouseEvent::MOUSE_DOWN, method(this, &NewSettingsSlider::onMouseDown));
}

// A vertical slider counts from the bottom: with its bottom at 200 and a height of 100, 0.25 puts
// the knob at 175. NaN, which moveKnobTo() can get from 0 / 0 in an area without length, becomes
// 0, as clamping would let it through.
void NewSettingsSlider::setValue(double value) {
    _value = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    if (!_button)
        return;
    if (direction == HORIZONTAL)
        _button->setPosition(_touchArea.x + _touchArea.width * _value, _touchArea.y);
    else
        _button->setPosition(_touchArea.x, _touchArea.bottom() - _touchArea.height * _value);
}

void NewSettingsSlider::moveKnobTo(Point point) {
    setValue(direction == HORIZONTAL ? (point.x - _touchArea.x) / _touchArea.width
                                     : (_touchArea.bottom() - point.y) / _touchArea.height);
}

// Moves are heard on the stage, so that a drag goes on when the finger leaves the slider. The
// touch itself already moves the knob.
void NewSettingsSlider::onMouseDown(MouseEvent& event) {
    _touchStage = stage()->getPlatformStage();
    _touchStage->addEventListener(MouseEvent::MOUSE_MOVE, method(this, &NewSettingsSlider::onMouseMove));
    _touchStage->addEventListener(MouseEvent::MOUSE_UP, method(this, &NewSettingsSlider::onMouseUp));
    onMouseMove(event);
}

void NewSettingsSlider::onMouseMove(MouseEvent& event) {
    moveKnobTo(globalToLocal({event.stageX, event.stageY}));
}

void NewSettingsSlider::onMouseUp() {
    endDrag();
    onChanged(_value);
}

void NewSettingsSlider::endDrag() {
    if (!_touchStage)
        return;
    _touchStage->removeEventListener(MouseEvent::MOUSE_MOVE, method(this, &NewSettingsSlider::onMouseMove));
    _touchStage->removeEventListener(MouseEvent::MOUSE_UP, method(this, &NewSettingsSlider::onMouseUp));
    _touchStage = nullptr;
}

void NewSettingsSlider::cleanup() {
    endDrag();
    removeEventListener(MouseEvent::MOUSE_DOWN, method(this, &NewSettingsSlider::onMouseDown));
    for (const Ref<QuelImage>& image : {std::exchange(_bar, nullptr), std::exchange(_button, nullptr)})
        if (image)
            image->texture()->Atlas->dispose();
}

} // namespace game_lib
