// The device that the game runs on, the rules that depend on it, and its Back key.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class KeyboardEvent;
}

namespace game_lib {

struct SettingList;

class Platform {
public:
    static constexpr double MAX_SMALL_DEVICE_DIAG = 7; // inches

    static Platform Default;
    static Platform AndroidGoog;
    static Platform AndroidAmzn;
    static Platform Iphone;
    static Platform Ipad;
    static Platform Canvas;

    static inline Platform* current = &Default;
    static inline bool isSmallDevice = false;
    static constexpr bool isLowEndDevice = false;

    // Needs the stage size.
    static Platform& init();

    // The pixel-density factor of card pictures.
    double cardPDAdjust() const { return 1 / layoutScale; }
    bool isMobile() const { return true; }
    bool isFacebookShareSupported() const { return false; }
    bool isPushSupported() const { return true; }

    bool useReverseOrientation() const;
    bool useLowFrameRate() const;
    bool shouldSkipIntroVideo() const;
    bool isDeviceInList(const SettingList& models) const;

    void onKeyDown(KeyboardEvent& event);

    std::string name;
    double layoutScale = 1;
    double mapScale = 1;
    double physicalScreenWidth = NOT_A_NUMBER; // inches
    double physicalScreenHeight = NOT_A_NUMBER;
};

} // namespace game_lib
