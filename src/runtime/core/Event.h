// Events and the one dispatcher that the clock, the elements and the display list share.
#pragma once

#include "runtime/core/Callback.h"

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class EventDispatcher;

enum class EventPhase { Capturing, AtTarget, Bubbling };

// Events are plain values, passed by reference; a listener that keeps one copies or clones it.
class Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string_view type, bool bubbles = false) : type(type), bubbles(bubbles) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    virtual std::unique_ptr<Event> clone() const;
    virtual std::string toString() const;

    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() { propagationStopped = immediatePropagationStopped = true; }
    void preventDefault() { defaultPrevented = true; }
    bool isDefaultPrevented() const { return defaultPrevented; }
    bool isPropagationStopped() const { return propagationStopped; }

    std::string type;
    bool bubbles;
    EventPhase eventPhase = EventPhase::AtTarget;
    Weak<EventDispatcher> target;
    Weak<EventDispatcher> currentTarget;

private:
    friend class EventDispatcher;

    bool propagationStopped = false;
    bool immediatePropagationStopped = false;
    bool defaultPrevented = false;
};

class ErrorEvent : public Event {
public:
    static constexpr const char* ERROR = "error";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    explicit ErrorEvent(std::string_view type, std::string text = {}, int errorID = 0)
        : Event(type), text(std::move(text)), errorID(errorID) {}

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

    std::string text;
    int errorID;
};

using Listener = Callback<Event&>;

class EventDispatcher : public Object {
public:
    // A dispatcher that promises its events, as the frame clock's does, keeps its listeners' targets alive.
    enum class Listeners { Weak, Pinned };

    explicit EventDispatcher(Listeners holding = Listeners::Weak);
    ~EventDispatcher() override;

    // A duplicate is ignored. Higher priorities are called first, equal ones in the order of adding.
    void addEventListener(std::string_view type, const Listener& listener, bool useCapture = false, int priority = 0);
    void removeEventListener(std::string_view type, const Listener& listener, bool useCapture = false);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;
    // Whether this dispatcher or one of its ancestors listens for the type.
    bool willTrigger(std::string_view type) const;

    // Calls the listeners that were there when the dispatch began. False when one prevented the default.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }
    bool dispatchEvent(std::string_view type) { return dispatchEvent(Event(type)); }

protected:
    // The next dispatcher up the path along which events are captured and bubble.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    virtual void listenersChanged(std::string_view /*type*/) {}

private:
    struct Registration;
    struct Channel;

    Channel* findChannel(std::string_view type);
    void notifyListeners(Event& event, EventPhase phase);

    std::vector<Channel> eventChannels;
    Listeners listenerHolding;
};

} // namespace runtime
