// The screen between levels, which is the world map with the title music, and the owner of the top bar.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class NotificationStrip;

class TitleScreen {
public:
    TitleScreen() = delete;

    static inline bool OnTitleScreen = false;

    // Does nothing, and does not call back, when the title screen is already showing.
    static void showTitleScreen(Completion<> onShown = {});
    static void uninitializeTitleScreen();
    static void close() { uninitializeTitleScreen(); }
    static void spinComplete();

    static bool hasNotificationStrip() { return bool(strip); }
    // These create the strip, hidden, on first use.
    static Ref<NotificationStrip> getNotificationStrip();
    static void enable();
    static void disable();
    static void showFooter();
    static void hideFooter();

    // These two do nothing before there is a strip.
    static void updateNotificationStrip();
    static void onCollectionsUpdated();

private:
    static void refreshSocialData();

    static inline Ref<NotificationStrip> strip;
};

} // namespace game_lib
