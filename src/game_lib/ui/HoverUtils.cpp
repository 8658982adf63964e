/*
 * Gives whatever the pointer enters a temporary growth and undoes it when the pointer leaves. The
 * default listeners find the subject of an event, which is a stage element or a tagged clip, and
 * keep one HoverState for it in the shared `HoverStates`. That state remembers the resting scale,
 * so leaving can restore it. Elements grow over several frames and brighten, while clips take
 * their full size at once.
 */
#include "game_lib/ui/HoverUtils.h"

#include "quelmar/QuelElement.h"
#include "runtime/display/Clip.h"
#include "runtime/display/InputEvents.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double GROWTH = 0.1;
constexpr double GROW_SECONDS = 0.05;
constexpr uint32_t BRIGHTENING = 0x1F1F1F;

// Lasts while the pointer is on an element or a tagged clip.
class HoverState : public Object {
public:
    explicit HoverState(QuelElement* element) : target(element), rest{element->scaleX(), element->scaleY()} {
        element->setTintAdd(BRIGHTENING);
        TimeMan::frameListen(method(this, &HoverState::grow));
    }
    explicit HoverState(Clip* clip) : target(clip), rest{clip->scaleX(), clip->scaleY()} { scaleBy(1 + GROWTH); }

    void end() {
        // Needed when the pointer leaves before the growth is done; otherwise the next frame would
        // enlarge the element again.
        TimeMan::stopFrameListen(method(this, &HoverState::grow));
        scaleBy(1);
        if (const auto element = target.as<QuelElement>())
            element->setTintAdd(0);
    }

    // Weak, so that a hover does not keep its subject alive. stateOf discards states whose subject
    // is gone.
    Weak<Tweenable> target;

private:
    void grow(const UpdateEvent& event) {
        seconds += event.UpdateActualDelta;
        // Halfway, at 0.025 seconds, the factor is 1.05. The cap holds it at 1.1 when a long frame
        // overshoots.
        scaleBy(1 + GROWTH * std::min(seconds / GROW_SECONDS, 1.0));
        if (seconds >= GROW_SECONDS)
            TimeMan::stopFrameListen(method(this, &HoverState::grow));
    }

    void scaleBy(double factor) {
        if (!target)
            return;
        // Multiplies the resting scale and not the present one, so repeated steps don't add up: a
        // rest of 2 ends at 2.2.
        target->tweenProperty("scaleX").set(*target, rest.x * factor);
        target->tweenProperty("scaleY").set(*target, rest.y * factor);
    }

    Point rest;
    double seconds = 0;
};

std::vector<Ref<HoverState>> HoverStates;

Ref<Tweenable> hoverSubject(const Event& event) {
    if (const auto element = event.currentTarget.as<QuelElement>())
        return element;
    // Climbs from the object that was hit to the nearest clip that holds the tag, so a hit on a
    // nested part counts for the whole clip.
    for (DisplayObject* object = event.target.as<DisplayObject>(); object; object = object->parent())
        if (auto* clip = dynamic_cast<Clip*>(object); clip && clip->member(HoverUtils::HoverTag))
            return clip;
    return nullptr;
}

Ref<HoverState> stateOf(const Ref<Tweenable>& subject) {
    // Dead states go first, which also means that a null subject can't match a state whose target
    // has become null.
    std::erase_if(HoverStates, [](const Ref<HoverState>& state) { return !state->target; });
    for (const Ref<HoverState>& state : HoverStates)
        if (state->target == subject)
            return state;
    return nullptr;
}

} // namespace

void HoverUtils::enableHover(EventDispatcher* target, const Listener& over, const Listener& out) {
    if (!Enabled)
        return;
    target->addEventListener(MouseEvent::MOUSE_OVER, over);
    target->addEventListener(MouseEvent::MOUSE_OUT, out);
}

void HoverUtils::disableHover(EventDispatcher* target, const Listener& over, const Listener& out) {
    if (!Enabled)
        return;
    target->removeEventListener(MouseEvent::MOUSE_OVER, over);
    target->removeEventListener(MouseEvent::MOUSE_OUT, out);
}

void HoverUtils::enableHoverDefault(EventDispatcher* target) {
    enableHover(target, &defaultHoverOver, &defaultHoverOut);
}

void HoverUtils::disableHoverDefault(EventDispatcher* target) {
    disableHover(target, &defaultHoverOver, &defaultHoverOut);
}

void HoverUtils::defaultHoverOver(Event& event) {
    const Ref<Tweenable> subject = hoverSubject(event);
    // A second "over" for the same subject is ignored. A new state would take the enlarged scale
    // as its rest, so 1.1 would grow to 1.21 and never return to 1.
    if (!subject || stateOf(subject))
        return;
    const auto element = subject.as<QuelElement>();
    HoverStates.push_back(element ? make<HoverState>(element.get()) : make<HoverState>(subject.as<Clip>().get()));
}

void HoverUtils::defaultHoverOut(Event& event) {
    if (const Ref<HoverState> state = stateOf(hoverSubject(event))) {
        state->end();
        std::erase(HoverStates, state);
    }
}

} // namespace game_lib
