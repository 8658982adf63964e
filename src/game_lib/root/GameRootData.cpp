// The requests for settings, buffs, tournaments, gifts and the player's game data, and what their replies change.
#include "game_lib/root/GameRoot.h"

#include "game_lib/achievements/AchievementObjective.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/friends/FriendData.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/gameServices/LocalNotification.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/Platform.h"
#include "game_lib/seasons/Seasons.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/settings/StoredMessages.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/video/RewardedVideoInterface.h"
#include "runtime/core/Json.h"
#include "vux/messages/GameData.h"
#include "vux/messages/PerkRequests.h"
#include "vux/messages/Tournaments.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

using UserIDType = msg::UserID::UserIDType;

// The common way to ask for settings, whether for all of them or just for the server's time. The
// handler gets a null reply when the answer is of another type, so it has to test the reply as
// well as the error.
void requestSettings(Completion<const ErrorEvent*, const Ref<msg::GetGameSettingsReply>&> onReply) {
    const auto request = make<msg::GetGameSettings>();
    request->setPlatform(Platform::current->name);
    request->setVersion(CLIENT_BUILD);
    request->setLocale(GameSettings::Locale);
    const auto onAnswer = [onReply](const ErrorEvent* error, const MessageRef& reply) {
        onReply(error, reply.as<msg::GetGameSettingsReply>());
    };
    // The two flags turn off the error display and the retry: the handlers deal with a failure
    // themselves.
    GameRoot::sendMessage(request, closure(onAnswer), false, false);
}

// False when the reply has no time.
bool syncServerTime(const Ref<msg::GetGameSettingsReply>& reply) {
    // Covers a failed request too, whose reply is null.
    if (!reply || !reply->hasServerTime())
        return false;
    trace("Syncing with server time: " + Date{reply->serverTime()}.toString());
    GameRoot::ServerTime->syncTime(reply->serverTime());
    return true;
}

// A faulty text leaves the cached document in force.
void applySettingsText(const std::string& text) {
    try {
        const Value document = parseJson(text);
        // Both the parsing and this test come before the cache is written, so broken text, or
        // valid JSON such as a bare list, throws while the old document is still stored.
        if (!document.isRecord())
            throw Error("the document is no object");
        // The cache gets a deep copy and so shares nothing with the document that is read next.
        LocalStorage::setGameSettings(document.deepCopy());
        GameSettings::readFromJSON(document);
    } catch (const Error& error) {
        Console::error("Unable to parse game settings", error);
    }
}

// Empty premium items or objectives mean "no change": what is stored and in use stays. New ones go
// both to LocalStorage and to the class that uses them, which keeps the two in step.
void applyCatalogues(msg::GetGameSettingsReply& reply) {
    if (!reply.premiumItems().empty()) {
        LocalStorage::GameData.set("PremiumItems", storeMessages(reply.premiumItems()));
        PremiumItems::setPremiumItems(reply.premiumItems());
    }
    if (reply.hasStoreProducts())
        InAppPurchase::init(reply.storeProducts());
    // Buffs that did not come with the settings are asked for in a request of their own.
    if (reply.hasBuffs())
        GameRoot::onGetBuffData(reply.buffs()->buff());
    else
        GameRoot::loadBuffData();
    // Passed on without a test, unlike the lists around it, so an empty list of perks arrives as
    // well.
    PerkBuffManager::setActivePerks(reply.perks());
    if (!reply.achievementObjectives().empty()) {
        LocalStorage::GameData.set("AchievementObjectives", storeMessages(reply.achievementObjectives()));
        AchievementObjective::updateObjectives(reply.achievementObjectives());
    }
}

// Text such as {"events": [{"id": 7}]} sets up one event and logs its id. Without a list under
// "events" the known events stay. Exceptions end here, so that reloadTournamentData() still
// reaches its completion.
void applyTournamentEvents(const std::string& text) {
    try {
        const Value events = parseJson(text)["events"];
        if (!events.isList())
            return;
        TournamentEvent::init(events);
        for (const Value& event : events.items())
            Console::info(" Found event " + event["id"].toString());
    } catch (const std::exception& error) {
        Console::error("Unable to parse TournamentEvent Data: ", error);
    }
}

Ref<msg::UserID> makeUserID(int type, const std::string& id) {
    auto userId = make<msg::UserID>();
    userId->setUserIdType(type);
    userId->setUserId(id);
    return userId;
}

// An entry without a user ID, or for someone who is not in the friends list, is logged and
// skipped; the others still count. The list is saved once, after the loop, and the time noted is
// the server's, not the device's.
void applyFriendProgress(const std::vector<Ref<msg::PlayerProgress>>& progressList) {
    for (const auto& progress : progressList) {
        if (!progress->hasUserId())
            Console::error("player progress without user ID? " + progress->toString());
        else if (const auto friendData = FriendsList::getFriendByUserID(progress->userId()))
            friendData->updateProgress(progress);
        else
            Console::error("got levelsPlayed for unknown friend " + progress->userId()->userId());
    }
    FriendsList::save();
    FriendsList::TimeLastProgressUpdate = GameRoot::ServerTime->getCurrentDate();
}

void applyStoreAndInbox(msg::GetGameDataReply& reply) {
    if (reply.hasStoreProducts())
        InAppPurchase::init(reply.storeProducts());
    // The lists here are handed over even when empty, whereas applyCatalogues() skips empty
    // premium items. Only store products and segment data are tested for presence.
    PremiumItems::setPremiumItems(reply.premiumItems());
    PlayerItems::setGifts(reply.gifts());
    PlayerItems::setUnclaimedPrizes(reply.unclaimedPrizes());
    if (reply.hasSegmentData())
        PlayerItems::setSegmentData(reply.segmentData());
    NotificationStrip::setNotifications(reply.notifications());
}

} // namespace

void GameRoot::loadGameSettings(Completion<> onGotGameSettingsReply) {
    requestSettings(closure([=](const ErrorEvent* error, const Ref<msg::GetGameSettingsReply>& reply) {
        // Start-up waits for the completion, whatever the reply holds.
        guarded([&] {
            Singleton->onGetGameSettingsReply(error, reply);
            // Looked up after the settings have been applied, and also when the request failed,
            // since an event may be known already.
            if (const auto event = TournamentEvent::getCurrentEvent())
                event->initializeEvent();
        });
        // Outside the guarded block, so it is reached after a failed request or a fault in
        // applying the reply; runStartUpStep(0) hangs on it.
        onGotGameSettingsReply();
    }));
}

// Without a usable reply the method returns early. LastUpdate and RefreshClient then keep their
// values, so a refresh that was due is still due.
void GameRoot::onGetGameSettingsReply(const ErrorEvent* error, const Ref<msg::GetGameSettingsReply>& reply) {
    setNetAvailable(!error && reply);
    if (!NetAvailable) {
        // A reply of the wrong type brings no error object, so a general one is made for
        // onConnectionError().
        const ErrorEvent failure = error ? *error : ErrorEvent(ErrorEvent::ERROR);
        Console::info("onGetGameSettingsReply " + failure.toString());
        onConnectionError(failure);
        return;
    }
    // The result is not needed: a reply without a time leaves the clock as it was, and the rest is
    // still applied.
    syncServerTime(reply);
    if (reply->hasServerVersion()) {
        ServerVersion = reply->serverVersion();
        updateVersionText();
    }
    applySettingsText(reply->gameSettings());
    ConfigID = reply->configId();
    applyCatalogues(*reply);
    // Comes after the changes to the stored settings and catalogues above, so that it covers them
    // all.
    LocalStorage::update();
    LastUpdate = Date::now().time;
    RefreshClient = false;
}

// Called by applyCatalogues() when the settings hold no buffs. A failure or a reply without buffs
// changes nothing and is not shown.
void GameRoot::loadBuffData() {
    const auto request = make<msg::GetBuffData>();
    request->setVersion(CLIENT_BUILD);
    const auto onReply = [](const ErrorEvent*, const MessageRef& message) {
        if (const auto reply = message.as<msg::GetBuffDataReply>(); reply && reply->hasBuffs())
            onGetBuffData(reply->buffs()->buff());
    };
    sendMessage(request, onReply, false, false);
}

// Serves the settings reply as well as loadBuffData(), so both routes store the buffs and put them
// into force.
void GameRoot::onGetBuffData(const std::vector<Ref<msg::PerkBuff>>& buffs) {
    LocalStorage::GameData.set("Buffs", storeMessages(buffs));
    BuffDefHandler::setBuffs(buffs);
}

// The completion runs whatever the answer was, because afterTournamentDataLoaded() starts work
// that does not depend on tournaments. An empty event text leaves the events as they are.
void GameRoot::reloadTournamentData(Completion<> onComplete) {
    const auto request = make<msg::GetTournamentData>();
    request->setLimit(GameSettings::MaxEventDataStored);
    request->setVariant(GameSettings::SubTournamentSegment);
    request->setPlatform(Platform::current->name);
    const auto onReply = [onComplete](const ErrorEvent*, const MessageRef& message) {
        if (const auto reply = message.as<msg::GetTournamentDataReply>(); reply && !reply->eventJson().empty())
            applyTournamentEvents(reply->eventJson());
        // The current event may come from this reply or be one known from before; its reminder is
        // set in either case.
        if (const auto event = TournamentEvent::getCurrentEvent())
            LocalNotification::setTournamentEnding(event->world(), event);
        // Set after a failure too: it tells that the request was answered, not that there are
        // tournaments.
        Singleton->TournamentsAcquired = true;
        if (TitleScreen::hasNotificationStrip())
            TitleScreen::getNotificationStrip()->updateTournament();
        onComplete();
    };
    sendMessage(request, closure(onReply));
}

// This is the clock's ResyncTimeFunction. The result tells whether a request was sent, not whether
// the time is right; an answer without a time later makes the clock invalid.
bool GameRoot::resyncServerTime() {
    if (!NetAvailable)
        return false;
    requestSettings([](const ErrorEvent*, const Ref<msg::GetGameSettingsReply>& reply) {
        if (!syncServerTime(reply))
            ServerTime->invalidateTime();
    });
    return true;
}

// Unlike resyncServerTime(), this asks even when the network is thought to be down, leaves the
// clock alone if no time comes back, and calls onSynced in both cases.
void GameRoot::forceResyncServerTime(Completion<> onSynced) {
    requestSettings(closure([onSynced](const ErrorEvent*, const Ref<msg::GetGameSettingsReply>& reply) {
        syncServerTime(reply);
        onSynced();
    }));
}

// Asks only with a Rave ID, a server session and at least one friend. The player's Facebook ID is
// added when there is one, so that gifts sent to either identity are found.
void GameRoot::refreshGifts() {
    const auto raveId = RaveInterface::getRaveID();
    if (raveId && hasServerSession() && FriendsList::getNumFriends() > 0) {
        const auto request = make<msg::GetGiftRequests>();
        request->setVersion(CLIENT_BUILD);
        request->userId().push_back(makeUserID(UserIDType::RAVEID, *raveId));
        if (const auto self = FriendsList::getSelfData(); self && !self->FBUID.empty())
            request->userId().push_back(makeUserID(UserIDType::FACEBOOK, self->FBUID));
        sendMessage(request, [](const ErrorEvent* error, const MessageRef& message) {
            if (const auto reply = message.as<msg::GetGiftRequestsReply>(); reply && !error)
                PlayerItems::setGifts(reply->gifts());
        });
    }
    // Noted at once and even when no request went out, so it is the time of the last attempt, not
    // of the last gifts received.
    TimeLastGiftUpdate = ServerTime->getCurrentDate();
}

void GameRoot::getGameDataFromServer(Completion<> onGameDataCallback) {
    const auto request = make<msg::GetGameData>();
    request->setVersion(CLIENT_BUILD);
    request->setLocale(GameSettings::Locale);
    request->setItemsUsed(PlayerItems::getUsedPurchasedList());
    request->setPurchases(PlayerItems::getPurchases());
    request->setLivesEscrow(PlayerItems::getLivesEscrow());
    request->setCurrencyTestGroup(GameSettings::CurrencyTestGroup);
    const auto onReply = [this, onGameDataCallback](const ErrorEvent* error, const MessageRef& message) {
        if (error) {
            onConnectionError(*error);
        } else if (const auto reply = message.as<msg::GetGameDataReply>()) {
            // Emptied only when game data came back; after an error the escrow stays for the next
            // request. It is done before the reply is applied, so a fault there cannot cause the
            // same escrow to be sent twice.
            PlayerItems::clearEscrow();
            guarded([&] { onGetGameDataReply(*reply); });
        }
        // A callback takes the place of finishWaitingForGameData(), so a caller that passes one
        // must see to that step itself. One of the two runs after an error as well.
        if (onGameDataCallback)
            onGameDataCallback();
        else
            finishWaitingForGameData();
    };
    sendMessage(request, closure(this, onReply));
}

void GameRoot::onGetGameDataReply(msg::GetGameDataReply& reply) {
    setNetAvailable(true);
    // Read before the player's data are replaced, for the comparison further down.
    const int levelBefore = PlayerItems::getCurrentLevelID();
    // The game never sends its preferences, so a server without any must not wipe the card back and the seen bits.
    if (!reply.prefs().empty())
        Settings::initServerSettings(reply.prefs());
    // The backup has to be made before the server's values overwrite the player's data in the next
    // lines.
    LocalStorage::backupUserData();
    PlayerItems::updateFromPlayerInfo(reply.playerInfo());
    // A reply without progress sets an empty list and does not skip the call.
    PlayerItems::setLevelsPlayed(reply.hasPlayerProgress() ? reply.playerProgress()->levelsPlayed()
                                                           : std::vector<Ref<msg::LevelStats>>());
    // A fault in these must not keep local progress from being restored.
    guarded([&] {
        applyFriendProgress(reply.friendProgress());
        applyStoreAndInbox(reply);
    });
    // Must follow the setting of the server's levels, since it works on the progress as it stands
    // then.
    LocalStorage::updateProgress();
    if (reply.hasCustomStars())
        HudStarMeter::loadCustomStars(reply.customStars());
    // If the level was 12 and is now 15, the map is told of a change; if it is still 12, it gets
    // false.
    NewMapManager::update(PlayerItems::getCurrentLevelID() != levelBefore);

    // The reply has just shown that the network is there.
    reloadTournamentData(method(this, &GameRoot::afterTournamentDataLoaded));
    // Does not wait for the tournament data requested just above.
    Seasons::syncWithServer();
}

void GameRoot::afterTournamentDataLoaded() {
    // Tested when the answer arrives, not when the request was sent. If a level is being played by
    // then, the whole round below is left out, the upload of offline play included.
    if (isGameInProgress())
        return;
    TitleScreen::updateNotificationStrip();
    syncOfflinePlay();
    Achievements::init();
    Collections::init(&TitleScreen::onCollectionsUpdated);
    refreshGifts();
    FriendsList::refreshFriendProgress();
    EventUtils::sendSessionStartEvent();
    EventUtils::sendMailListEvent("inbox", "start");
    RewardedVideoInterface::instance().initializeForUser(RaveInterface::getRaveID());
}

} // namespace game_lib
