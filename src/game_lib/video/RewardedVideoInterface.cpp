/*
 * Holds the state of rewarded videos for the whole game in a single object. Notices from the kit
 * set its flags, showVideo clears those about the last video and asks the shell to play the next,
 * and callers read them through the accessors. Claiming a prize is a separate exchange with the
 * server, which starts with a network check and updates the player's items before it answers. The
 * count of videos comes from another request, whose reply also schedules the next ask.
 */
#include "game_lib/video/RewardedVideoInterface.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/Music.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/ServiceSettings.h"
#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"
#include "shell/Main_Root.h"
#include "vux/messages/Videos.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

using shell::Main_Root;

RewardedVideoInterface& RewardedVideoInterface::instance() {
    static RewardedVideoInterface videos;
    return videos;
}

RewardedVideoInterface::RewardedVideoInterface() {
    // The key is looked up just once, so GameRoot::Environment must be set before the first call
    // of instance(). Without an entry the key stays empty and initializeForUser refuses.
    if (ServiceSettings::VideoAppKeys.contains(GameRoot::Environment))
        applicationKey = ServiceSettings::VideoAppKeys[GameRoot::Environment];
    else
        Console::warning("Rewarded Video not supported in environment " + GameRoot::Environment);
}

void RewardedVideoInterface::initializeForUser(const std::optional<std::string>& userId) {
    // The flag turns true only with the SetUp notice, so another attempt after a failed set-up
    // gets through.
    if (initialized || !applicationKey)
        return Console::error("Rewarded Video cannot be set up again");
    userID_ = userId;
    if (const auto& kit = RewardedVideoKit::provider) {
        // The handler is in place before setUp, so that a notice sent during that call is not
        // lost.
        kit->onNotice = [](RewardedVideoKit::Notice notice, const std::string& text) {
            instance().onNotice(notice, text);
        };
        kit->setUp(*applicationKey, userId);
    }
}

void RewardedVideoInterface::onNotice(RewardedVideoKit::Notice notice, const std::string& text) {
    using enum RewardedVideoKit::Notice;
    switch (notice) {
    case SetUp: initialized = true; break;
    case SetUpFailed: return Console::warning("Rewarded Video set-up failed: " + text);
    case Availability: return Console::info("Rewarded Video availability: " + text);
    case Opened: return Music::pause();
    case Closed: return Music::unpause();
    case Started: return Console::info("Rewarded Video started");
    case Ended: return Console::info("Rewarded Video ended");
    case Rewarded: videoCompleted = true; break;
    case FailedToShow: lastError_ = text; break;
    }
}

bool RewardedVideoInterface::playerCanGetVideo(const std::string&) {
    return Main_Root::me->check_RewardedVideo();
}

Reward RewardedVideoInterface::getPlacementPrize(const std::string&) const {
    // The placement makes no difference: each one offers, and expects from the server, a single
    // life.
    return {PremiumItems::ITEMID_LIFE, 1};
}

bool RewardedVideoInterface::showVideo(const std::string& placement, Completion<> onClosed) {
    // Both are cleared before onClosed runs, so it cannot read the result of an earlier video.
    videoCompleted = false;
    lastError_.reset();
    // Asked before onClosed, so nothing the callback does changes the answer. The callback runs
    // even when no video is available.
    const bool available = playerCanGetVideo(placement);
    onClosed();
    if (available)
        Main_Root::me->showRewardedVideoAd(Main_Root::REWARD_LIFE);
    return available;
}

void RewardedVideoInterface::getVideoReward(const std::string& placement,
                                            Completion<const Ref<msg::Prize>&> onComplete) {
    const auto onChecked = [this, placement, onComplete](bool online) {
        online ? sendVideoRewardMessage(placement, onComplete) : onComplete(nullptr);
    };
    GameRoot::Singleton->ensureNetAvailable(closure(onChecked), false, true);
}

void RewardedVideoInterface::sendVideoRewardMessage(const std::string& placement,
                                                    Completion<const Ref<msg::Prize>&> onComplete) {
    const auto request = make<msg::GetVideoReward>();
    request->setPlacement(placement);
    Console::info("Sending GetVideoReward for " + placement);
    const Reward expected = getPlacementPrize(placement);
    request->setRewardID(expected.item);
    request->setRewardQuantity(expected.quantity);
    Console::info(fmt::format("Expecting {} x{}", expected.item, expected.quantity));
    const auto onReply = [onComplete](const ErrorEvent* error, const MessageRef& message) {
        const auto reply = message.as<msg::GetVideoRewardReply>();
        if (error)
            Console::warning("ERROR on GetVideoReward: " + error->toString());
        // A reply counts only with both a prize and the player's new state; anything less answers
        // with null.
        if (error || !reply || !reply->hasPrize() || !reply->hasUpdatedPlayerInfo())
            return onComplete(nullptr);
        // The items are updated first, so that onComplete already finds the new totals.
        PlayerItems::updateFromPlayerInfo(reply->updatedPlayerInfo());
        Console::info(
            fmt::format("Got GetVideoReward of {} x{}", reply->prize()->itemId(), reply->prize()->quantity()));
        onComplete(reply->prize());
    };
    GameRoot::sendMessage(request, closure(onReply));
}

void RewardedVideoInterface::sendGetVideosAvailable() {
    const auto onReply = [](const ErrorEvent* error, const MessageRef& message) {
        // Without a reply nothing changes, not even the pending re-ask.
        const auto reply = message.as<msg::GetRewardVideosReply>();
        if (error || !reply)
            return Console::warning("Error getting Reward Video information from server: " +
                                    (error ? error->text : std::string()));
        instance().applyGetRewardVideosReply(reply);
    };
    GameRoot::sendMessage(make<msg::GetRewardVideos>(), closure(onReply));
}

void RewardedVideoInterface::applyGetRewardVideosReply(const Ref<msg::GetRewardVideosReply>& reply) {
    if (reply)
        videos = reply->videos();
    // A pending ask is dropped before a new one is set, so replies in quick succession leave one
    // timer at most.
    TimeMan::cancelCall(&sendGetVideosAvailable, true);
    // The times are in milliseconds and the delay in seconds: a next video 90000 ahead is asked
    // about after 90. A null reply or a time already past sets no timer.
    if (const double wait = reply ? reply->nextVideo() - Date::now().time : 0; wait > 0)
        TimeMan::callAfter(&sendGetVideosAvailable, wait / 1000, 1, true);
    if (TitleScreen::hasNotificationStrip() && TitleScreen::getNotificationStrip()->isFooterVisible())
        TitleScreen::getNotificationStrip()->updateRewardVideo();
}

} // namespace game_lib
