// The game's one way to the native library: analytics, content placements, the device profile and pushes.
// Without the library nothing is sent.
#pragma once

#include "game_lib/Prelude.h"

namespace zerovararivov {

class VUXLibInterface {
public:
    using Text = const std::string&;

    // A memory warning came while nothing could be freed.
    static inline bool LowMemory = false;

    static void init();
    static bool isSupported() { return true; }
    static Value getDeviceProfile();
    static std::optional<std::string> getAdvertisingId();
    static void suspend();
    static void resume();
    static void rateApp();
    static void showSupport();
    static void setRaveID(const std::optional<std::string>& id);

    // The value and the level go out as integers; a text that is no number gives 0.
    static void logCustomEvent(Text name, const Value& value, Text level, Text category, Text subcategory = {},
                               Text label = {}, const Value& data = {});
    static void LogUACustomEvent(Text name);
    static void logLevelStart(Text levelId);
    static void logLevelFinished(Text levelId);
    // Only the store id and the price reach the library.
    static void logPurchaseComplete(Text storeId, Text price, Text currency, Text sku, Text placement = {});

    static void ph_SendContentRequest(Text placement);
    static void ph_PreloadContentRequest(Text placement);

    static bool pushNotificationEnabled() { return true; }
    static void ph_RegisterForPushNotifications();
    static void registerPushToken();

private:
    static void MANAGER_Events(Event& event);
    static void Content_Events(Event& event);
    static void onPushToken(Event& event);
    static void onPushMessage(Event& event);

    static inline bool HasVUXUDID = false;
    static inline bool HasRegisteredForPush = false;
    static inline std::optional<std::string> PushToken;
};

} // namespace zerovararivov
