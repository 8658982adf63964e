// The two contexts of the native library, which make its calls and turn its status notices into events.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class NativeContext;
}

namespace zerovararivov {

struct VUXlibNativeExtension_Event : Event {
    VUXlibNativeExtension_Event(std::string_view code, std::string eventType)
        : Event(code), eventType(std::move(eventType)) {}

    std::string eventType;
};

struct VUXlibNativeExtension_ContentEvent : VUXlibNativeExtension_Event {
    VUXlibNativeExtension_ContentEvent(std::string_view code, std::string eventType, std::string json)
        : VUXlibNativeExtension_Event(code, std::move(eventType)), jsonString(std::move(json)) {}

    std::string jsonString;
};

struct VUXlibNativeExtension_PurchaseEvent : VUXlibNativeExtension_Event {
    using VUXlibNativeExtension_Event::VUXlibNativeExtension_Event;
};

class VUXLibContext : public EventDispatcher {
public:
    static constexpr const char* EVENTTYPE_CONTENT = "CONTENT_EVENT";
    static constexpr const char* EVENTTYPE_MANAGER = "MANAGER_EVENT";
    static constexpr const char* EVENTTYPE_PURCHASE = "PURCHASE_EVENT";
    static constexpr const char* PUSH_REGISTER_SUCCESS = "PUSH_REGISTER_SUCCESS";
    static constexpr const char* PUSH_MESSAGE = "PUSH_MESSAGE";

    static VUXLibContext& Instance();

    // Whether the library is open.
    bool Init(const std::string& key, const Value& userId);
    // Sends nothing and answers nothing until the library is open.
    Value call(const std::string& name, const Value::List& arguments = {});

private:
    void handleStatusEvent(const std::string& code, const std::string& level);

    Ref<NativeContext> extension;
};

class VideoContext : public EventDispatcher {
public:
    static constexpr const char* PLAYBACK_DID_FINISH = "PLAYBACK_DID_FINISH";
    static constexpr const char* PLAYBACK_NOT_AVAILABLE = "PLAYBACK_NOT_AVAILABLE";

    static VideoContext& Instance();

    void Init();

private:
    void handleStatusEvent(const std::string& code, const std::string& level);

    Ref<NativeContext> extension;
};

// Logs an error and gives none for a text that is not JSON.
std::optional<Value> parseNotice(const std::string& what, const std::string& text);

} // namespace zerovararivov
