/*
 * Puts up an offer to watch a video for a prize and follows the answer through to the reward.
 * Accepting runs from onClickPlay through the fly-out to playVideo, showVideo and onVideoClosed,
 * which closes the popup and acts on the flags that RewardedVideoInterface holds; declining goes
 * through onClickClose. The accepted flag keeps the two paths apart. The completion is held
 * throughout, until a path finishes it or hands it to the reward popup.
 */
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "game_lib/video/RewardedVideoInterface.h"
#include "vux/messages/Common.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_rewardVideo_popup";

RewardedVideoInterface& videos() {
    return RewardedVideoInterface::instance();
}

// The placements are compared in this order, so the first match decides if two settings hold the
// same string. A placement outside the three is reported as "unknown".
const char* offerLabel(const std::string& placement) {
    if (placement == GameSettings::TokenVideoPlacement)
        return "daily_reward";
    if (placement == GameSettings::LifeVideoPlacement)
        return "life_reward";
    return placement == GameSettings::FailVideoPlacement ? "get_life_back" : "unknown";
}

void reportVideoReward(const msg::Prize& prize) {
    if (prize.itemId() == PremiumItems::ITEMID_LIFE)
        EventUtils::customEvent("Life", prize.quantity(), "1", "items", "item_added", "video_reward");
    else if (prize.itemId() == PremiumItems::ITEMID_COINS)
        EventUtils::customEvent("daily_video", prize.quantity(), "1", "tokens", "token_gain", "na");
}

} // namespace

RewardVideoPopup::RewardVideoPopup(std::string placement, Completion<> onCompleteVideo)
    : NewDialogBase(NewDialogStyle::createDialogStyleFromClip(TEMPLATE)), _placement(std::move(placement)),
      _reward(videos().getPlacementPrize(_placement)), _onCompleteVideo(std::move(onCompleteVideo)) {
    Console::info("Offering video for " + _placement);
    _hudState = HUDState::createHiddenState(this);
    _instance = this;
}

void RewardVideoPopup::show(Completion<> onShow) {
    // Called here but not given away, because the same completion has to be there for the end of
    // the offer.
    _onCompleteVideo();
    NewDialogBase::show(std::move(onShow));
}

// An item other than lives or coins leaves the title untouched, and coins take the plural title
// even for a quantity of 1.
void RewardVideoPopup::updateTitle() {
    if (_reward.item == PremiumItems::ITEMID_LIFE)
        setDialogTitle(L(_reward.quantity == 1 ? "VIDEO_LIVES_TITLE_SINGULAR" : "VIDEO_LIVES_TITLE_PLURAL"));
    else if (_reward.item == PremiumItems::ITEMID_COINS)
        setDialogTitle(L("VIDEO_TOKENS_TITLE_PLURAL"));
}

// Chooses the text by item, then fills in the number: one life takes VIDEO_LIVES_BODY_SINGULAR
// with %value% replaced by 1. Items without a case of their own also get their name put in for
// %item%.
std::string RewardVideoPopup::bodyText() const {
    const auto counted = [this](const char* singular, const char* plural) {
        return replaceFirst(L(_reward.quantity == 1 ? singular : plural), "%value%", std::to_string(_reward.quantity));
    };
    switch (_reward.item) {
    case PremiumItems::ITEMID_LIFE: return counted("VIDEO_LIVES_BODY_SINGULAR", "VIDEO_LIVES_BODY_PLURAL");
    case PremiumItems::ITEMID_COINS: return counted("VIDEO_TOKENS_BODY_PLURAL", "VIDEO_TOKENS_BODY_PLURAL");
    case PremiumItems::ITEMID_TICKET: return counted("VIDEO_TICKETS_BODY_SINGULAR", "VIDEO_TICKETS_BODY_PLURAL");
    default:
        return replaceFirst(counted("VIDEO_ITEMS_BODY_SINGULAR", "VIDEO_ITEMS_BODY_PLURAL"), "%item%",
                            PremiumItems::getName(_reward.item));
    }
}

void RewardVideoPopup::prepareDialogElements() {
    updateTitle();
    NewDialogBase::prepareDialogElements();
    readComponentPositionsFromClip(TEMPLATE, {"inst_okButton", "inst_text1_bounds"});
}

void RewardVideoPopup::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    edits.setText("inst_text1", bodyText()).hideElement("inst_okButton").hideElement("inst_text1_bounds");
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits);
    prepareAndInstallStretchableButton("inst_okButton", method(this, &RewardVideoPopup::onClickPlay),
                                       L("VIDEO_PLAY_BUTTON"), {.jump = true});
}

void RewardVideoPopup::onClickPlay() {
    // The exchange lets at most one tap through, so a double tap neither reports nor plays twice.
    if (isClosing() || std::exchange(accepted, true))
        return;
    interactive = false;
    reportVideoOffer(true);
    animateDialogOut(method(this, &RewardVideoPopup::playVideo));
}

void RewardVideoPopup::playVideo() {
    // Closed on its way out, the offer would never take the indicator down again.
    if (!isClosing()) {
        _refreshing = true;
        RefreshingData::show(false);
    }
    videos().showVideo(_placement, method(this, &RewardVideoPopup::onVideoClosed));
}

void RewardVideoPopup::onClickClose(Event&) {
    // Once the offer is accepted the fly-out leads to the video, so a late tap on close must not
    // decline it as well.
    if (isClosing() || accepted)
        return;
    close();
    reportVideoOffer(false);
    _onCompleteVideo.finish();
}

void RewardVideoPopup::close(Completion<> onClose) {
    // The exchange takes the indicator down once, and only if playVideo put it up.
    if (std::exchange(_refreshing, false))
        RefreshingData::clear();
    _instance = nullptr;
    NewDialogBase::close(closure(this, [this, onClose] {
        cleanup();
        onClose();
    }));
}

void RewardVideoPopup::onVideoClosed() {
    close();
    if (videos().completedLastVideo()) {
        Console::warning("Completed Video. GetVideoReward.");
        return videos().getVideoReward(_placement, method(this, &RewardVideoPopup::onReward));
    }
    // The empty argument is the message's onShow; the set-up is asked for again only when the
    // message closes.
    if (videos().lastError())
        SimpleTextDialogBase::showBasic(L("ERROR_CLIENT_TITLE"), L("VIDEO_UNAVAILABLE"), {},
                                        [] { videos().initializeForUser(videos().userID()); });
    Console::warning("Did not complete video!");
    _onCompleteVideo.finish();
}

void RewardVideoPopup::onReward(const Ref<msg::Prize>& prize) {
    // getVideoReward answers every failure with null, and then there is no prize to report or
    // show.
    if (!prize)
        return;
    reportVideoReward(*prize);
    Console::info(fmt::format("Got GetVideoReward of {} x{}", prize->itemId(), prize->quantity()));
    // Moving the completion out leaves an empty one here, so that only the reward popup can end
    // it.
    make<RewardVideoRewardPopup>(Reward{prize->itemId(), prize->quantity()}, std::exchange(_onCompleteVideo, {}))
        ->show();
}

void RewardVideoPopup::reportVideoOffer(bool yes) const {
    EventUtils::customEvent(yes ? "yes" : "no", 1, "1", "reward_video", "movie_watch", offerLabel(_placement));
}

} // namespace game_lib
