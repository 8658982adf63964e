// The bridge to the maker's native library.
#pragma once

#include "game_lib/Prelude.h"

namespace zerovararivov {

class VUXLibInterface {
public:
    static bool isSupported() { return true; } // PENDING
    static void showSupport() {}               // PENDING
    static void rateApp() {}                   // PENDING
    using Text = const std::string&;

    static inline bool LowMemory = false; // PENDING

    static void init() {}                                                                            // PENDING
    static void suspend() {}                                                                         // PENDING
    static void resume() {}                                                                          // PENDING
    static Value getDeviceProfile() { return {}; }                                                   // PENDING
    static void setRaveID(const std::optional<std::string>&) {}                                      // PENDING
    static void logCustomEvent(Text, double, Text, Text, Text = {}, Text = {}, const Value& = {}) {} // PENDING
    static bool pushNotificationEnabled() { return true; }                                           // PENDING
    static void registerPushToken() {}                                                               // PENDING
    static void ph_RegisterForPushNotifications() {}                                                 // PENDING
};

} // namespace zerovararivov
