/*
 * Creates the root's service objects and popups and puts them on the display list when they are
 * wanted. start_ads builds the sharing popups, the web view and, where a provider exists, the game
 * services; start_ads2 later makes the minigame hub that add_game can show. The highest level won,
 * maxlev, decides whether the hub opens, and checkDailyCheckIn refreshes it from the stored
 * record.
 */
#include "runtime/services/GameServicesKit.h"
#include "runtime/services/Share.h"
#include "shell/DailyCheckIn.h"
#include "shell/GoogleGames5.h"
#include "shell/Main_Root.h"
#include "shell/SharePopups.h"
#include "shell/TestNativeWebView.h"
#include "shell/zidezaridi.h"

namespace shell {

namespace {

constexpr int LEVEL_THAT_OPENS_THE_HUB = 2;

} // namespace

void Main_Root::start_ads() {
    ImageKit::onScreenshot = method(this, &Main_Root::onScreenshot);
    ImageKit::onScreenshotError = [](const std::string& error) { trace("screenshot error: " + error); };
    if (GameServicesKit::provider) {
        GoogleGames2 = make<GoogleGames5>();
        addChild(GoogleGames2);
    }
    share_page2 = make<share_mygame>();
    share_pic2 = make<share_pic>();
    WebView2 = make<TestNativeWebView>();
    // The view must be on the display list, because it adds its close button through its own
    // stage().
    addChild(WebView2);
    startAdverts();
}

void Main_Root::track_event(const std::string& category, const std::string& action, const std::string& label) {
    trace("track_event " + category + " " + action + " " + label);
}

void Main_Root::start_ads2() {
    minigame2 = zidezaridi::create();
    showInterstitial();
}

void Main_Root::add_game() {
    if (maxlev >= LEVEL_THAT_OPENS_THE_HUB && minigame2 && !contains(minigame2))
        addChild(minigame2);
}

void Main_Root::add_share_page() {
    if (contains(share_page2))
        return;
    addChild(share_page2);
    share_page2->init1();
}

void Main_Root::checkDailyCheckIn(bool start_check) {
    const CheckInRecord record;
    // Read before the early return, so maxlev is refreshed even when today's check-in is already
    // done. Without start_check the popup opens regardless.
    maxlev = record.maxlev();
    if (start_check && record.checkedInToday())
        return;
    dailyCheckIn = make<DailyCheckIn>();
    addChild(dailyCheckIn);
}

} // namespace shell
