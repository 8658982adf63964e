// The base of a bridge to the social service's native extension: it pairs each call with its answer by a response id.
#pragma once

#include "com/zerovararivov/IRave.h"

namespace zerovararivov {

class RaveEvent : public Event {
public:
    static constexpr const char* LOGIN_STATUS = "loginStatus";

    RaveEvent(std::string_view type, bool isLoggedIn, std::string error)
        : Event(type), isLoggedIn(isLoggedIn), error(std::move(error)) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<RaveEvent>(type, isLoggedIn, error); }

    const bool isLoggedIn;
    const std::string error;
};

struct ResponseCallbackEntry {
    std::string methodName;
    std::string responseId;
    // Gets callbackArgs, and after them the answer's payload.
    Completion<const Value::List&> callbackFunc;
    Value::List callbackArgs;
};

class RaveBase : public EventDispatcher, public IRave {
public:
    static constexpr const char* LoginStatusEvent = RaveEvent::LOGIN_STATUS;
    // A setting: the id under which a platform finds the extension.
    static inline std::string extensionId;

    Ref<IRaveLogger> logger;

protected:
    explicit RaveBase(Ref<IRaveLogger> logger) : logger(std::move(logger)) {}

    // Without a time-out the call waits for its answer for ever.
    void contextInvokeWaitResponse(Text methodName, Value::List methodArgs, Completion<const Value::List&> responseFunc,
                                   Value::List responseArgs = {}, double timeoutSeconds = 0);
    // The code is a response id or "loginStatus", and the level is the payload.
    void onContextStatusEvent(Text code, Text level);
    void log(Text text);

private:
    void onResponseTimeout(Text responseId);
    void announceLoginStatus(Text payload);

    std::map<std::string, ResponseCallbackEntry> responses;
    std::uint32_t callCount = 0;
};

} // namespace zerovararivov
