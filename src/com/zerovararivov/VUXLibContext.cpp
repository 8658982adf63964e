/*
 * Opens the two native contexts and turns their status notices into events on two shared objects.
 * A first successful Init attaches the handler and starts the native side, and later notices
 * arrive through that handler. Content and purchase notices carry JSON that is parsed here, while
 * other codes of the main context pass on as plain text. The video context passes on two playback
 * codes and only traces the rest.
 */
#include "com/zerovararivov/VUXLibContext.h"

#include "runtime/core/Json.h"
#include "runtime/services/NativeLibrary.h"
#include "zqf/console/Console.h"

namespace zerovararivov {

namespace {

// Null when no provider is set. Both Init methods take null to mean that the library is absent.
Ref<NativeContext> openContext(const std::string& type) {
    return NativeLibrary::provider ? NativeLibrary::provider->open("com.zerovararivov.kestrun-android", type) : nullptr;
}

} // namespace

// A failure gives nullopt and not an empty Value, so callers can tell a bad text from a parsed
// one. They use that to dispatch nothing.
std::optional<Value> parseNotice(const std::string& what, const std::string& text) {
    try {
        return parseJson(text);
    } catch (const std::exception&) {
        Console::error(what + " is not valid JSON");
        return std::nullopt;
    }
}

VUXLibContext& VUXLibContext::Instance() {
    static const Ref<VUXLibContext> context = make<VUXLibContext>();
    return *context;
}

bool VUXLibContext::Init(const std::string& key, const Value& userId) {
    // Once the library is open, a further Init changes nothing and its key and user id are
    // ignored. After a failed open the field is still null, so the next Init tries again.
    if (extension)
        return true;
    trace("initing the context");
    extension = openContext("VUXLibContext");
    if (!extension)
        return false;
    trace("init context success");
    // The handler is attached before "Initialize" is sent, so a notice raised during that call is
    // not lost.
    extension->onStatus = method(this, &VUXLibContext::handleStatusEvent);
    call("Initialize", {key, userId});
    return true;
}

Value VUXLibContext::call(const std::string& name, const Value::List& arguments) {
    return extension ? extension->call(name, arguments) : Value();
}

void VUXLibContext::handleStatusEvent(const std::string& code, const std::string& level) {
    // The push token is a secret.
    trace("handleStatusEvent: " + code + (code == PUSH_REGISTER_SUCCESS ? "" : " " + level));
    if (code == EVENTTYPE_CONTENT) {
        if (const auto notice = parseNotice(code, level))
            dispatchEvent(
                VUXlibNativeExtension_ContentEvent(code, (*notice)["type"].toString(), (*notice)["data"].toString()));
    } else if (code == EVENTTYPE_PURCHASE) {
        // Only the type of a purchase notice is passed on; the rest of its JSON is dropped here.
        if (const auto notice = parseNotice(code, level))
            dispatchEvent(VUXlibNativeExtension_PurchaseEvent(code, (*notice)["type"].toString()));
    } else {
        // The level goes unparsed into eventType. Manager and push notices take this path, so for
        // them that field holds the whole message or token.
        dispatchEvent(VUXlibNativeExtension_Event(code, level));
    }
}

VideoContext& VideoContext::Instance() {
    static const Ref<VideoContext> context = make<VideoContext>();
    return *context;
}

void VideoContext::Init() {
    if (extension)
        return;
    extension = openContext("VideoContext");
    if (!extension)
        return;
    // As in the main context, the handler has to be in place before the native side starts.
    extension->onStatus = method(this, &VideoContext::handleStatusEvent);
    extension->call("Init", {});
}

void VideoContext::handleStatusEvent(const std::string& code, const std::string& level) {
    // The event carries the code alone; a listener does not get the level.
    if (code == PLAYBACK_DID_FINISH || code == PLAYBACK_NOT_AVAILABLE)
        dispatchEvent(code);
    else
        trace("unknown code " + code + " level = " + level);
}

} // namespace zerovararivov
