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
    static void processNextInQueue();
    static void endRun();

    static void showInterstitialEnterMap();
    static bool canShowOfflineTokens();
    static bool canShowBundleDialog() { return true; }
    static void showBundleDialog();
    static bool canShowCurrencyTutorial();
    static void showCurrencyTutorial();
    static bool canShowDailyTutorial();
    static bool canShowTrophiesTutorial();
    static bool canShowMapPickerTutorial();
    static void showMapPickerTutorial();
    static bool canShowTourneeTutorial();
    // These topics take their turn in a run and show nothing.
    static void showOfflineTokens() { dialogComplete(); }
    static void showDialyTutorial() { dialogComplete(); }
    static void showTrophiesTutorial() { dialogComplete(); }
    static void showTambloTagTutorial() { dialogComplete(); }
    static void showTourneeTutorial() { dialogComplete(); }

    static inline std::deque<Step> MapDialogFunctionQueue;
    static inline bool TutorialQueued = false;
    static inline Completion<> OnAllDialogsShown;
    static inline bool QueueProcessing = false;
};

} // namespace game_lib
