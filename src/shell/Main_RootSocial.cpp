// Sharing, leaderboards and the platform's achievements.
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/ServiceSettings.h"
#include "runtime/display/Bitmap.h"
#include "runtime/services/Share.h"
#include "shell/GoogleGames5.h"
#include "shell/Main_Root.h"
#include "shell/SharePopups.h"

namespace shell {

namespace {

struct ShareKind {
    const char* textKey;
    int coins;
    const char* label;
};

// Types other than plain and picture count as the event share. The event popup passes 2, which has
// no constant in Main_Root, and so earns 800 coins instead of 200.
ShareKind shareKind(int type) {
    if (type == Main_Root::SHARE_PLAIN)
        return {"WELCOME2", 200, "BrenwickGoogleShareOK"};
    if (type == Main_Root::SHARE_PICTURE)
        return {"WELCOME2", 200, "BrenwickGoogleSharePicOK"};
    return {"WELCOME_EVENT", 800, "BrenwickGoogleShareEventOK"};
}

} // namespace

void Main_Root::init_share() {
    if (ShareKit::provider)
        ShareKit::provider->onResult = method(this, &Main_Root::onShareResult);
}

void Main_Root::shareAll(int stype) {
    if (!ShareKit::provider || !ShareKit::provider->canShare())
        return;
    // The result comes back through onShareResult without the type, so it is remembered here to
    // choose the coins and the tracking label.
    share_type2 = stype;
    if (post_str.empty())
        post_str = L(shareKind(stype).textKey);
    ShareKit::provider->share(post_str, ServiceSettings::ShareStoreLink);
}

// Coins are paid only for a Complete outcome: 200 for a plain or picture share, 800 for the event.
// Other outcomes are logged and end here. OUTCOMES is indexed by the enum's value and must follow
// its order.
void Main_Root::onShareResult(const ShareResult& result) {
    constexpr std::array OUTCOMES{"complete", "cancelled", "failed", "closed"};
    if (result.outcome != ShareResult::Outcome::Complete)
        return trace(join({"share", OUTCOMES[size_t(result.outcome)], result.activityType, result.error}, " "));
    const ShareKind kind = shareKind(share_type2);
    SoundEffects::play("getHeart");
    NotificationStrip::add_coins2(kind.coins);
    track_event("uiEvents", "ShareOK", kind.label);
}

// Takes no picture itself; it plays the sound and starts a plain share. Pictures arrive separately
// through onScreenshot.
void Main_Root::capture_img() {
    SoundEffects::play("capture_snd");
    shareAll();
}

void Main_Root::onScreenshot(const Ref<Bitmap>& picture) {
    // An open popup goes on showing the earlier picture, which is freed when its last holder lets go.
    captureBMP = picture;
    // captureBMP has to be set before init1, which lays the popup out from it. A popup already on
    // display is not initialised again, so its buttons are not attached a second time.
    if (!contains(share_pic2)) {
        addChild(share_pic2);
        share_pic2->init1();
    }
    // This share is a plain one; the picture type is used only when the popup's own share button
    // is pressed.
    shareAll();
}

// GoogleGames2 exists only if start_ads found a game services provider, so without one this and
// the calls below leave the services alone.
void Main_Root::submit_score5() {
    if (GoogleGames2)
        GoogleGames2->submitScore(toInt(PlayerItems::getTotalScores()));
}

void Main_Root::submit_score_merge(int score) {
    if (GoogleGames2)
        GoogleGames2->submitScore_minimerge(score);
}

void Main_Root::leader_board5(const std::string&) {
    if (GoogleGames2)
        GoogleGames2->displayLeaderboard();
}

void Main_Root::ach_board5() {
    if (GoogleGames2)
        GoogleGames2->displayAchievementsUI();
}

void Main_Root::submit_ach5(const std::string& name, const std::string& id) {
    // Logged before the check, so the achievement shows in the trace even where there are no game
    // services.
    trace("achievement " + name);
    if (GoogleGames2)
        GoogleGames2->unlockAchievement(id);
}

// A name missing from the settings gives an empty string, not an error.
std::string Main_Root::achievementId(const std::string& name) {
    const auto found = ServiceSettings::GameServicesAchievementIds.find(name);
    return found == ServiceSettings::GameServicesAchievementIds.end() ? "" : found->second;
}

} // namespace shell
