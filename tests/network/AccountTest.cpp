/*
 * Runs logins, server traffic and social features in a booted game whose outside partners are
 * scripted: a web page whose address the test changes, a sign-in service, a loopback server with
 * prepared replies and a social bridge with chosen users. A test prepares the replies, starts the
 * action, lets game time run until its effect shows, and then reads both the game's state and the
 * messages the server received. Replies must be in place before the login or request that needs
 * them, because one login sets off several requests.
 */
#include "game_lib/achievements/AchievementNotification.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/login/ZQIDInterface.h"
#include "game_lib/login/ZQIDLoginForm.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/seasons/Season.h"
#include "game_lib/seasons/Seasons.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/NewLoadingSpinner.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "rig/LoopbackServer.h"
#include "rig/Services.h"
#include "rig/SignInService.h"
#include "rig/SocialBridge.h"
#include "runtime/core/Json.h"
#include "runtime/services/WebView.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/storage/SecretStore.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Diagnostics.h"
#include "vux/messages/GameData.h"
#include "vux/messages/Gifts.h"
#include "vux/messages/Inbox.h"
#include "vux/messages/Play.h"
#include "vux/messages/Seasons.h"
#include "vux/messages/Session.h"
#include "vux/messages/Tournaments.h"
#include "zqf/TimeSync.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace game_lib {
namespace {

using rig::ServerResponse;

constexpr int LEVELS_WON = 5;
// Differs from the 100 saved with the player, so a balance of 900 shows that the server's data was
// taken over.
constexpr int SERVER_COINS = 900;
const std::string LOGIN_SITE = "https://login.example";
// The e-mail is percent-encoded here and is expected decoded in the secret store.
const std::string SUCCESS = "/done?success=true&username=ann&email=ann%40example.org&token=s3cret";

Ref<msg::PlayerInfo> playerInfo(int lives = 4) {
    const auto info = make<msg::PlayerInfo>();
    info->setCoins(SERVER_COINS);
    info->setLives(lives);
    info->setCurrentLevel(LEVELS_WON + 1);
    return info;
}

// A page that loads nothing. It is known through a weak static reference, set on load and cleared
// on dispose, so a test can tell whether the login page is open without keeping it alive.
class ScriptedPage : public WebView {
public:
    static inline Weak<ScriptedPage> shown;

    void load(const std::string&) override { shown = this; }
    void dispose() override { shown.reset(); }
};

class ScriptedBrowser : public WebViewKit {
public:
    Ref<WebView> create(const Rectangle&, const WebViewOptions&) override { return make<ScriptedPage>(); }
};

// Has to run before a login is started. The host must equal the one in LOGIN_SITE, or the success
// address would be ignored.
void offerLoginPage() {
    WebViewKit::provider = make<ScriptedBrowser>();
    ZQIDInterface::SignInHost = "login.example";
}

// Plays the part of the page moving to another address. A page must be open, as the reference is
// used unchecked.
void navigate(const std::string& address) {
    ScriptedPage::shown->onLocationChange(address);
}

class MakerLogin : public testing::Test {
protected:
    MakerLogin() {
        game.savePlayer(LEVELS_WON, 100);
        game.bootIntoGame();
        game.wait(2);
        offerLoginPage();
    }

    rig::Game game;
    std::vector<bool> outcomes;
    // Appends instead of overwriting, so the tests see how often a login reported its end as well
    // as how it ended.
    Completion<bool> note = closure([this](bool success) { outcomes.push_back(success); });
};

TEST_F(MakerLogin, OnlyATokenFromTheLoginSiteSignsIn) {
    ASSERT_TRUE(ZQIDInterface::startZQIDLoginWebview(note));
    // While the page is open, a second login is refused.
    EXPECT_FALSE(ZQIDInterface::startZQIDLogin(note));
    // Addresses that resemble the login site: another host, plain http, the host as the beginning
    // of a longer one, as the user part before an @, inside a path, and no site at all. They are
    // ignored, and the page stays open for the next.
    for (const std::string site :
         {"https://evil.example", "http://login.example", "https://login.example.evil.example",
          "https://login.example@evil.example", "https://evil.example/https://login.example", ""})
        navigate(site + SUCCESS);
    EXPECT_TRUE(outcomes.empty());
    // On the right site these do end the login, with false: no success parameter, a "no", an empty
    // token and a broken percent escape. The page closes each time and has to be opened again,
    // which also leaves one open for the success below.
    for (const char* failure : {"/success", "/?success=no&token=t", "/?success=true&token=", "/?success=%"}) {
        navigate(LOGIN_SITE + failure);
        ASSERT_TRUE(ZQIDInterface::startZQIDLoginWebview(note)) << failure;
    }
    EXPECT_THAT(outcomes, testing::ElementsAre(false, false, false, false));
    EXPECT_FALSE(ZQIDInterface::isAuthed());

    navigate(LOGIN_SITE + SUCCESS);
    EXPECT_TRUE(outcomes.back());
    EXPECT_EQ(SecretStore::get("zqidEmail"), "ann@example.org");

    // This second address has no e-mail. The store's write error must be logged and the store left
    // empty, so nothing of the first account remains in it, while the new token still holds in
    // memory.
    game.expectError("error writing to encrypted local store");
    ZQIDInterface::startZQIDLoginWebview();
    navigate(LOGIN_SITE + "/?success=true&username=bob&token=other");
    EXPECT_EQ(ZQIDInterface::AccessToken, "other");
    EXPECT_TRUE(SecretStore::memory->empty());
}

TEST_F(MakerLogin, CancellingThePageForgetsTheAccountButCancellingTheFormDoesNot) {
    ZQIDInterface::AccessToken = "earlier";
    // Port 1 of the own machine stands for a service that cannot be reached, so the form's request
    // fails and it shows "Error".
    ZQIDInterface::SignInHost = "127.0.0.1:1";
    ZQIDInterface::startZQIDLogin(note);
    // Collected while the form is open; their texts are read again on every check.
    const auto fields = game.findAll<TextField>();
    const auto shows = [&](const char* text) {
        return std::any_of(fields.begin(), fields.end(), [&](const auto& field) { return field->text() == text; });
    };
    game.tap(game.design(400, 260));
    EXPECT_TRUE(game.waitUntil([&] { return shows("Error"); }));
    // The request is logged by its path, but its query, which holds the password, must not be.
    EXPECT_TRUE(game.logged("/tovrik/signin/post"));
    EXPECT_FALSE(game.logged("pass="));
    game.screenshot("login-form");
    // Cancels the form. The earlier token survives this, whereas cancelling the page further down
    // clears it.
    game.tap(game.design(620, 260));
    EXPECT_FALSE(game.find<ZQIDLoginForm>());
    EXPECT_TRUE(ZQIDInterface::isAuthed());

    ZQIDInterface::startZQIDLoginWebview(note);
    game.screenshot("login-page");
    game.tap(game.design(512, 730));
    EXPECT_FALSE(ScriptedPage::shown);
    EXPECT_FALSE(ZQIDInterface::isAuthed());
    EXPECT_THAT(outcomes, testing::ElementsAre(false, false));
}

TEST_F(MakerLogin, TheFormSignsInOnTheServicesReplyAndSendsTheFieldsUnchanged) {
    rig::SignInService service;
    // The first reply has a token but a success of 0 and must be refused. The second wraps its
    // JSON in markup and says "yes", and must be accepted.
    service.replies = {R"({"success": 0, "usertoken": "t"})",
                       R"(<p>{"success": "yes", "username": "ann", "useremail": "ann@example.org",
                           "usertoken": "t0ken"}</p>)"};
    ZQIDInterface::SignInHost = service.host();
    ASSERT_TRUE(ZQIDInterface::startZQIDLogin(note));
    std::vector<Ref<TextField>> inputs;
    for (const auto& field : game.findAll<TextField>())
        if (field->type == TextFieldType::Input)
            inputs.push_back(field);
    ASSERT_EQ(inputs.size(), 2u);
    // The order in which the fields are found is not relied on: the upper one is the e-mail.
    const auto email = inputs[0]->y() < inputs[1]->y() ? inputs[0] : inputs[1];
    const auto password = email == inputs[0] ? inputs[1] : inputs[0];
    // Both values contain characters that have a meaning in a query. Unless they are encoded, the
    // & would begin a new parameter.
    email->setText("a&b=c?d@example.org");
    password->setText("p&ss w=rd");
    const auto logIn = game.design(400, 260);

    game.tap(logIn);
    // A refusal keeps the form open for another try: the e-mail field shows the error, the
    // password is emptied and no outcome is reported yet.
    ASSERT_TRUE(game.waitUntil([&] { return email->text() == "Error"; }));
    EXPECT_EQ(password->text(), "");
    EXPECT_TRUE(outcomes.empty());
    EXPECT_THAT(service.queries().at(0), testing::StartsWith("action=login&persistent=yes&email_login=a%26b%3Dc%3Fd"
                                                             "%40example.org&pass=p%26ss%20w%3Drd"));

    game.tap(logIn);
    ASSERT_TRUE(game.waitUntil([&] { return !outcomes.empty(); }));
    EXPECT_THAT(outcomes, testing::ElementsAre(true));
    EXPECT_FALSE(game.find<ZQIDLoginForm>());
    EXPECT_EQ(ZQIDInterface::UserName, "ann");
    EXPECT_EQ(ZQIDInterface::Email, "ann@example.org");
    EXPECT_EQ(SecretStore::get("zqidAccessToken"), "t0ken");
    EXPECT_EQ(service.queries().size(), 2u);
    EXPECT_FALSE(game.logged("t0ken"));
    EXPECT_FALSE(game.logged("pass="));
}

TEST_F(MakerLogin, TheResetKeepsCoinsThatWereNotYetSaved) {
    // Changes the balance in memory alone. The login resets the player's state, and these 25 must
    // not be lost in it.
    PlayerItems::FeverBucks += 25;
    const int coins = PlayerItems::getTokens();
    LoginHelper::startGenericLogin();
    navigate(LOGIN_SITE + SUCCESS);
    game.wait(1);
    EXPECT_EQ(LoginHelper::getLoginName(), "ann");
    EXPECT_EQ(PlayerItems::getTokens(), coins);
}

// Nothing in the game offers the settings' account controls, but they work: the e-mail control opens the maker's
// login, and its end renames the player's own record, replaces the panel and takes the spinner away.
TEST_F(MakerLogin, TheSettingsEmailControlLogsInAndRefreshesThePlayersRecord) {
    const auto settings = make<SettingsDialog>();
    settings->show();
    game.wait(1);
    settings->onClickEmail();
    ASSERT_TRUE(game.waitUntil([] { return bool(ScriptedPage::shown); }));
    navigate(LOGIN_SITE + SUCCESS);
    // The spinner's disappearance is the sign that the refresh is complete, so the player's record
    // is read after it.
    ASSERT_TRUE(game.waitUntil([this] { return !game.find<NewLoadingSpinner>(); }));
    EXPECT_TRUE(LoginHelper::isLoggedIn());
    EXPECT_EQ(FriendsList::getSelfData()->Name, "ann");
    EXPECT_EQ(SettingsDialog::instance(), settings);

    // Signed in with the maker's account, the profile control changes nothing, and the panel takes the next one:
    // the e-mail control of a player without a social account opens the login again.
    settings->onClickProfile();
    settings->onClickEmail();
    EXPECT_TRUE(game.waitUntil([] { return bool(ScriptedPage::shown); }));
    EXPECT_TRUE(LoginHelper::isLoggedIn());
}

// With the platform's services scripted, so that the analytics events can be read.
class ReportedLogins : public testing::Test {
protected:
    ReportedLogins() {
        game.savePlayer(LEVELS_WON, 100);
        game.bootIntoGame();
        game.wait(2);
        offerLoginPage();
    }

    std::vector<std::string> loginEvents() const {
        std::vector<std::string> events;
        for (const std::string& call : services.calls)
            if (call.starts_with("logCustomEvent login"))
                events.push_back(call);
        return events;
    }

    // Declared before the game so that the scripted services are in place when the game is built
    // and booted.
    rig::Services services;
    rig::Game game;
};

TEST_F(ReportedLogins, EveryButtonOpensTheMakersPageAndOnlyASuccessIsReported) {
    int completions = 0;
    const auto count = closure([&completions] { ++completions; });
    // Both buttons lead to the same page. A failure still calls the completion, so the caller is
    // not left waiting, but it sends no login event.
    for (const auto start : {&LoginHelper::startFacebookLogin, &LoginHelper::startGoogleLogin}) {
        start(count);
        ASSERT_TRUE(game.waitUntil([] { return bool(ScriptedPage::shown); }));
        navigate(LOGIN_SITE + "/?success=false");
        EXPECT_FALSE(ScriptedPage::shown);
    }
    EXPECT_EQ(completions, 2);
    EXPECT_THAT(loginEvents(), testing::IsEmpty());

    LoginHelper::startGenericLogin(count);
    ASSERT_TRUE(game.waitUntil([] { return bool(ScriptedPage::shown); }));
    navigate(LOGIN_SITE + SUCCESS);
    ASSERT_TRUE(game.waitUntil([&completions] { return completions == 3; }));
    EXPECT_TRUE(LoginHelper::isLoggedIn());
    EXPECT_THAT(loginEvents(), testing::ElementsAre(testing::StartsWith("logCustomEvent login social social_login")));
    EXPECT_THAT(loginEvents().at(0), testing::HasSubstr("channel,rararuvu"));
}

class Online : public testing::Test {
protected:
    Online() {
        const auto settings = make<msg::GetGameSettingsReply>();
        settings->setGameSettings("{}");
        // Captures the reply by value, because the handler is called long after this constructor
        // has returned.
        server.always<msg::GetGameSettings>([=](auto&) { return ServerResponse::with(settings); });
        // The 7 is the session id that later requests are expected to carry.
        server.always<msg::SignIn>([](auto&) { return ServerResponse::signedIn(7, 8); });
        server.always<msg::GetGameData>([](auto&) { return ServerResponse::with(gameData()); });
        game.savePlayer(LEVELS_WON, 100);
        game.connectTo(server);
        game.bootIntoGame();
        game.wait(2);
    }

    static Ref<msg::GetGameDataReply> gameData() {
        const auto reply = make<msg::GetGameDataReply>();
        reply->setPlayerInfo(playerInfo());
        // A server that is behind the device would be overruled by the local save.
        reply->setPlayerProgress(make<msg::PlayerProgress>());
        // As many levels as the device has won, so the two sides agree on the progress.
        for (int level = 1; level <= LEVELS_WON; ++level) {
            const auto stats = make<msg::LevelStats>();
            stats->setLevelId(level);
            stats->setStars(1);
            reply->playerProgress()->levelsPlayed().push_back(stats);
        }
        reply->setSpinWheel(make<msg::SpinWheel>());
        reply->setFreeSpinWheel(make<msg::SpinWheel>());
        return reply;
    }

    void complete(void (*flow)(Completion<>)) {
        // Shared with the callback, which may still be called after a wait that gave up and left
        // this function.
        const auto done = std::make_shared<bool>();
        flow(closure([done] { *done = true; }));
        ASSERT_TRUE(game.waitUntil([&] { return *done; }));
    }

    // The user and the contacts are set before the login starts, since the login asks the bridge
    // for them. The extra second lets the requests that follow a sign-in go out.
    void logInSocially() {
        social = rig::SocialBridge::install();
        social->nextUser = Value::record({{"raveId", "r1"}, {"displayName", "Ann"}, {"googlePlusId", "g1"}});
        social->contacts.push(Value::record({{"raveId", "r2"}, {"displayName", "Bob"}}));
        complete(&LoginHelper::startGoogleLogin);
        game.wait(1);
    }

    // 256 games wait to be uploaded, and the third batch to arrive is cut half-way.
    void queueOfflineGames() {
        for (int i = 0; i < 256; ++i) {
            const auto session = make<msg::GameSession>();
            // Serves as the game's identity in the upload check, so the timestamps must be
            // distinct.
            session->setTimestamp(i);
            session->setStart(make<msg::GameStart>());
            session->setEnd(make<msg::GameEnd>());
            OfflineGames::append(*session);
        }
        server.always<msg::SyncOfflinePlay>([this](msg::SyncOfflinePlay& batch) {
            // Counts every batch that arrives, the cut one included, but games are noted as
            // uploaded just when the reply is whole. The games of the cut batch therefore have to
            // come again.
            if (++batches == 3)
                return ServerResponse::cutHalfWay();
            for (const auto& each : batch.offlineGames())
                uploaded.insert(each->timestamp());
            const auto reply = make<msg::SyncOfflinePlayReply>();
            reply->setPlayerInfo(playerInfo());
            return ServerResponse::with(reply);
        });
        game.allowError("ioError");
        game.expectError("error sync'ing offline play");
    }

    // After a sign-in: the upload stopped at the cut, and the next one takes the rest.
    void finishTheUpload() {
        ASSERT_TRUE(game.waitUntil([this] { return batches == 3; }));
        game.wait(1);
        // The two answered batches took 100 of the 256 games. The cut batch is still among the
        // 156, as games leave the queue after a good reply and not when they are sent.
        EXPECT_EQ(OfflineGames::count(), 156);
        game.root->syncOfflinePlay();
        ASSERT_TRUE(game.waitUntil([] { return OfflineGames::count() == 0; }));
        // A set of timestamps, so 256 entries mean that no game was left out, even if one was sent
        // twice.
        EXPECT_EQ(uploaded.size(), 256u);
        EXPECT_EQ(PlayerItems::getTokens(), SERVER_COINS);
    }

    void playALevel() {
        constexpr int EARNED = 40;
        constexpr int LEVEL = 2;
        const auto ended = make<msg::GameEndReply>();
        ended->setPlayerInfo(playerInfo());
        // The reply raises the balance from 900 to 940, so the final check shows that the coins
        // come from the server's answer to the ended game.
        ended->playerInfo()->setCoins(SERVER_COINS + EARNED);
        server.always<msg::GameStart>([](auto&) { return ServerResponse::with(make<msg::GameStartReply>()); });
        server.always<msg::GameEnd>([=](auto&) { return ServerResponse::with(ended); });
        // Counted beforehand, so the check holds whatever was played earlier in the same test.
        const size_t startsBefore = server.messages<msg::GameStart>().size();
        const size_t endsBefore = server.messages<msg::GameEnd>().size();

        game.startLevel(LEVEL);
        playToTheEnd();
        ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::GameEnd>().size() > endsBefore; }));
        game.wait(2);
        const auto starts = server.messages<msg::GameStart>();
        ASSERT_EQ(starts.size(), startsBefore + 1);
        EXPECT_EQ(starts.back()->levelId(), LEVEL);
        const auto ends = server.messages<msg::GameEnd>();
        ASSERT_EQ(ends.size(), endsBefore + 1);
        EXPECT_EQ(ends.back()->levelId(), LEVEL);
        // The start and the end of a level must travel under the session of the sign-in, not as
        // requests without one.
        for (const rig::ServerRequest& request : server.requests()) {
            if (request.message.as<msg::GameStart>() || request.message.as<msg::GameEnd>()) {
                EXPECT_EQ(request.sessionId, 7u);
            }
        }
        // A game reported to the server must not be kept for the offline upload as well, or it
        // would be counted twice.
        EXPECT_EQ(OfflineGames::count(), 0);
        EXPECT_EQ(PlayerItems::getTokens(), SERVER_COINS + EARNED);
    }

    void pushAnAchievementInTheBackground() {
        const auto achievement = make<msg::Achievement>();
        achievement->setId(3);
        achievement->setObjective(1);
        // Progress 6 passes the target 5 but not 10, so one tier is reached and the last seen
        // notification becomes 1.
        achievement->setProgress(6);
        achievement->tierTargets() = {5, 10};
        server.once<msg::GetNetCheck>(ServerResponse::with(make<msg::GetNetCheckReply>(), {{1, achievement}}));
        game.minimise();
        GameRoot::sendMessage(make<msg::GetNetCheck>(), [] {}); // pushes come only with a reply that is awaited
        ASSERT_TRUE(game.waitUntil(&Achievements::hasAchievements));
        // The achievement has been stored, but its tier is not marked as seen while the game is in
        // the background. That happens after the restore, together with the banner.
        EXPECT_EQ(Achievements::achievements.at(0)->lastSeenNotification(), 0);
        game.wait(1);
        EXPECT_FALSE(game.find<AchievementNotification>()) << "no banner drops in the background";
        game.restore();
        EXPECT_TRUE(game.waitUntil([] { return Achievements::achievements.at(0)->lastSeenNotification() == 1; }));
        EXPECT_TRUE(game.waitUntil([&] { return bool(game.find<AchievementNotification>()); }, 3));
        game.wait(0.8);
        game.screenshot("pushed_trophy_banner");
    }

    void askForAndGiveALife() {
        const auto bob = FriendsList::getFriendByRaveID("r2");
        const auto asked = make<msg::RequestGiftReply>();
        asked->setGift(make<msg::Gift>());
        asked->gift()->setGiftId(12);
        asked->gift()->setPlayerFrom(bob->Userid);
        server.once<msg::RequestGift>(ServerResponse::with(asked));
        int answers = 0;
        PlayerItems::NumGiftRequestsLeft = 3;
        // The player's own record is among those asked. It gets an answer without a request, which
        // is why there are two answers but one message, and the requests left go from 3 to 2.
        FriendsList::requestLifeFromFriends({FriendsList::getSelfData(), bob}, true, closure([&] { ++answers; }));
        ASSERT_TRUE(game.waitUntil([&] { return answers == 2; }));
        EXPECT_EQ(server.messages<msg::RequestGift>().size(), 1u);
        EXPECT_EQ(PlayerItems::NumGiftRequestsLeft, 2);
        EXPECT_FALSE(bob->canRequestLifeFrom());

        const auto accepted = make<msg::AcceptGiftReply>();
        // One life more than the 4 of the other replies, so the new count can be told from the
        // old.
        accepted->setPlayerInfo(playerInfo(5));
        server.once<msg::AcceptGift>(ServerResponse::with(accepted));
        server.always<msg::SendGift>([](auto&) { return ServerResponse::with(make<msg::SendGiftReply>()); });
        FriendsList::acceptGift(12);
        FriendsList::sendLifeToFriend(bob);
        // The second gift to the same friend has no effect: one gift is recorded as sent, and no
        // more can be sent to this friend.
        FriendsList::sendLifeToFriend(bob);
        game.wait(1);
        EXPECT_EQ(PlayerItems::getGift(12)->state(), msg::Gift::GiftState::ACCEPTED);
        EXPECT_EQ(PlayerItems::getLives(), 5);
        EXPECT_EQ(PlayerItems::getGiftsSentFromMe().size(), 1u);
        EXPECT_FALSE(bob->canSendLife());
    }

    // The server offers one event whose tournament 71 is under way; the first answer is cut half-way.
    void offerATournament() {
        // The clock counts milliseconds and the event counts seconds. A start one minute ago and
        // an end an hour after it put the tournament under way for the whole test.
        const double start = Date::now().time / 1000 - 60;
        const Value event = parseJson(R"({"id": 7, "world_id": 1000005, "min_levelid": 3, "ticket_cap": 5,
                                          "ticket_cost": 1, "ticket_time": 600, "progressive": 100, "prizes": [],
                                          "mode_thresholds": [1, 2, 3], "strings": {"en": {}}})");
        event.set("tournaments", Value::list({Value::record({{"id", 71}, {"start", start}, {"end", start + 3600}})}));
        const auto data = make<msg::GetTournamentDataReply>();
        data->setEventJson(toJson(Value::record({{"events", Value::list({event})}})));
        // The single reply is used up first; requests after it get the full data.
        server.once<msg::GetTournamentData>(ServerResponse::cutHalfWay());
        server.always<msg::GetTournamentData>([=](auto&) { return ServerResponse::with(data); });
        game.allowError("ioError");
        // The event's levels bring no mission texts of their own.
        game.allowError("missing string: MISSION_");
    }

    bool reloadTournaments() {
        bool done = false;
        GameRoot::reloadTournamentData(closure([&done] { done = true; }));
        return game.waitUntil([&] { return done; });
    }

    // Plays the level by taps; one that runs out of cards ends when the player gives up, and is reported all the same.
    void playToTheEnd() {
        const rig::Bot::Outcome outcome = rig::Bot(game).playLevel();
        ASSERT_NE(outcome, rig::Bot::Outcome::Stuck);
        if (outcome != rig::Bot::Outcome::OutOfCards)
            return;
        ASSERT_TRUE(game.waitUntil([&] { return game.find<LevelFailUpsell_v2>() || game.find<LevelFailScreen2>(); }));
        game.wait(1);
        // The offer to continue may come before the fail screen. Going back declines it and leads
        // to that screen, where the level is given up.
        if (game.find<LevelFailUpsell_v2>())
            game.back();
        game.waitFor<LevelFailScreen2>();
        game.wait(3);
        game.tap("inst_abandonButton");
    }

    void playTheTournament() {
        server.always<msg::GameStart>([](auto&) { return ServerResponse::with(make<msg::GameStartReply>()); });
        server.always<msg::GameEnd>([](auto&) { return ServerResponse::with(make<msg::GameEndReply>()); });
        const auto scores = make<msg::GetTournamentScoresReply>();
        server.always<msg::GetTournamentScores>([=](auto&) { return ServerResponse::with(scores); });
        const size_t endsBefore = server.messages<msg::GameEnd>().size();
        // The event has to be initialised before its first level can be started.
        TournamentEvent::getCurrentEvent()->initializeEvent();
        game.startLevel(TournamentEvent::FIRST_LEVEL_ID);
        playToTheEnd();
        ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::GameEnd>().size() > endsBefore; }));
        EXPECT_EQ(server.messages<msg::GameStart>().back()->levelId(), TournamentEvent::FIRST_LEVEL_ID);
        EXPECT_EQ(server.messages<msg::GameEnd>().back()->levelId(), TournamentEvent::FIRST_LEVEL_ID);

        Ref<msg::GetTournamentScoresReply> board;
        TournamentEvent::getTournamentScores(
            71, closure([&](const Ref<msg::GetTournamentScoresReply>& reply) { board = reply; }));
        ASSERT_TRUE(game.waitUntil([&] { return bool(board); }));
        EXPECT_EQ(server.messages<msg::GetTournamentScores>().back()->tournamentId(), 71);
    }

    // Twice a request meets an expired session: the first sign-in again reuses the token, the second, half an
    // hour on, fetches a new one. Each time the request is sent again.
    void expireTheSessionTwice() {
        // The bridge would now hand out a new token, so the key of the next sign-in shows whether
        // the old one was reused or a new one fetched.
        social->token = "token-2";
        const size_t asked = server.messages<msg::GetPlayerInfo>().size();
        // Queues one expired-session error for the next request, sends it, and returns the key of
        // the newest sign-in. The wait covers the refusal, the new sign-in and the repeated
        // request.
        const auto tokenAfterExpiry = [&] {
            server.once<msg::GetPlayerInfo>(ServerResponse::error(msg::ErrorReply::ErrorCode::INVALID_SESSION));
            GameRoot::sendMessage(make<msg::GetPlayerInfo>());
            game.wait(4);
            return server.messages<msg::SignIn>().back()->authKey();
        };
        game.allowError("ErrorReply");
        EXPECT_EQ(tokenAfterExpiry(), "token-1");
        // Moves the game's idea of server time forward by 31 minutes, just past the half hour
        // after which a token counts as old.
        GameRoot::ServerTime->syncTime(GameRoot::ServerTime->currentTime() + 31 * 60 * 1000);
        EXPECT_EQ(tokenAfterExpiry(), "token-2");
        // Two requests, each sent once before and once after its new sign-in, make four.
        EXPECT_EQ(server.messages<msg::GetPlayerInfo>().size(), asked + 4);
        EXPECT_FALSE(game.logged("token-"));
    }

    // Declared before the game, so the server exists when the game connects and is still there
    // while the game is taken down.
    rig::LoopbackServer server;
    rig::Game game;
    Ref<rig::SocialBridge> social;
    std::set<double> uploaded;
    int batches = 0;
};

TEST_F(Online, OneJourneyOverLoopback) {
    // Queued before the login, because the sign-in is what starts the upload.
    queueOfflineGames();
    offerATournament();
    logInSocially();
    const auto signIn = server.messages<msg::SignIn>().at(0);
    EXPECT_EQ(signIn->fbuid(), "r1");
    EXPECT_FALSE(server.messages<msg::GetGameSettings>().empty());
    EXPECT_FALSE(server.messages<msg::GetGameData>().empty());
    // A failed ASSERT leaves just the helper it stands in. The wrapper reports that and lets the
    // later stages of the journey run.
    EXPECT_NO_FATAL_FAILURE(finishTheUpload());
    // The first tournament request is answered by half a reply, so a second reload makes sure that
    // the event has arrived.
    ASSERT_TRUE(reloadTournaments());
    ASSERT_TRUE(reloadTournaments());
    EXPECT_EQ(TournamentEvent::getCurrentTournamentID(), 71);
    // Its level is the journey's level: started, played and ended on the server.
    EXPECT_NO_FATAL_FAILURE(playTheTournament());
    EXPECT_NO_FATAL_FAILURE(pushAnAchievementInTheBackground());
    EXPECT_NO_FATAL_FAILURE(askForAndGiveALife());
    EXPECT_NO_FATAL_FAILURE(expireTheSessionTwice());
}

TEST_F(Online, AMakerLoginSignsInFetchesTheGameDataAndUploadsEveryOfflineGame) {
    queueOfflineGames();
    const auto notification = make<msg::Notification>();
    notification->setId(31);
    notification->setType(100);
    notification->setMessageData("{}");

    offerLoginPage();
    // Opens the login through the game's own address scheme rather than by calling the login code.
    game.invoke("tamblo://rave/login");
    ASSERT_TRUE(game.waitUntil([] { return bool(ScriptedPage::shown); }));
    navigate(LOGIN_SITE + SUCCESS);
    ASSERT_TRUE(game.waitUntil([this] { return batches == 3; }));
    const auto signIn = server.messages<msg::SignIn>().at(0);
    EXPECT_EQ(signIn->method(), msg::SignIn::SignInMethod::ZQID);
    // The token from the page's address becomes the key of the server sign-in, and must not show
    // up in the log.
    EXPECT_EQ(signIn->authKey(), "s3cret");
    EXPECT_EQ(server.requests().back().sessionId, 7u);
    EXPECT_EQ(server.messages<msg::GetGameData>().size(), 1u);
    finishTheUpload();
    EXPECT_FALSE(game.logged("s3cret"));

    server.once<msg::GetNetCheck>(ServerResponse::with(make<msg::GetNetCheckReply>(), {{31, notification}}));
    std::optional<bool> online;
    // Nothing listens at this address, yet the answer is yes: with a session the check goes to the
    // game server as a message. The notification attached to that reply is delivered too.
    PuzzleServerConnection::checkOnline("http://127.0.0.1:1/", closure([&](bool answer) { online = answer; }));
    ASSERT_TRUE(game.waitUntil([&] { return online.has_value(); }));
    EXPECT_TRUE(*online);
    EXPECT_EQ(NotificationStrip::getNotifications().size(), 1u);
}

TEST_F(Online, AnExpiredSocialSessionRenewsOnlyAnOldToken) {
    logInSocially();
    EXPECT_EQ(server.messages<msg::SignIn>().at(0)->fbuid(), "r1");
    EXPECT_EQ(PlayerItems::getTokens(), SERVER_COINS);
    expireTheSessionTwice();
}

TEST_F(Online, AnAchievementPushedInTheBackgroundDropsItsBannerOnResume) {
    logInSocially();
    pushAnAchievementInTheBackground();
}

TEST_F(Online, ALifeIsAskedForAcceptedAndGivenBack) {
    logInSocially();
    askForAndGiveALife();
}

TEST_F(Online, ALevelStartsAndEndsOnTheServer) {
    logInSocially();
    playALevel();
}

TEST_F(Online, ATournamentArrivesWithoutASessionAndIsPlayedOnTheServer) {
    offerATournament();
    // A failure still ends the reload, and the strip is refreshed with no event.
    ASSERT_TRUE(reloadTournaments());
    EXPECT_FALSE(TournamentEvent::hasTournament());
    ASSERT_TRUE(reloadTournaments());
    EXPECT_EQ(TournamentEvent::getCurrentTournamentID(), 71);
    // Session 0 marks a request sent before any sign-in; tournaments are available without one.
    EXPECT_EQ(server.requests().back().sessionId, 0u);
    logInSocially();
    playTheTournament();
}

TEST_F(Online, ASilentServiceEndsASignInOnceAfterTwentySeconds) {
    social = rig::SocialBridge::install();
    social->silent = true;
    std::vector<std::string> errors;
    game.root->Server->connectWithRave(closure([&](const ErrorEvent* error) { errors.push_back(error->type); }));
    // Just short of the twenty seconds nothing may be reported; two seconds later the timeout must
    // have been.
    game.wait(19);
    EXPECT_TRUE(errors.empty());
    game.wait(2);
    // The late answer to the first call, named by its method and number. It comes after the
    // timeout and must not report a second result.
    social->onContextStatusEvent("getAccessToken1", "{}");
    game.wait(1);
    EXPECT_THAT(errors, testing::ElementsAre("Time out waiting for Server"));
    EXPECT_TRUE(GameRoot::hasServerSession());
}

TEST_F(Online, TheServicesLoginEventSignsInToTheServerOnlyWithoutASession) {
    social = rig::SocialBridge::install();
    ASSERT_FALSE(GameRoot::hasServerSession());
    social->onContextStatusEvent("loginStatus", R"({"loggedIn": false, "error": ""})");
    game.wait(1);
    EXPECT_TRUE(server.messages<msg::SignIn>().empty());
    // The first event signs in. The second finds a session and sends nothing, which leaves one
    // sign-in in total.
    for (int event = 0; event < 2; ++event) {
        social->onContextStatusEvent("loginStatus", R"({"loggedIn": true})");
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
        game.wait(1);
    }
    EXPECT_EQ(server.messages<msg::SignIn>().size(), 1u);
    EXPECT_EQ(server.messages<msg::SignIn>().at(0)->fbuid(), "guest");
}

TEST_F(Online, AFailedLoginShowsADialogAndChangesNothing) {
    social = rig::SocialBridge::install();
    // The quoted part is what the player gets to read, with the bracketed code removed; the space
    // before the bracket stays, hence the trailing blank in the expected text.
    social->loginError = "Error 5 \"Account locked (code 5)\"";
    game.expectError("Error connecting to Facebook");
    complete(&LoginHelper::startFacebookLogin);
    EXPECT_EQ(game.waitFor<SimpleTextDialogBase>()->body(), "Account locked ");
    // Without a quoted part, each way of logging in has its own text.
    social->loginError = "refused (code 2)";
    complete(&LoginHelper::startGoogleLogin);
    // The dialog of the first failure may still be showing, so this waits for the expected text
    // and not for just any dialog.
    EXPECT_TRUE(game.waitUntil([this] {
        const auto shown = game.find<SimpleTextDialogBase>();
        return shown && shown->body() == "Error Connecting to Google";
    }));
    EXPECT_FALSE(LoginHelper::isLoggedIn());
    EXPECT_TRUE(server.messages<msg::SignIn>().empty());
}

TEST_F(Online, SigningOutOnTheAccountScreenEndsTheSession) {
    logInSocially();
    ASSERT_TRUE(GameRoot::hasServerSession());
    // With no user left at the bridge, closing the account screen amounts to a sign-out. The
    // session, the friends and the server's coins must all go with it.
    social->nextUser = nullptr;
    complete(&LoginHelper::showAccountSettings);
    EXPECT_FALSE(LoginHelper::isLoggedIn());
    EXPECT_FALSE(GameRoot::hasServerSession());
    EXPECT_FALSE(FriendsList::getFriendByRaveID("r2"));
    EXPECT_NE(PlayerItems::getTokens(), SERVER_COINS);
}

TEST_F(Online, AProgressRequestNamesAtMostTwoHundredFriendsAndOnlyTheFirstAsksForAll) {
    server.always<msg::GetFriendProgress>(
        [](auto&) { return ServerResponse::with(make<msg::GetFriendProgressReply>()); });
    logInSocially();
    const Value contacts = Value::list();
    for (int i = 0; i < 250; ++i)
        contacts.push(Value::record({{"raveId", fmt::format("f{}", i)}, {"displayName", fmt::format("F{}", i)}}));
    // Gives the list 250 friends, more than one request may name. The refresh that follows names
    // 200 of them and sets the flag for all; the next one has the flag off.
    FriendsList::initFriends(contacts);
    // The login may already have sent such requests, so the two under test are found by their
    // position after this count.
    const size_t before = server.messages<msg::GetFriendProgress>().size();
    FriendsList::refreshFriendProgress();
    FriendsList::refreshFriendProgress();
    ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::GetFriendProgress>().size() == before + 2; }));
    const auto sent = server.messages<msg::GetFriendProgress>();
    EXPECT_EQ(sent[before]->friendUserId().size(), 200u);
    EXPECT_TRUE(sent[before]->all());
    EXPECT_FALSE(sent[before + 1]->all());
}

Ref<msg::UserID> raveUser(const std::string& id) {
    const auto user = make<msg::UserID>();
    user->setUserIdType(msg::UserID::UserIDType::RAVEID);
    user->setUserId(id);
    return user;
}

Ref<msg::GetGiftRequestsReply> giftList(int giftId, double requestedAgo) {
    const auto gift = make<msg::Gift>();
    gift->setGiftId(giftId);
    gift->setPlayerFrom(raveUser("r1"));
    gift->setPlayerTo(raveUser("r2"));
    gift->setQuantity(1);
    gift->setType(msg::Gift::GiftType::LIVES);
    gift->setState(msg::Gift::GiftState::REQUESTED);
    gift->setExpiresIn(3600e3);
    // The time is sent as an offset from now, so a request made a minute ago is -60000 ms. The
    // client turns it into a point in its own server time.
    gift->setTimeRequested(-requestedAgo);
    const auto reply = make<msg::GetGiftRequestsReply>();
    reply->gifts().push_back(gift);
    return reply;
}

TEST_F(Online, SocialRepliesAndPushesReachTheirPlaces) {
    constexpr int BOBS_LEVELS = 8;
    const auto progress = make<msg::GetFriendProgressReply>();
    const auto bobs = progress->friendProgress().emplace_back(make<msg::PlayerProgress>());
    bobs->setUserId(raveUser("r2"));
    for (int level = 1; level <= BOBS_LEVELS; ++level) {
        const auto stats = make<msg::LevelStats>();
        stats->setLevelId(level);
        stats->setStars(3);
        bobs->levelsPlayed().push_back(stats);
    }
    server.always<msg::GetFriendProgress>([=](auto&) { return ServerResponse::with(progress); });
    // The two lists are handed out in order: the first answers the request made by the login, the
    // second the later refresh.
    server.once<msg::GetGiftRequests>(ServerResponse::with(giftList(51, 60e3)));
    server.once<msg::GetGiftRequests>(ServerResponse::with(giftList(52, 0)));
    const auto season = make<msg::GetCurrentSeasonDataReply>();
    season->setSeason(make<msg::SeasonData>());
    season->season()->setSeasonID(3);
    server.always<msg::GetCurrentSeasonData>([=](auto&) { return ServerResponse::with(season); });
    int giftUpdates = 0;
    const auto countGifts = closure([&] { ++giftUpdates; });
    game.root->addEventListener(PlayerItems::GiftsUpdatedEvent, countGifts);
    // The friend's progress has three stars a level. The player's own sum is compared before and
    // after, to show that it was not stored under the wrong person.
    const auto ownStars = [] {
        int sum = 0;
        for (int level = 1; level <= LEVELS_WON; ++level)
            sum += PlayerItems::getLevelStars(level);
        return sum;
    };
    const int starsBefore = ownStars();

    logInSocially();
    ASSERT_TRUE(game.waitUntil([] { return bool(PlayerItems::getGift(51)); }));
    // One minute before the present server time, with five seconds allowed for the time that
    // passed since the reply.
    EXPECT_NEAR(PlayerItems::getGift(51)->timeRequested(), GameRoot::ServerTime->currentTime() - 60e3, 5e3);
    EXPECT_GE(giftUpdates, 1);
    const int updatesBefore = giftUpdates;
    game.root->refreshGifts();
    ASSERT_TRUE(game.waitUntil([] { return bool(PlayerItems::getGift(52)); }));
    // A new list replaces the old one instead of adding to it, and is announced by exactly one
    // event.
    EXPECT_FALSE(PlayerItems::getGift(51));
    EXPECT_EQ(giftUpdates, updatesBefore + 1);

    const auto bob = FriendsList::getFriendByRaveID("r2");
    ASSERT_TRUE(game.waitUntil([&] { return bob->HasProgress; }));
    EXPECT_EQ(bob->getCurrentLevel(), BOBS_LEVELS + 1);
    EXPECT_EQ(ownStars(), starsBefore);
    // What a restart reads back: the stores are closed and opened again.
    LocalStorage::update();
    LocalStore::closeDatabase();
    // The local storage is opened again before the friends are read from it.
    LocalStorage::init();
    FriendsList::init();
    ASSERT_TRUE(FriendsList::getFriendByRaveID("r2"));
    EXPECT_EQ(FriendsList::getFriendByRaveID("r2")->getCurrentLevel(), BOBS_LEVELS + 1);
    ASSERT_TRUE(Seasons::getCurrentSeason());
    EXPECT_EQ(Seasons::getCurrentSeason()->GetID(), 3);

    const auto pushed = [](const char* data) {
        const auto message = make<msg::Notification>();
        message->setId(40);
        message->setType(100);
        message->setMessageData(data);
        return message;
    };
    // Two notifications with the same id, one after the other. Each reply is awaited, so the
    // second surely arrives last; it must replace the first, leaving one entry with the newer
    // data.
    for (const char* data : {R"({"n": 1})", R"({"n": 2})"}) {
        server.once<msg::GetNetCheck>(ServerResponse::with(make<msg::GetNetCheckReply>(), {{40, pushed(data)}}));
        bool answered = false;
        GameRoot::sendMessage(make<msg::GetNetCheck>(), closure([&answered] { answered = true; }));
        ASSERT_TRUE(game.waitUntil([&] { return answered; }));
    }
    int withThatId = 0;
    for (const auto& entry : NotificationStrip::getNotifications())
        withThatId += entry->id() == 40 ? 1 : 0;
    EXPECT_EQ(withThatId, 1);
    EXPECT_EQ(NotificationStrip::getNotifications().back()->messageData(), R"({"n": 2})");
}

TEST(SocialBridge, ACallThatTimesOutIsAnsweredOnce) {
    rig::Device device;
    const auto bridge = make<rig::SocialBridge>();
    bridge->silent = true;
    std::vector<Value::List> answers;
    const auto note = closure([&](const Value::List& answer) { answers.push_back(answer); });
    // The list with "kept" is returned in front of the response, so a caller can recognise its
    // call. The last argument is the limit in seconds, and the wait of 2.1 goes just beyond it.
    bridge->contextInvokeWaitResponse("A", {"x"}, note, {"kept"}, 2);
    EXPECT_EQ(bridge->calls.at(0), (Value::List{"A", "x", "A1"}));
    device.wait(2.1);
    // The call has already been answered by the timeout, so this response must be dropped.
    bridge->onContextStatusEvent("A1", "late");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (Value::List{"kept", R"({"error" : "timeout waiting for response" })"}));
}

TEST(SocialBridge, NumbersEveryCallAndTheShippedOneIsOneSilentInstance) {
    rig::Device device;
    const auto bridge = make<rig::SocialBridge>();
    bridge->silent = true;
    // One counter serves all methods, so the second call of A is A3 and not A2. That keeps a
    // response apart from those of other calls to the same method.
    for (const char* method : {"A", "B", "A"})
        bridge->contextInvokeWaitResponse(method, {}, closure([](const Value::List&) {}));
    std::vector<std::string> ids;
    for (const Value::List& call : bridge->calls)
        ids.push_back(call.back().toString());
    EXPECT_THAT(ids, testing::ElementsAre("A1", "B2", "A3"));

    std::vector<Ref<zerovararivov::RaveBase>> answers;
    const auto note = closure([&answers](const Ref<zerovararivov::RaveBase>& shipped) { answers.push_back(shipped); });
    // Both calls are answered at once and with the same object, although it reports no support and
    // has no user. Callers can thus go on without a social service.
    zerovararivov::Rave::init(note, Value::record());
    zerovararivov::Rave::init(note, Value::record());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_FALSE(zerovararivov::Rave::isSupported());
    EXPECT_TRUE(answers[0]->getCurrentUser().isNil());
}

} // namespace
} // namespace game_lib
