// What the program can ask of the machine it runs on. The host fills it in.
#pragma once

#include "runtime/core/Event.h"

#include <functional>
#include <optional>

namespace runtime {

// Asks the application to open a link. Only the test rig sends it.
class InvokeEvent : public Event {
public:
    static constexpr const char* INVOKE = "invoke";

    explicit InvokeEvent(std::vector<std::string> arguments) : Event(INVOKE), arguments(std::move(arguments)) {}

    std::vector<std::string> arguments; // the address, then its source
};

class System {
public:
    // Sent by application() when the device has been turned, which a desktop never is.
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";

    // Sends Event::ACTIVATE, Event::DEACTIVATE (the stage gets both too) and InvokeEvent.
    static EventDispatcher& application();
    // Ends the program after the current frame.
    static void quit() { quitRequested = true; }

    // "ll-CC" for a locale name such as "ja_JP.UTF-8". Every form of Japanese, Korean and Chinese gives one id each.
    static std::string languageId(std::string_view localeName);
    static std::uint64_t memoryInUse();
    static std::string capabilities();

    static inline std::string language = "en-US";
    static inline std::string os = "Linux";
    static inline std::optional<std::string> deviceModel;
    static inline std::string deviceOrientation = "default";
    static inline std::string stageOrientation = "default";
    static inline int screenWidth = 1024;
    static inline int screenHeight = 768;
    static inline double screenDpi = 96;
    static inline bool quitRequested = false;
    static inline std::function<void(const std::string&)> setClipboard = [](const std::string&) {};
    // Shows an http or https address in the player's browser; false when that could not be done.
    static inline std::function<bool(const std::string&)> openUrl = [](const std::string&) { return false; };
};

} // namespace runtime
