// Interstitials, and rewarded adverts with what they pay.
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/ServiceSettings.h"
#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"
#include "runtime/services/Adverts.h"
#include "shell/CheckInRecord.h"
#include "shell/Main_Root.h"
#include "shell/zidezaridi.h"

namespace shell {

namespace {

constexpr int ADVERT_CARDS = 5;
constexpr int ADVERT_COINS = 200;

// The notice's numeric value picks the name, so NAMES has to keep one entry for each Notice in the
// order of the enum. An empty detail adds no trailing colon.
void logNotice(const std::string& advert, Advert::Notice notice, const std::string& detail) {
    constexpr std::array NAMES{"loaded", "error", "shown", "failed to show", "dismissed", "reward", "paid"};
    trace(advert + ": " + NAMES[size_t(notice)] + (detail.empty() ? "" : ": " + detail));
}

} // namespace

void Main_Root::startAdverts() {
    if (!AdvertKit::provider)
        return;
    try {
        // The callback may run later, so an interstitial is requested both here and after the
        // provider reports that it is ready. Whichever request comes first creates the object, and
        // the other reuses it.
        AdvertKit::provider->initialise(closure(this, [this] {
            trace("adverts initialised");
            loadInterstitial();
        }));
        loadInterstitial();
    } catch (const std::exception& error) {
        trace(std::string("ERROR: ") + error.what());
    }
}

// Does nothing once the ad-removal pack is owned. The advert object and its handler are made on
// the first call and kept; later calls only start another load.
void Main_Root::loadInterstitial() {
    if (!AdvertKit::provider || !store_showad)
        return;
    if (!_interstitial) {
        _interstitial = AdvertKit::provider->createInterstitial(ServiceSettings::AdvertInterstitialUnitId);
        _interstitial->onNotice = closure(this, [this](Advert::Notice notice, const std::string& detail) {
            logNotice("interstitial", notice, detail);
            // A finished load leads straight to the display. showInterstitial checks store_showad
            // again, so a pack bought while the advert was loading still keeps it off the screen.
            if (notice == Advert::Notice::Loaded)
                showInterstitial();
        });
    }
    _interstitial->load();
}

void Main_Root::showInterstitial() {
    if (store_showad && _interstitial && _interstitial->isLoaded())
        _interstitial->show();
}

void Main_Root::loop_ad(int level) {
    track_event("uiEvents", "click", "BrenwickGoogleLevel" + std::to_string(level));
    // A run that went straight into a level has not read the stored record yet, and must not lower it.
    CheckInRecord record;
    // Takes the larger of the stored and the current value before comparing. With 5 stored, maxlev
    // at 1 and level 3 won, maxlev becomes 5 and nothing is written; winning level 6 then stores
    // 6.
    maxlev = std::max(maxlev, record.maxlev());
    if (maxlev <= level) {
        maxlev = level;
        record.setMaxlev(level);
    }
    loadInterstitial();
}

// Unlike the interstitial, this does not look at store_showad, so rewarded adverts stay available
// after the ad-removal pack is bought.
void Main_Root::rewardedVideo_load() {
    if (!AdvertKit::provider || !AdvertKit::provider->supportsRewarded())
        return trace("Rewarded Interstitial Ads NOT SUPPORTED");
    if (!_rewardedInterstitialAd) {
        _rewardedInterstitialAd = AdvertKit::provider->createRewarded(ServiceSettings::AdvertRewardedUnitId);
        _rewardedInterstitialAd->onNotice = closure(this, [this](Advert::Notice notice, const std::string& detail) {
            logNotice("rewarded advert", notice, detail);
            // Only the Reward notice pays. Being shown or dismissed is merely logged, so an advert
            // closed without that notice earns nothing.
            if (notice == Advert::Notice::Reward)
                payAdvertReward();
        });
    }
    _rewardedInterstitialAd->load();
}

void Main_Root::rewardedVideo_show() {
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->isLoaded())
        return _rewardedInterstitialAd->show();
    if (_rewardedInterstitialAd)
        trace("Not loaded");
    showRewardedVideoAd1();
}

void Main_Root::showRewardedVideoAd1() {
    try {
        rewardedVideo_load();
    } catch (const std::exception&) {
        trace("Can't load right now- did you wait for the old rewarded video to finish?showRewardedVideoAd1");
    }
}

void Main_Root::showRewardedVideoAd(int kind) {
    // The reward arrives later through a notice that does not carry the kind, so it is kept here
    // for payAdvertReward to read.
    reward_type = kind;
    rewardedVideo_show();
}

bool Main_Root::check_RewardedVideo() {
    rewardedVideo_load();
    return true;
}

// Lives and cards have their own branches; any other kind, REWARD_COINS included, pays 200 coins.
// Cards go only to a board that exists and is not over.
void Main_Root::payAdvertReward() {
    SoundEffects::play("getHeart");
    if (reward_type == REWARD_LIFE) {
        PlayerItems::addLives(1);
        make<RewardVideoRewardPopup>(Reward{PremiumItems::ITEMID_LIFE, 1})->show();
    } else if (reward_type == REWARD_CARDS) {
        if (const auto playing = CurrentBoard(); playing && !playing->GameOver)
            playing->addCardsToDrawPile(ADVERT_CARDS);
    } else {
        NotificationStrip::add_coins2(ADVERT_COINS);
        if (minigame2 && contains(minigame2))
            addChild(make<alert_window>());
        track_event("uiEvents", "RewardedVideoOK", "RewardedVideo_google");
    }
}

} // namespace shell
