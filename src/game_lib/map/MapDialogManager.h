// The steps that run, one after another, whenever the player arrives on the map. They end in the next level's dialog.
#pragma once

#include "game_lib/Prelude.h"

#include <deque>

namespace game_lib {

class MapDialogManager {
public:
    MapDialogManager() = delete;

    // Abandons an earlier run, whose completion is called at once. Returns the number of steps.
    static int showMapDialogs(Completion<> onAllDialogsShown = {});
    static bool isTutorialQueued() { return TutorialQueued; }
    static bool isQueueProcessing() { return QueueProcessing; }
    static void addCurrencyTutorialToQueue();

private:
    using Step = void (*)();

    static void queueSteps();
    static Step chooseTutorial();
    static void dialogComplete();
    static void endRun();

    static void showInterstitialEnterMap();
    static void showBundleDialog();
    static bool canShowCurrencyTutorial();
    static void showCurrencyTutorial();
    static void showMapPickerTutorial();
    // For a topic that has its turn, but no screen.
    static void showNothing() { dialogComplete(); }

    static inline std::deque<Step> MapDialogFunctionQueue;
    static inline bool TutorialQueued = false;
    static inline Completion<> OnAllDialogsShown;
    static inline bool QueueProcessing = false;
};

} // namespace game_lib
