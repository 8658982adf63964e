/*
 * Keeps a list that pairs each scrolled element with the ScrollHandler doing the work, and
 * forwards the static calls to it. Apart from setTouchScroll, which creates the handler, the
 * operations go through command, which searches the list and does nothing when the element has no
 * entry. The list is shared by the whole program and owns the handlers, so removing an entry lets
 * its handler go.
 */
#include "game_lib/ui/TouchScroll.h"

#include "game_lib/ui/ScrollHandler.h"
#include "quelmar/QuelElement.h"

#include <algorithm>

namespace game_lib {

namespace {

// The element is held weakly, so being in the list does not keep it alive.
struct Attachment {
    Weak<QuelElement> element;
    Ref<ScrollHandler> handler;
};

// Nothing else holds a handler.
std::vector<Attachment> attachments;

template <class... Params, class... Args>
void command(QuelElement* element, void (ScrollHandler::*operation)(Params...), Args&&... args) {
    // An entry whose element has died compares equal to null, so the check for a null element
    // below keeps a null call from reaching its handler.
    const auto found = std::ranges::find_if(attachments, [&](const Attachment& a) { return a.element == element; });
    if (element && found != attachments.end())
        (found->handler.get()->*operation)(std::forward<Args>(args)...);
}

} // namespace

void TouchScroll::setTouchScroll(QuelElement* element, double windowLength, double contentLength,
                                 TouchScrollOptions options) {
    // Ends earlier scrolling of the same element, so that it never has two handlers.
    clearTouchScroll(element);
    const auto handler = make<ScrollHandler>(element, toInt(windowLength), toInt(contentLength), std::move(options));
    attachments.push_back({element, handler});
}

void TouchScroll::clearTouchScroll(QuelElement* element) {
    command(element, &ScrollHandler::cleanup);
    // Runs after the handler's cleanup, which needs the entry to be found. Entries whose elements
    // have died are swept out on the way.
    std::erase_if(attachments, [&](const Attachment& a) { return !a.element || a.element == element; });
}

void TouchScroll::setContentHeight(QuelElement* element, double contentLength) {
    command(element, &ScrollHandler::setContentHeight, toInt(contentLength));
}

void TouchScroll::setContentPosition(QuelElement* element, double position) {
    command(element, &ScrollHandler::setPos, position);
}

void TouchScroll::AutoScrollContentTo(QuelElement* element, double position, double seconds, bool ease,
                                      Completion<> onComplete) {
    command(element, &ScrollHandler::autoScrollTo, position, seconds, ease, std::move(onComplete));
}

void TouchScroll::StopAutoScroll(QuelElement* element) {
    command(element, &ScrollHandler::stopAutoScroll);
}

void TouchScroll::pauseTouchScroll(QuelElement* element) {
    command(element, &ScrollHandler::setPaused, true);
}

void TouchScroll::resumeTouchScroll(QuelElement* element) {
    command(element, &ScrollHandler::setPaused, false);
}

void TouchScroll::enableBoundCheck(QuelElement* element, bool on) {
    command(element, &ScrollHandler::setBoundCheck, on);
}

void TouchScroll::setUpdateFunction(QuelElement* element, Callback<> onUpdate) {
    command(element, &ScrollHandler::setUpdateFunction, std::move(onUpdate));
}

} // namespace game_lib
