// Names moments of play to the native library, which may show content there. The game is paused while it does.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class PlayHavenInterface {
public:
    static void init();
    static void showFirstLaunchInterstitial();
    // Sends nothing while an earlier placement is unanswered. `onDone` never waits for the content.
    static void requestContent(const std::string& placement, Completion<> onDone = {});

    static void onContentDisplayed();
    static void onContentDismissed();
    static void onContentFailed(const std::string& json);
    static void onPurchaseRequested(const std::string& json);

private:
    static inline std::string currentPlacement;
    static inline bool showing = false;
    static inline int pauseCount = 0;
};

} // namespace game_lib
