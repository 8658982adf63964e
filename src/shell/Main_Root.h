// The program's root: the game's root inside the publisher's shell, which adds the splash, going to the background and
// back, links, adverts, sharing, game services, the daily check-in and the minigames.
#pragma once

#include "game_lib/root/GameRoot.h"

namespace runtime {
class Bitmap;
class InvokeEvent;
} // namespace runtime

namespace shell {

class DailyCheckIn;
class IAB8;
class zidezaridi;

class Main_Root : public GameRoot {
public:
    void loop_ad(int) {}                                                         // PENDING
    void submit_score5() {}                                                      // PENDING
    static std::string achievementId(const std::string& /*name*/) { return {}; } // PENDING
    static inline Ref<Main_Root> Singleton;
    static inline Ref<Main_Root> me;
    // The stage size in pixels.
    static inline int SW = 1024;
    static inline int SH = 768;
    // The highest ordinary rank: 12 with the flower deck, 13 with the 52-card deck. The wild card is one above it.
    static inline int highcard = 12;
    // The deck art: 0 for the flower deck, 52 for the 52-card deck.
    static inline int cardType = 0;

    Main_Root();

    // Start-up, suspend and resume: Main_Root.cpp
    static void showVUXSplash(double minSeconds, const Callback<>& onShown = {});
    static void hideVUXSplash();
    static bool isSplashShown() { return VuxSplash != nullptr; }
    void removeNotifications();
    void onVUXUDIDUpdated();
    void onZUVWarmStart() {}
    void onZUVColdStart() {}
    void onZUVMainMenu() {}
    // Takes the modal overlay and the GPU stage along.
    void setVisible(bool visible);
    void exit() override;

    // The publisher's hooks
    void start_ads2();
    void add_game();
    // The billing client's grants. `onSaved` runs once the coins are credited and saved.
    void store_spell_ok(int index, Completion<> onSaved = {});
    void store_levelpack_ok();
    void checkDailyCheckIn(bool start_check = false);
    void showInterstitial() {}                                                  // PENDING
    void showRewardedVideoAd1() {}                                              // PENDING
    void showRewardedVideoAd(int /*kind*/ = 1) {}                               // PENDING
    bool check_RewardedVideo() { return true; }                                 // PENDING
    void shareAll(int /*type*/ = 1) {}                                          // PENDING
    void capture_img() {}                                                       // PENDING
    void leader_board5(const std::string& /*name*/ = {}) {}                     // PENDING
    void submit_score_merge(int /*score*/) {}                                   // PENDING
    void ach_board5() {}                                                        // PENDING
    void submit_ach5(const std::string& /*name*/, const std::string& /*id*/) {} // PENDING

    Ref<zidezaridi> minigame2;
    Weak<DailyCheckIn> dailyCheckIn;
    Ref<IAB8> MShop;
    Ref<Bitmap> captureBMP;

    bool isSuspended = false;
    // While a store purchase runs, going to the background opens no pause dialog.
    bool googlePurchaseInProgress = false;
    // The highest level number won; it opens the minigame hub.
    int maxlev = 1;
    // False once the ad-removal pack has been bought.
    bool store_showad = true;

protected:
    bool isCovered() const override { return isSplashShown(); }
    void init() override;

private:
    void start_ads() {}  // PENDING
    void init_share() {} // PENDING

    void startShop();
    void initNetworkedComponents();
    void onRaveAndNetInitted();
    void checkIdealFrameRate();
    void checkForOrientationChange();
    void onNativeApplicationInvoke(InvokeEvent& event);

    void onSuspend();
    void openPauseDialog();
    void onResume();
    void catchUpAfterSleep(double seconds);
    void freeMemory();

    static inline Ref<Sprite> VuxSplash;
    static inline double VuxSplashHideTime = 0;

    bool InitOnResume = false;
    bool VUXUDIDLinked = false;
    double suspendTime = 0;
};

} // namespace shell
