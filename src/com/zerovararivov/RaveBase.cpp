/*
 * Sends calls to the native extension and matches each later status event to the callback that
 * waits for it. A call is filed under a fresh id, and the id travels with the arguments and comes
 * back as the event's code. A time-out sends an error text down the same path as a real answer, so
 * whichever comes first uses up the entry. Login status events have no entry and go out to
 * listeners as a RaveEvent.
 */
#include "com/zerovararivov/RaveBase.h"

#include "runtime/core/Json.h"
#include "runtime/core/Timer.h"

namespace zerovararivov {

void RaveBase::contextInvokeWaitResponse(Text methodName, Value::List methodArgs,
                                         Completion<const Value::List&> responseFunc, Value::List responseArgs,
                                         double timeoutSeconds) {
    // The counter is shared by all methods and tells apart two calls of the same one: a first and
    // second call of "getUser" get "getUser1" and "getUser2".
    const std::string id = methodName + std::to_string(++callCount);
    if (timeoutSeconds > 0)
        Timer::once(timeoutSeconds * 1000, closure(this, [this, id] { onResponseTimeout(id); }));
    // The entry must be stored before the native call, or an answer given during that call would
    // find nobody waiting.
    responses[id] = {methodName, id, std::move(responseFunc), std::move(responseArgs)};
    // The name goes in front and the id at the end: a first call of "getUser" with the argument
    // "a" sends "getUser", "a", "getUser1".
    methodArgs.insert(methodArgs.begin(), Value(methodName));
    methodArgs.emplace_back(id);
    log(id + " invoked");
    contextCallFunc()(methodArgs);
}

void RaveBase::onResponseTimeout(Text responseId) {
    // The timer is not stopped by an answer, so for an answered call it still fires and ends here.
    if (!responses.contains(responseId))
        return;
    log("Timed out waiting for response " + responseId);
    onContextStatusEvent(responseId, R"({"error" : "timeout waiting for response" })");
}

void RaveBase::onContextStatusEvent(Text code, Text level) {
    if (code == LoginStatusEvent) {
        log("StatusEvent code:" + code + " level:" + level);
        announceLoginStatus(level);
        return;
    }
    log("StatusEvent code:" + code);
    // The entry leaves the map before its callback runs. The callback may therefore start new
    // calls, and a late second answer finds no entry and is only logged.
    auto waiting = responses.extract(code);
    if (waiting.empty()) {
        log("No Callback entry for " + code);
        return;
    }
    ResponseCallbackEntry& entry = waiting.mapped();
    entry.callbackArgs.emplace_back(level);
    log(entry.responseId + " response");
    entry.callbackFunc(entry.callbackArgs);
}

void RaveBase::announceLoginStatus(Text payload) {
    Value status;
    try {
        status = parseJson(payload);
    } catch (const Error&) {
        // The status stays nil after a failed parse, so the record test below fails and no event
        // goes out.
        log("The login status is not JSON");
    }
    if (status.isRecord())
        dispatchEvent(RaveEvent(RaveEvent::LOGIN_STATUS, status["loggedIn"].toBool(),
                                status["error"].isNil() ? "" : status["error"].toString()));
}

void RaveBase::log(Text text) {
    if (logger)
        logger->write("[Rave] " + text);
}

} // namespace zerovararivov
