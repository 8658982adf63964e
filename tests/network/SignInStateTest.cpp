/*
 * Checks who the player is taken to be under two sign-in services, the maker's account and the
 * social one, and how friends are fetched and counted. The tests set the services' static state or
 * put a social bridge in place, then read the result through LoginHelper, RaveInterface and
 * FriendsList. Continuations append to local lists, so the order and number of answers can be
 * checked as well as their content. Stored values and bridges have to be in place before the init
 * or fetch that reads them.
 */
#include "game_lib/friends/FriendsList.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/login/ZQIDInterface.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "rig/Game.h"
#include "rig/Services.h"
#include "rig/SocialBridge.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SecretStore.h"
#include "vux/messages/Player.h"
#include "zqf/console/Console.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

// Who the player is comes from both sign-in services at the moment of asking; nothing is remembered.
TEST(SignInState, FollowsBothServicesAndNamesThePlayer) {
    rig::Game game({.language = "ja-JP"});
    game.savePlayer(8);
    game.bootIntoGame();

    EXPECT_FALSE(LoginHelper::isLoggedIn());
    EXPECT_FALSE(LoginHelper::isRaveGuest());
    // With no account and no tag the name falls back to the word for "you" in the chosen language.
    EXPECT_EQ(LoginHelper::getLoginName(), "あなた");
    EXPECT_EQ(PlayerItems::getCurrentLevelID(), 9);
    // The login is offered only above the threshold: level 9 passes a threshold of 8 but not one
    // of 9. It goes back to 8 afterwards, so that the later check while signed in does not depend
    // on the level.
    GameSettings::ShowLoginLevelThreshold = 8;
    EXPECT_TRUE(LoginHelper::shouldShowLogin());
    GameSettings::ShowLoginLevelThreshold = 9;
    EXPECT_FALSE(LoginHelper::shouldShowLogin());
    GameSettings::ShowLoginLevelThreshold = 8;

    GameSettings::TambloTagTutorialLevel = 1;
    const auto info = make<msg::PlayerInfo>();
    info->setTambloTag("Kit");
    PlayerItems::updateFromPlayerInfo(info);
    EXPECT_EQ(LoginHelper::getLoginName(), "Kit");

    // An empty token is still a token.
    ZQIDInterface::AccessToken = "";
    // The name is the part of the address before the "@". If nothing stands before it, or there is
    // no "@", the whole text is kept, and a missing address gives an empty name. The tag "Kit" set
    // above gives way to the account even then.
    const std::pair<std::optional<std::string>, std::string> names[] = {
        {"ann@example.org", "ann"}, {"@example.org", "@example.org"}, {"plain", "plain"}, {std::nullopt, ""}};
    for (const auto& [email, name] : names) {
        ZQIDInterface::Email = email;
        EXPECT_TRUE(LoginHelper::isLoggedIn());
        EXPECT_EQ(LoginHelper::getLoginName(), name) << email.value_or("none");
    }
    EXPECT_FALSE(LoginHelper::shouldShowLogin());
    EXPECT_FALSE(LoginHelper::getPictureURL());

    // A social guest is signed in only through the maker's account. The test of a social account shows in the log.
    std::vector<std::string> logged;
    // The rig's own observer is kept and called for every line, so its log goes on. It is put back
    // later because the replacement refers to a local list.
    const auto rigObserver = Console::Observer;
    Console::Observer = closure([&logged, rigObserver](LogLevel level, const std::string& line) {
        logged.push_back(line);
        rigObserver(level, line);
    });
    const auto social = rig::SocialBridge::install();
    EXPECT_TRUE(LoginHelper::isRaveGuest());
    EXPECT_TRUE(LoginHelper::isLoggedIn());
    // With the maker's token gone only the social guest is left, and a guest alone does not count
    // as logged in.
    ZQIDInterface::AccessToken.reset();
    EXPECT_TRUE(LoginHelper::isRaveGuest());
    EXPECT_FALSE(LoginHelper::isLoggedIn());
    EXPECT_THAT(logged, testing::Contains("isLoggedInWithRave: true, guest: true"));
    Console::Observer = rigObserver;

    // A linked account is no guest, whatever its flag says, and a nameless one is "YOU" in every language.
    social->user = Value::record({{"raveId", "r1"}, {"isGuest", true}, {"facebookId", "f1"}, {"pictureURL", "p"}});
    // Fetches the profile anew, so that the checks below see the record just set.
    RaveInterface::getUserProfile();
    EXPECT_TRUE(LoginHelper::isLoggedInWithRave());
    EXPECT_FALSE(LoginHelper::isRaveGuest());
    EXPECT_EQ(LoginHelper::getLoginName(), "YOU");
    EXPECT_EQ(LoginHelper::getPictureURL(), "p");
}

TEST(SocialSignIn, WithoutTheServiceEveryAnswerComesAtOnce) {
    rig::Device device;
    using Text = const std::string&;
    std::vector<std::string> answers;
    const auto noteList = closure([&answers](const Value& list) { answers.push_back(toJson(list)); });
    // Writes an outcome as one text, such as "false Login not supported".
    const auto noteOutcome =
        closure([&answers](bool success, Text error) { answers.push_back(fmt::format("{} {}", success, error)); });
    RaveInterface::getGameFriends(noteList);
    RaveInterface::getFacebookFriends(noteList);
    RaveInterface::getUsers({"", ""}, noteList);
    RaveInterface::getUser(
        "r1", closure([&answers](const Value& user, Text id) { answers.push_back(toJson(user) + " " + id); }));
    RaveInterface::getAuthToken(closure(
        [&answers](const std::optional<std::string>& token) { answers.push_back(token.value_or("no token")); }));
    RaveInterface::showLoginScreen(noteOutcome);
    RaveInterface::connectToGooglePlus(noteOutcome);
    RaveInterface::loginWithGoogle(noteOutcome);
    // Nothing waits before this check, so each of the eight answers must have come during its own
    // call, in the order of the calls. A failed user lookup still hands back the id it was asked
    // for.
    EXPECT_THAT(answers, testing::ElementsAre("[]", "[]", "{}", "null r1", "no token", "false Login not supported",
                                              "false connect not supported", "false Login not supported"));
    EXPECT_EQ(toJson(RaveInterface::getCachedGameFriends()), "[]");
    EXPECT_FALSE(RaveInterface::getRaveID());
    // Without a user the adapter answers "guest" and "not logged in" at the same time, so one
    // cannot be derived from the other.
    EXPECT_TRUE(RaveInterface::isGuest());
    EXPECT_FALSE(RaveInterface::isLoggedIn());
    EXPECT_FALSE(RaveInterface::isInitialized());

    // Only the Facebook login starts the service first; the one this platform has never answers.
    RaveInterface::loginWithFacebook(noteOutcome);
    EXPECT_TRUE(RaveInterface::isInitialized());
    EXPECT_FALSE(RaveInterface::isSupported());
    device.wait(1);
    // Still the eight answers from before: the Facebook login has added none, even after a wait.
    EXPECT_EQ(answers.size(), 8u);
}

// The service has no user yet and never tells of a login: the adapter waits ten seconds and then takes the guest
// profile that it makes itself, whose id "0" counts.
TEST(SocialSignIn, AGuestLoginThatHearsNothingEndsAfterTenSecondsAsTheLocalGuest) {
    rig::Device device;
    const auto bridge = make<rig::SocialBridge>();
    bridge->user = nullptr;
    // The bridge has to be in place before init, which starts the wait for a login.
    zerovararivov::Rave::This = bridge;
    RaveInterface::init();
    // The two waits enclose the limit: at 9.9 seconds there is no id yet, at 10.1 there is.
    device.wait(9.9);
    EXPECT_FALSE(RaveInterface::getRaveID());
    EXPECT_FALSE(LoginHelper::isRaveGuest());
    device.wait(0.2);
    EXPECT_EQ(RaveInterface::getRaveID(), "0");
    EXPECT_TRUE(RaveInterface::isGuest());
    EXPECT_TRUE(LoginHelper::isRaveGuest());
    EXPECT_TRUE(device.logged("timeout waiting for login event"));
}

TEST(SocialSignIn, AUserIsFetchedOnceAndAFailedLookupIsTriedAgain) {
    rig::Game game;
    game.load();
    const auto social = rig::SocialBridge::install();
    social->users.set("r7", Value::record({{"raveId", "r7"}, {"displayName", "Kay"}}));
    // Counts the requests for a user that reached the bridge; each recorded call has its name as
    // the first element.
    const auto lookups = [&social] {
        return std::ranges::count_if(social->calls, [](const Value::List& call) { return call[0] == "updateUser"; });
    };
    const int friendsBefore = FriendsList::getNumFriends();
    std::vector<std::string> added;
    const auto add = closure([&added](const Ref<FriendData>& person) { added.push_back(person->Name); });
    // The continuation is called for the repeated friend too, but from the user already held, so
    // the lookup count stays at 1.
    for (size_t time = 1; time <= 2; ++time) {
        FriendsList::addFriend("r7", add);
        ASSERT_TRUE(game.waitUntil([&added, time] { return added.size() == time; }));
    }
    EXPECT_EQ(lookups(), 1);
    EXPECT_EQ(FriendsList::getFriendByRaveID("r7")->Name, "Kay");
    // A person added this way can be found by id but does not raise the number of friends.
    EXPECT_EQ(FriendsList::getNumFriends(), friendsBefore);

    // The bridge knows no "r8", so each lookup must answer nil. The failure is not kept: the one
    // lookup of "r7" and two of "r8" make 3.
    int unknown = 0;
    const auto fail = closure([&unknown](const Value& user) { unknown += user.isNil() ? 1 : 0; });
    for (int time = 1; time <= 2; ++time) {
        RaveInterface::getUser("r8", fail);
        ASSERT_TRUE(game.waitUntil([&unknown, time] { return unknown == time; }));
    }
    EXPECT_EQ(lookups(), 3);
    EXPECT_TRUE(game.logged("RAVE: Error acquiring user information for id (r8)."));
    EXPECT_TRUE(game.logged("Code: NO ERROR FOUND"));
}

TEST(FriendsList, ReportsANewFriendOnlyOnceTheListHoldsSome) {
    rig::Services services;
    rig::Game game;
    game.savePlayer(3);
    game.bootIntoGame();
    const auto reported = [&services] { return services.count("logCustomEvent friend_add social social_add n_a"); };
    const auto contact = [](const char* id) { return Value::record({{"raveId", id}, {"displayName", id}}); };
    // The list has to be empty for the first call, in which "a" must not be reported as new.
    FriendsList::clearFriends();
    FriendsList::initFriends(Value::list({contact("a")}));
    EXPECT_EQ(reported(), 0);
    // By now "a" is known, while "b" and "!c" are not; together they bring a single report.
    FriendsList::initFriends(Value::list({contact("a"), contact("b"), Value::record({{"raveId", "!c"}})}));
    EXPECT_EQ(reported(), 1);
    // These calls give three contacts at most, so at least two of the five are friends that the
    // list holds from elsewhere.
    EXPECT_EQ(FriendsList::getNumFriends(), 5);
}

TEST(MakerAccount, AStoredAccountIsReadBackFieldByField) {
    rig::Device device;
    SecretStore::set("zqidEmail", "ann@example.org");
    SecretStore::set("zqidAccessToken", "t0ken");
    ZQIDInterface::init();
    // No name was stored. The field is then empty, and the account still counts as signed in
    // through its address and token.
    EXPECT_EQ(ZQIDInterface::UserName, "");
    EXPECT_EQ(ZQIDInterface::Email, "ann@example.org");
    EXPECT_TRUE(ZQIDInterface::isAuthed());
}

} // namespace
} // namespace game_lib
