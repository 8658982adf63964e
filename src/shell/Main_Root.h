// The program's root: the game's root inside the publisher's shell, which adds the splash, going to the background and
// back, links, adverts, sharing, game services, the daily check-in and the minigames.
#pragma once

#include "game_lib/root/GameRoot.h"

namespace runtime {
class Advert;
class Bitmap;
class InvokeEvent;
struct ShareResult;
} // namespace runtime

namespace shell {

class DailyCheckIn;
class GoogleGames5;
class IAB8;
class share_mygame;
class share_pic;
class TestNativeWebView;
class zidezaridi;

class Main_Root : public GameRoot {
public:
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
    // Shows the popup that offers coins for an event share.
    void add_share_page();
    // The billing client's grants. `onSaved` runs once the coins are credited and saved.
    // The coins are saved together with the purchase's `receipt`.
    void store_spell_ok(int index, Completion<> onSaved = {}, std::string receipt = {});
    void store_levelpack_ok();
    void checkDailyCheckIn(bool start_check = false);
    void track_event(const std::string& category = "uiEvents", const std::string& action = "click",
                     const std::string& label = "Button 1");

    // Adverts: Main_RootAdverts.cpp
    static constexpr int REWARD_COINS = 1;
    static constexpr int REWARD_LIFE = 2;
    static constexpr int REWARD_CARDS = 8;
    // The interstitial shows as soon as it has loaded.
    void loadInterstitial();
    void showInterstitial();
    // After each won level.
    void loop_ad(int level = 1);
    // Only loads.
    void showRewardedVideoAd1();
    // With nothing loaded it only loads, and the player has to ask again.
    void showRewardedVideoAd(int kind = REWARD_COINS);
    // Starts a load, and never refuses.
    bool check_RewardedVideo();

    // Sharing and game services: Main_RootSocial.cpp
    static constexpr int SHARE_PLAIN = 1;
    static constexpr int SHARE_PICTURE = 3;
    void shareAll(int stype = SHARE_PLAIN);
    void capture_img();
    void submit_score5();
    void submit_score_merge(int score);
    // Every name opens the main leaderboard.
    void leader_board5(const std::string& name = "tamblopuzzle3leaderboard");
    void ach_board5();
    void submit_ach5(const std::string& name, const std::string& id);
    static std::string achievementId(const std::string& name);

    Ref<zidezaridi> minigame2;
    Weak<DailyCheckIn> dailyCheckIn;
    Ref<IAB8> MShop;
    Ref<GoogleGames5> GoogleGames2;
    Ref<TestNativeWebView> WebView2;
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
    void start_ads();
    void startAdverts();
    void rewardedVideo_load();
    void rewardedVideo_show();
    void payAdvertReward();
    void init_share();
    void onShareResult(const ShareResult& result);
    void onScreenshot(const Ref<Bitmap>& picture);

    void startShop();
    void showSplashAtOnce();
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

    Ref<Advert> _interstitial;
    Ref<Advert> _rewardedInterstitialAd;
    int reward_type = REWARD_COINS;
    Ref<share_mygame> share_page2;
    Ref<share_pic> share_pic2;
    int share_type2 = SHARE_PLAIN;
    std::string post_str;

    bool InitOnResume = false;
    bool VUXUDIDLinked = false;
    double suspendTime = 0;
};

} // namespace shell
