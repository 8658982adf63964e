// The full refreshes, and the upload of games that were finished offline.
#include "game_lib/root/GameRoot.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/ui/RefreshingData.h"
#include "vux/messages/Play.h"
#include "vux/messages/Session.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double FRIENDS_TIMEOUT = 10;
constexpr double DOWNLOAD_TIMEOUT = 60;
constexpr size_t MAX_GAMES_PER_UPLOAD = 50;

// One request for the social friends, which answers once: with the list, or with null when that is late.
class FriendsRequest : public Object {
public:
    explicit FriendsRequest(Completion<const Value&> onGotFriends) : onGotFriends(std::move(onGotFriends)) {
        TimeMan::callAfter(method(this, &FriendsRequest::onTimeOut), FRIENDS_TIMEOUT);
        RaveInterface::getGameFriends(method(this, &FriendsRequest::onList));
    }

private:
    void onTimeOut() {
        Console::error("timed out waiting for friends");
        timedOut = true;
        onGotFriends.finish(nullptr);
    }

    void onList(const Value& friends) {
        TimeMan::cancelCall(method(this, &FriendsRequest::onTimeOut));
        if (timedOut)
            FriendsList::initFriends(friends);
        else
            onGotFriends.finish(friends);
    }

    Completion<const Value&> onGotFriends;
    bool timedOut = false;
};

void logRefresh(bool netAvailable) {
    Console::info(fmt::format("Refresh net available: {}", netAvailable));
}

void showRefreshedMap(const Completion<>& onComplete) {
    RefreshingData::clear();
    onComplete();
    NewMapManager::update();
}

// Whether the games may never have reached the server's books.
bool wasNotTaken(const ErrorEvent& error) {
    return error.type == ErrorEvent::IO_ERROR || error.type == ErrorEvent::SECURITY_ERROR ||
           (error.type == NetError::SERVER_ERROR && error.errorID == msg::ErrorReply::ErrorCode::INVALID_SESSION);
}

} // namespace

void GameRoot::refreshFriends(Completion<const Value&> onGotFriends) {
    Console::info("refreshFriends");
    if (LoginHelper::isLoggedInWithRave())
        make<FriendsRequest>(std::move(onGotFriends));
    else
        onGotFriends(Value::list());
}

void GameRoot::updateFriends() {
    refreshFriends([](const Value& friends) {
        const auto isNew = [](const Value& contact) {
            return !FriendsList::getFriendByRaveID(contact["raveId"].toString());
        };
        if (std::none_of(friends.items().begin(), friends.items().end(), isNew))
            return;
        FriendsList::initFriends(friends);
        FriendsList::refreshFriendProgress();
    });
}

void GameRoot::refreshPlayerData(bool showError, Completion<> onDone) {
    const auto onSignedIn = closure(this, [this, onDone](bool signedIn) {
        if (signedIn)
            getGameDataFromServer(onDone);
        else
            onDone();
    });
    refreshFriends(closure(this, [this, showError, onSignedIn](const Value& friends) {
        Console::info("Refresh friends: " + (friends.isList() ? std::to_string(friends.size()) : "null"));
        if (friends.isList())
            FriendsList::initFriends(friends);
        ensureSignedIn(onSignedIn, showError);
    }));
}

void GameRoot::forceLoadContent(Completion<> onLoadComplete) {
    const Completion<> finish = closure([onLoadComplete] {
        GameAssets::callAfterDownloadComplete(closure([onLoadComplete] { showRefreshedMap(onLoadComplete); }),
                                              DOWNLOAD_TIMEOUT, true);
    });
    const auto onNetChecked = [this, finish](bool available) {
        logRefresh(available);
        if (available)
            loadGameSettings(closure(this, [this, finish] { refreshPlayerData(false, finish); }));
        else
            finish();
    };
    RefreshingData::show();
    ensureNetAvailable(closure(this, onNetChecked), true, true);
}

void GameRoot::refreshAfterSleep(bool background, bool showErrorIfUnableToConnect, Completion<> onRefreshComplete) {
    const Completion<> conclude = closure(this, [this, background, onRefreshComplete] {
        if (background)
            onRefreshComplete();
        else
            showRefreshedMap(onRefreshComplete);
        goTitleScreen();
    });
    const Completion<> finish =
        background ? conclude : closure([conclude] { GameAssets::callAfterDownloadComplete(conclude); });
    const auto onNetChecked = [this, showErrorIfUnableToConnect, finish](bool available) {
        logRefresh(available);
        if (available) {
            loadGameSettings();
            refreshPlayerData(showErrorIfUnableToConnect, finish);
        } else {
            finish();
        }
    };
    if (!background)
        RefreshingData::show();
    ensureNetAvailable(closure(this, onNetChecked), showErrorIfUnableToConnect);
}

void GameRoot::syncOfflinePlay() {
    if (!hasServerSession() || SyncOfflinePlaySent)
        return;
    LocalStorage::fixGameData();
    auto games = OfflineGames::all();
    if (games.empty())
        return;
    games.resize(std::min(games.size(), MAX_GAMES_PER_UPLOAD));

    const auto request = make<msg::SyncOfflinePlay>();
    request->setVersion(CLIENT_BUILD);
    request->setOfflineGames(games);
    SyncOfflinePlaySent = true;
    // The batch is known by its entries: a game that its own end reply takes from the queue meanwhile must not
    // make the answer take a game that was never sent.
    auto uploaded = OfflineGames::first(static_cast<int>(games.size()));
    sendMessage(request, closure(this, [this, uploaded](const ErrorEvent* error, const MessageRef& reply) {
                    onSyncOfflinePlayReply(error, reply.as<msg::SyncOfflinePlayReply>(), uploaded);
                }));
}

void GameRoot::onSyncOfflinePlayReply(const ErrorEvent* error, const Ref<msg::SyncOfflinePlayReply>& reply,
                                      const std::vector<Value>& uploaded) {
    SyncOfflinePlaySent = false;
    if (error && wasNotTaken(*error)) {
        Console::error("error sync'ing offline play");
        return;
    }
    for (const Value& entry : uploaded)
        OfflineGames::remove(entry);
    LocalStorage::update();
    syncOfflinePlay();
    if (!reply)
        return;
    if (reply->newTokens() > 0)
        PlayerItems::deltaTokens = reply->newTokens();
    else
        PlayerItems::updateFromPlayerInfo(reply->playerInfo());
    if (reply->hasPlayerProgress())
        PlayerItems::setLevelsPlayed(reply->playerProgress()->levelsPlayed());
    NewMapManager::update();
}

} // namespace game_lib
