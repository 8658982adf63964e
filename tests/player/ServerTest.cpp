/*
 * Runs the game against a server in the same process and checks both what it sends and what it
 * does with the replies. Each test sets up replies by message type, once or for good, before the
 * game asks, then steps frames until the answer has been handled. The requests that the server
 * recorded and the static player and settings state are read afterwards. The shared fixture
 * answers the settings request that starting up makes; tests that need a session sign in through
 * loadAndSignIn, and the others stay without one.
 */
#include "game_lib/assets/Background.h"
#include "game_lib/assets/GameBackground.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/settings/Settings.h"
#include "rig/Game.h"
#include "rig/LoopbackServer.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Diagnostics.h"
#include "vux/messages/GameData.h"
#include "vux/messages/Play.h"
#include "vux/messages/Prizes.h"
#include "vux/messages/Session.h"
#include "zqf/TimeSync.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using rig::ServerResponse;

class WithServer : public testing::Test {
protected:
    WithServer() {
        // The handler returns the shared settings object when it is asked, so a test can still
        // change the object after this constructor, as long as it does so before loading.
        settings->setGameSettings("{}");
        server.always<msg::GetGameSettings>([this](auto&) { return ServerResponse::with(settings); });
        game.connectTo(server);
    }

    void loadAndSignIn() {
        game.load();
        // The reply is prepared before connecting. Loading comes first, as that is when the
        // settings are fetched without a session.
        server.once<msg::SignIn>(ServerResponse::signedIn(7, 8));
        game.root->Server->connect("id", 1, "key", "token", {});
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
    }

    static void queueGames(int count) {
        // One session object is appended again and again; each call adds an entry of its own to
        // the queue.
        const auto session = make<msg::GameSession>();
        session->setStart(make<msg::GameStart>());
        session->setEnd(make<msg::GameEnd>());
        for (int i = 0; i < count; ++i)
            OfflineGames::append(*session);
    }

    // The server is declared before the game, so it is destroyed after it and the game cannot
    // outlive its connection's other end.
    rig::LoopbackServer server;
    rig::Game game;
    Ref<msg::GetGameSettingsReply> settings = make<msg::GetGameSettingsReply>();
};

TEST_F(WithServer, TheSettingsReplyIsAppliedAndCached) {
    settings->setGameSettings(R"({"CardPoints": 150})");
    settings->setServerVersion("9.1");
    settings->setServerTime(2e12);
    settings->premiumItems().push_back(make<msg::PremiumItem>());
    settings->premiumItems()[0]->setItemId(1006);
    game.load();
    EXPECT_EQ(GameSettings::CardPoints, 150);
    EXPECT_TRUE(LocalStorage::gameSettings().has("CardPoints"));
    EXPECT_TRUE(PremiumItems::getItem(1006));
    // The clock runs on while the game loads, so the server's time is compared with some room.
    EXPECT_NEAR(GameRoot::ServerTime->currentTime(), 2e12, 20000);
    EXPECT_EQ(game.find("VersionText").as<TextField>()->text(), "1.1.5 / 9.1");
}

// The text is no JSON, as when an error page comes back. The failure is logged, but the game still
// counts as online.
TEST_F(WithServer, AFaultySettingsTextDoesNotStopStartUp) {
    settings->setGameSettings("<html>");
    game.expectError("Unable to parse game settings");
    game.load();
    EXPECT_TRUE(GameRoot::netAvailable());
}

TEST_F(WithServer, WithoutASessionOnlyErrorReportsGoOutAndThoseAreLimited) {
    game.load();
    std::string failure;
    // The callback must not run inside the call. It does run later although no request for the
    // player reaches the server, so a caller without a session is not left waiting.
    PlayerItems::refresh(closure([&] { failure = "answered"; }));
    EXPECT_EQ(failure, "");
    game.allowError("fault");
    // The text is 5 + 1495 = 1500 characters, and reports are cut at that length. The number added
    // at the end is lost, so the 20 reports become one text and go out once. Of the two short ones
    // after them, only the first is still within the limit.
    const std::string longText = "fault" + std::string(1495, '.');
    for (int report = 0; report < 20; ++report)
        game.root->reportError(longText + std::to_string(report));
    game.root->reportError("fault 21");
    game.root->reportError("fault 22");
    game.wait(1);
    EXPECT_EQ(failure, "answered");
    EXPECT_TRUE(server.messages<msg::GetPlayerInfo>().empty());
    const auto reports = server.messages<msg::ErrorReport>();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]->error(), longText);
    EXPECT_EQ(reports[1]->error(), "fault 21");
}

TEST_F(WithServer, AChosenDefaultBackgroundTakesTheMapWhateverTheLevel) {
    settings->setGameSettings(R"({"DefaultBackground": 3})");
    game.savePlayer(4);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil(&NewMapManager::mapShowing));
    // Makes sure that the world has a background, or the comparison could hold between two nulls.
    // Level 5's own background must differ, or the setting would prove nothing.
    ASSERT_TRUE(MapWorlds::getWorldByID(3)->background);
    EXPECT_EQ(Background::Game, MapWorlds::getWorldByID(3)->background);
    EXPECT_NE(Background::Game, MapWorlds::getLevelByID(5)->background());
}

TEST_F(WithServer, GameDataReplacesThePlayerButNotUnsentPreferences) {
    loadAndSignIn();
    // The tutorial mark and the 2 lives in escrow exist only on the device at this point. The
    // request has to carry the escrow, and the reply, which says nothing of the mark, must not
    // wipe it out.
    Settings::setSeen(Settings::TUTORIAL_STORE);
    PlayerItems::addEscrowLives(2);
    const auto reply = make<msg::GetGameDataReply>();
    reply->setPlayerInfo(make<msg::PlayerInfo>());
    reply->playerInfo()->setCoins(900);
    reply->playerInfo()->setLives(4);
    reply->setSpinWheel(make<msg::SpinWheel>());
    reply->setFreeSpinWheel(make<msg::SpinWheel>());
    server.once<msg::GetGameData>(ServerResponse::with(reply));
    bool done = false;
    game.root->getGameDataFromServer(closure([&] { done = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return done; }));
    EXPECT_EQ(server.messages<msg::GetGameData>()[0]->livesEscrow(), 2);
    EXPECT_EQ(PlayerItems::getTokens(), 900);
    // The server's number is taken as it is: 4, without the 2 escrow lives being added on top.
    EXPECT_EQ(PlayerItems::getLives(), 4);
    EXPECT_TRUE(Settings::hasSeen(Settings::TUTORIAL_STORE));
}

TEST_F(WithServer, OfflineGamesGoInBatchesAndStayWhenTheServerNeverTookThem) {
    loadAndSignIn();
    game.allowError("");
    queueGames(120);
    const auto upload = [&] {
        game.root->syncOfflinePlay();
        game.wait(2);
        return OfflineGames::count();
    };
    // Batches hold 50 games. The first is refused as cheating, which is still an answer, so it
    // leaves the queue: 120 - 50 = 70. The second reply breaks off, so its games stay and the
    // upload stops after two messages.
    server.once<msg::SyncOfflinePlay>(ServerResponse::error(msg::ErrorReply::ErrorCode::CHEAT));
    server.once<msg::SyncOfflinePlay>(ServerResponse::cutHalfWay());
    EXPECT_EQ(upload(), 70);
    EXPECT_EQ(server.messages<msg::SyncOfflinePlay>().size(), 2u);

    // A lost session makes the game sign in again, so that has to be answered as well. Nothing was
    // accepted, and the count stays at 70.
    server.always<msg::SignIn>([](auto&) { return ServerResponse::signedIn(7, 8); });
    server.always<msg::SyncOfflinePlay>(
        [](auto&) { return ServerResponse::error(msg::ErrorReply::ErrorCode::INVALID_SESSION); });
    EXPECT_EQ(upload(), 70);

    // Now everything is taken, 50 and then the remaining 20, which is the size of the last
    // message.
    server.always<msg::SyncOfflinePlay>([](auto&) { return ServerResponse::with(nullptr); });
    EXPECT_EQ(upload(), 0);
    EXPECT_EQ(server.messages<msg::SyncOfflinePlay>().back()->offlineGames().size(), 20u);
}

TEST_F(WithServer, AnAnsweredUploadTakesOnlyTheGamesItCarried) {
    loadAndSignIn();
    for (int level = 1; level <= 60; ++level) {
        const auto session = make<msg::GameSession>();
        session->setStart(make<msg::GameStart>());
        session->start()->setLevelId(level);
        session->setEnd(make<msg::GameEnd>());
        OfflineGames::append(*session);
    }
    // The second game's own end reply takes it from the queue while the first batch is under way.
    const Value answeredAlone = OfflineGames::first(2)[1];
    // Level 2 leaves the queue while the first batch, levels 1 to 50, is being answered. The
    // handler runs for the second batch too, when that entry is already gone.
    server.always<msg::SyncOfflinePlay>([&](auto&) {
        OfflineGames::remove(answeredAlone);
        return ServerResponse::with(nullptr);
    });
    game.root->syncOfflinePlay();
    ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::SyncOfflinePlay>().size() == 2; }, 5));
    // The games have to be removed by what was sent, not by number. Dropping 50 from the front of
    // the remaining 59 would lose level 51, and the second batch would start at 52 with 9 games.
    const auto second = server.messages<msg::SyncOfflinePlay>()[1]->offlineGames();
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second.front()->start()->levelId(), 51);
    ASSERT_TRUE(game.waitUntil([] { return OfflineGames::count() == 0; }, 5));
}

TEST_F(WithServer, AClaimedPrizeIsRealisedOnceAndLeavesTheList) {
    using Type = msg::Prize::PrizeType;
    constexpr int INSTANT_BUFF = 10117;
    loadAndSignIn();
    const auto unclaimed = [](int reason, int id) {
        auto prize = make<msg::ClaimPrize>();
        prize->setReason(reason);
        prize->setId(id);
        return prize;
    };
    // Two entries share the id 40 under different reasons. Claiming one must remove both and leave
    // the entry with id 41, whose reason 1 is what hasUnclaimedRatePrize looks for.
    PlayerItems::setUnclaimedPrizes({unclaimed(2, 40), unclaimed(1, 41), unclaimed(3, 40)});
    const auto reply = make<msg::ClaimPrizeReply>();
    // One prize of each kind is in a single reply. An item id of 0 goes with the kinds that are no
    // items.
    const struct {
        int type, quantity, itemId;
    } prizes[] = {{Type::COINS, 30, 0},  {Type::LIVES, 2, 0},           {Type::STAR, 3, 0},
                  {Type::ITEM, 2, 1009}, {Type::ITEM, 1, INSTANT_BUFF}, {Type::TEES, 5, 0}};
    for (const auto& each : prizes) {
        reply->prize().push_back(make<msg::Prize>());
        reply->prize().back()->setType(each.type);
        reply->prize().back()->setQuantity(each.quantity);
        reply->prize().back()->setItemId(each.itemId);
    }
    server.once<msg::ClaimPrize>(ServerResponse::with(reply));
    // The listener is added before the claim, since the event is sent while the reply is handled.
    Value announced;
    GameRoot::Singleton->addEventListener(PlayerItemsEvent::RewardClaimedEvent,
                                          closure([&](PlayerItemsEvent& event) { announced = event.Data; }));
    // Taken before the claim, so that the checks measure what was added and do not depend on the
    // starting amounts.
    const int coins = PlayerItems::getTokens();
    const int lives = PlayerItems::getLives();
    std::optional<bool> answered;
    // Clearing the last answer first keeps an earlier claim from ending the wait. The result says
    // whether an answer came at all; whether it carried a reply is left in answered.
    const auto claim = [&](int reason, int id) {
        answered.reset();
        PlayerItems::claimPrize(reason, id,
                                closure([&](const Ref<msg::ClaimPrizeReply>& got) { answered = bool(got); }));
        return game.waitUntil([&] { return answered.has_value(); });
    };

    ASSERT_TRUE(claim(2, 40));
    EXPECT_TRUE(*answered);
    const auto request = server.messages<msg::ClaimPrize>().at(0);
    EXPECT_EQ(request->version(), 71693);
    EXPECT_EQ(PlayerItems::getTokens(), coins + 30);
    EXPECT_EQ(PlayerItems::getLives(), lives + 2);
    EXPECT_EQ(PlayerItems::getBonusStars(), 3);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(1009), 2);
    // The instant buff must not end up in the inventory, unlike the 2 of item 1009. The 5 tees are
    // not credited either.
    EXPECT_EQ(PlayerItems::getInventoryItemCount(INSTANT_BUFF), 0);
    EXPECT_EQ(PlayerItems::getTees(), 0);
    EXPECT_EQ(announced["ID"].toInt(), 40);
    EXPECT_EQ(announced["Reason"].toInt(), 2);
    ASSERT_EQ(PlayerItems::getUnclaimedPrizes().size(), 1u) << "every prize of that id goes";
    EXPECT_TRUE(PlayerItems::hasUnclaimedRatePrize());

    game.allowError("");
    // A refused claim still calls back, with a null reply. The prize stays on the list for another
    // try, and the coins stay at the amount after the first claim.
    server.once<msg::ClaimPrize>(ServerResponse::error(msg::ErrorReply::ErrorCode::INVALID_DATA));
    ASSERT_TRUE(claim(1, 41));
    EXPECT_FALSE(*answered);
    EXPECT_TRUE(PlayerItems::hasUnclaimedRatePrize());
    EXPECT_EQ(PlayerItems::getTokens(), coins + 30);
}

} // namespace
} // namespace game_lib
