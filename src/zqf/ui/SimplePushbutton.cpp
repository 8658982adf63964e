/*
 * Builds a button from state pictures drawn with one style, and turns mouse events into click
 * events. The constructor and setLabel both end in draw, which fixes any missing size with the
 * normal picture and reuses it for the hover and down ones. A press stores its time and may start
 * the repeat timer, and the click that follows is judged against that time before the click
 * listener runs.
 */
#include "zqf/ui/SimplePushbutton.h"

#include "runtime/display/InputEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/host/Clock.h"
#include "zqf/ui/AutoRepeat.h"
#include "zqf/ui/SimpleEvent.h"
#include "zqf/ui/SimpleStaticText.h"

namespace zqf {

namespace {

constexpr int LABEL_HEIGHT = 20;

} // namespace

SimplePushbutton::SimplePushbutton(int width, int height, std::string label, const Value& style)
    : SimpleButton(nullptr, nullptr, nullptr, nullptr), style(style), label(std::move(label)), boxWidth(width),
      boxHeight(height) {
    buttonMode = false;
    RepeatTimer =
        make<AutoRepeat>(*this, closure(this, [this] { dispatchEvent(SimpleEvent(SimpleEvent::CLICK_REPEAT)); }));
    addEventListener(MouseEvent::MOUSE_DOWN, method(this, &SimplePushbutton::onMouseDown));
    addEventListener(MouseEvent::MOUSE_UP, method(RepeatTimer, &AutoRepeat::stop));
    // Moving the mouse forgets the press time, so only a press held still can count as an instant
    // click.
    addEventListener(MouseEvent::MOUSE_MOVE, closure(this, [this] { LastMouseDownTime.reset(); }));
    addEventListener(MouseEvent::CLICK, method(this, &SimplePushbutton::onClick));
    addEventListener(MouseEvent::DOUBLE_CLICK, [](Event& event) { event.stopPropagation(); });
    draw();
}

void SimplePushbutton::setLabel(std::string text) {
    label = std::move(text);
    draw();
}

void SimplePushbutton::draw() {
    const auto up = drawPicture(style); // first, since it settles the size
    const auto hitArea = make<Sprite>();
    hitArea->graphics.beginFill(0);
    hitArea->graphics.drawRect(0, 0, boxWidth, boxHeight);
    setStates(up, drawPicture(style.withPrefix("hover")), drawPicture(style.withPrefix("down")), hitArea);
}

Ref<DisplayObject> SimplePushbutton::drawPicture(const SimpleStyle& look) {
    if (boxWidth == 0)
        boxWidth = look.getInt("width", 0);
    if (boxHeight == 0)
        boxHeight = look.getInt("height", 0);
    const auto picture = make<Sprite>();
    // The pictures take no mouse input, so the button itself is the target of each event.
    picture->mouseEnabled = picture->mouseChildren = false;
    if (!label.empty())
        picture->addChild(drawLabel(look));
    look.drawBackground(picture->graphics, boxWidth, boxHeight, 0xA0A0FF);
    look.drawBorder(picture->graphics, boxWidth, boxHeight);
    return picture;
}

Ref<DisplayObject> SimplePushbutton::drawLabel(const SimpleStyle& look) {
    const auto text = make<SimpleStaticText>(label, boxWidth, LABEL_HEIGHT, look.get("labelstyle", "buttontext"));
    // Reached when neither the caller nor the style gave a size. With a fixed width, no height and
    // a vertical padding of 4, the 20 high label gives a box of 20 + 2 * 4 = 28. The result stays
    // in the member, so later labels are centred in the same box.
    if (boxWidth == 0)
        boxWidth = toInt(text->width() + 2 * look.getInt("paddinghorizontal", 10));
    if (boxHeight == 0)
        boxHeight = toInt(text->height() + 2 * look.getInt("paddingvertical", 4));
    text->setPosition((boxWidth - text->width()) / 2 + look.getInt("labeloffsetx", 0) + look.getInt("textoffsetx", 0),
                      (boxHeight - text->height()) / 2 + look.getInt("labeloffsety", 0) +
                          look.getInt("textoffsety", 0));
    return text;
}

void SimplePushbutton::onMouseDown(Event& event) {
    // Keeps the press from the parents. A scrollbar would otherwise also page when one of its
    // arrows or its thumb is pressed.
    event.stopPropagation();
    LastMouseDownTime = Clock::milliseconds();
    if (SendRepeatEvents)
        RepeatTimer->start();
}

void SimplePushbutton::onClick(Event& event) {
    event.stopPropagation();
    // The limit is inclusive: with 500 ms, a press at 1000 and a click at 1500 still sends the
    // event.
    if (LastMouseDownTime && Clock::milliseconds() - *LastMouseDownTime <= InstantClickTime)
        dispatchEvent(SimpleEvent(SimpleEvent::CLICK_INSTANT));
    LastMouseDownTime.reset();
    clickListener();
}

} // namespace zqf
