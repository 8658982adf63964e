/*
 * Delivers events to listeners registered by type, first down the chain of parents, then at the
 * target, then back up if the event bubbles. Each type has one list of registrations, kept in
 * order of priority. A dispatch walks a snapshot of that list, and an edit copies a list that is
 * in use, so listeners may add or remove others while they run.
 */
#include "runtime/core/Event.h"

#include <algorithm>
#include <fmt/format.h>

namespace runtime {

std::unique_ptr<Event> Event::clone() const {
    return std::make_unique<Event>(type, bubbles);
}

std::string Event::toString() const {
    return fmt::format("[Event type=\"{}\"]", type);
}

std::unique_ptr<Event> ErrorEvent::clone() const {
    return std::make_unique<ErrorEvent>(type, text, errorID);
}

std::string ErrorEvent::toString() const {
    return fmt::format("[ErrorEvent type=\"{}\" text=\"{}\" errorID={}]", type, text, errorID);
}

// The listener alone does not keep its target alive. The pin does, and it is set only when the
// dispatcher was made with Listeners::Pinned.
struct EventDispatcher::Registration {
    Listener listener;
    Ref<Object> pin;
    bool capture;
    int priority;
};

// The list is shared with running dispatches and copied when it changes under one, so dispatching never allocates.
struct EventDispatcher::Channel {
    std::string type;
    std::shared_ptr<std::vector<Registration>> registrations;

    // Changes to a list must go through here. A use count above 1 means that a running dispatch
    // holds the list, so the change is made to a copy. Registrations whose targets are gone are
    // dropped on the way.
    std::vector<Registration>& edit() {
        if (registrations.use_count() > 1)
            registrations = std::make_shared<std::vector<Registration>>(*registrations);
        std::erase_if(*registrations, [](const Registration& entry) { return entry.listener.targetIsGone(); });
        return *registrations;
    }
};

EventDispatcher::EventDispatcher(Listeners holding) : listenerHolding(holding) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener, bool useCapture, int priority) {
    if (!listener)
        return;
    Channel* channel = findChannel(type);
    if (!channel)
        channel =
            &eventChannels.emplace_back(Channel{std::string(type), std::make_shared<std::vector<Registration>>()});
    auto& list = channel->edit();
    // Priority is not compared, so adding a listener again with another priority changes nothing.
    // The same listener may be registered once for capture and once without.
    const auto isDuplicate = [&](const Registration& entry) {
        return entry.capture == useCapture && entry.listener == listener;
    };
    if (std::any_of(list.begin(), list.end(), isDuplicate))
        return;
    // Finds the first entry of strictly lower priority, so equals keep the order they were added
    // in: with 10, 5, 0 a new 5 goes just before the 0.
    const auto place = std::find_if(list.begin(), list.end(), [&](auto& entry) { return entry.priority < priority; });
    list.insert(place,
                {listener, listenerHolding == Listeners::Pinned ? listener.target() : nullptr, useCapture, priority});
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener, bool useCapture) {
    Channel* channel = findChannel(type);
    if (!channel)
        return;
    std::erase_if(channel->edit(),
                  [&](const Registration& entry) { return entry.capture == useCapture && entry.listener == listener; });
    listenersChanged(type);
}

void EventDispatcher::removeAllEventListeners() {
    // The member is emptied before the loop, so listenersChanged() finds the listeners already
    // gone.
    for (const Channel& channel : std::exchange(eventChannels, {}))
        listenersChanged(channel.type);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    // Dead registrations stay in the list until its next edit, so they must be passed over here.
    const auto isLive = [](const Registration& entry) { return !entry.listener.targetIsGone(); };
    for (const Channel& channel : eventChannels)
        if (channel.type == type)
            return std::any_of(channel.registrations->begin(), channel.registrations->end(), isLive);
    return false;
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    return hasEventListener(type) || (eventParent() && eventParent()->willTrigger(type));
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    // Clears what an earlier dispatch of the same event left behind; defaultPrevented is not reset
    // and carries over.
    event.propagationStopped = event.immediatePropagationStopped = false;

    // The path is settled before any listener runs, so a change of parent during the dispatch
    // doesn't alter it. An ancestor without a channel for this type is left out, even if a
    // listener gives it one meanwhile.
    std::vector<EventDispatcher*> ancestors;
    for (EventDispatcher* ancestor = eventParent(); ancestor; ancestor = ancestor->eventParent())
        if (ancestor->findChannel(event.type))
            ancestors.push_back(ancestor);

    // The ancestors were gathered from the nearest outwards, so the reverse order starts at the
    // outermost.
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        (*ancestor)->notifyListeners(event, EventPhase::Capturing);
    notifyListeners(event, EventPhase::AtTarget);
    if (event.bubbles)
        for (EventDispatcher* ancestor : ancestors)
            ancestor->notifyListeners(event, EventPhase::Bubbling);
    return !event.defaultPrevented;
}

EventDispatcher::Channel* EventDispatcher::findChannel(std::string_view type) {
    for (Channel& channel : eventChannels)
        if (channel.type == type)
            return &channel;
    return nullptr;
}

void EventDispatcher::notifyListeners(Event& event, EventPhase phase) {
    const Channel* channel = findChannel(event.type);
    // propagationStopped is tested once per dispatcher: the remaining listeners on the current one
    // still run, and later dispatchers are skipped.
    if (!channel || event.propagationStopped)
        return;
    // Holding a share of the list makes edit() copy it. A listener removed during the loop still
    // hears this event, and one added does not.
    const auto snapshot = channel->registrations;
    for (const Registration& entry : *snapshot) {
        // Capture listeners run only in the capturing phase, so those on the target itself are not
        // called.
        if (entry.capture != (phase == EventPhase::Capturing))
            continue;
        event.eventPhase = phase;
        event.currentTarget = this;
        entry.listener(event);
        if (event.immediatePropagationStopped)
            return;
    }
}

} // namespace runtime
