/*
 * Checks the friends list and the FriendData records in it: seeding, saving and loading, ids,
 * levels and pictures. The fixture saves a player at level 15 and loads the game before each test,
 * because the list also holds an entry for the player. Tests on the list go through the static
 * FriendsList, while the others build single FriendData objects from raw contact records and
 * question them directly.
 */
#include "game_lib/friends/FriendsList.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/LocalStorage.h"
#include "rig/Game.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/storage/Files.h"
#include "vux/messages/Common.h"
#include "vux/messages/Player.h"
#include "zqf/res/ResLoader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace game_lib;
using Names = std::vector<std::string>;

Names namesOf(const FriendsList::List& people) {
    Names names;
    for (const auto& person : people)
        names.push_back(person->Name);
    return names;
}

struct Friends : testing::Test {
    Friends() {
        game.savePlayer(15);
        game.load();
    }

    rig::Game game;
};

TEST_F(Friends, ComputerFriendsStandInAndLeaveThePlayersProgressAlone) {
    FriendsList::initFriends(Value::list());
    FriendsList::refreshFacebookFriends();
    EXPECT_EQ(FriendsList::getNumFriends(), 3);
    EXPECT_EQ(FriendsList::getNumFacebookFriends(), 3);
    EXPECT_EQ(PlayerItems::getTotalStars(), 15);
    // The player, saved at level 15, is one of the four names in the score list below, so a lookup
    // by level or score covers more than the friends that getNumFriends counts.
    EXPECT_EQ(namesOf(FriendsList::getFriendsByLevel(16)), Names{"Veder Grumbletoe"});
    EXPECT_EQ(namesOf(FriendsList::getFriendsByScore(5)),
              (Names{"Vediz Zovavezi", "Veder Grumbletoe", "Redaze", "You"}));
    EXPECT_FALSE(FriendsList::getFriendWithHighScore(500));
}

TEST_F(Friends, ComeOnceHoweverOftenTheyAreSeededAndClearingLeavesThePlayerAlone) {
    for (int time = 0; time < 2; ++time)
        FriendsList::initFriends(Value::list());
    EXPECT_EQ(FriendsList::getNumFriends(), 3);
    // The list holds one entry more than getNumFriends reports, because the player's own record
    // sits in it: 3 friends plus the player make 4.
    EXPECT_EQ(FriendsList::getFriends().size(), 4u);
    FriendsList::clearFriends();
    EXPECT_FALSE(FriendsList::isInitted());
    EXPECT_EQ(FriendsList::getNumFriends(), 0);
    ASSERT_EQ(FriendsList::getFriends().size(), 1u);
    EXPECT_TRUE(FriendsList::getFriends().begin()->second->isSelf());
    // Clearing must keep the very same self record, as the player's data is reached both through
    // getSelfData and through the list.
    EXPECT_EQ(FriendsList::getSelfData(), FriendsList::getFriends().begin()->second);
}

TEST_F(Friends, OnlyRealFriendsAreSavedAndOldKeysStillLoad) {
    // The second contact has an id but no display name, and it does not count as a friend: after
    // the reload only "7" and the record added by hand remain.
    FriendsList::initFriends(Value::list(
        {Value::record({{"raveId", "7"}, {"displayName", "Aki"}}), Value::record({{"raveId", "nameless"}})}));
    FriendsList::getFriendByRaveID("7")->setLevelsPlayed({PlayerItems::LevelsPlayed.at(3)});
    FriendsList::save();
    // Written straight into storage after the save, with the keys "id" and "fbuid" where the
    // contacts above use "raveId"; init must understand both forms.
    LocalStorage::Data["GameFriends"].push(Value::record({{"id", "8"}, {"fbuid", "80"}, {"displayName", "Ben"}}));

    FriendsList::init();
    ASSERT_EQ(FriendsList::getNumFriends(), 2);
    // The level record given to friend 7 has to survive the round trip: a star on level 3 puts the
    // friend at level 4.
    EXPECT_EQ(FriendsList::getFriendByRaveID("7")->getCurrentLevel(), 4);
    EXPECT_EQ(FriendsList::getFriendByFBUID("80")->RaveID, "8");
}

TEST_F(Friends, IdsAndPictureAddressesFollowTheContactAndWhoseRecordItIs) {
    using Role = FriendData::Role;
    const std::string graph = "https://graph.facebook.com/v2.2/";
    // A Facebook id yields a built address, large for the player and normal for others, while an
    // address that the contact brings is used unchanged.
    const struct {
        Value contact;
        Role role;
        std::string address;
    } rows[] = {
        {Value::record({{"raveId", "7"}, {"facebookId", "f7"}}), Role::Other, graph + "f7/picture?type=normal"},
        {Value::record({{"raveId", "7"}, {"facebookId", "f7"}}), Role::Player, graph + "f7/picture?type=large"},
        {Value::record({{"raveId", "8"}, {"pictureURL", graph + "f8/picture?width=9"}}), Role::Other,
         graph + "f8/picture?width=9"},
        {Value::record({{"raveId", "9"}, {"pictureURL", "https://pictures.test/9.png"}}), Role::Other,
         "https://pictures.test/9.png"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(make<FriendData>(row.contact, row.role)->ProfilePictureURL, row.address);

    // The text "null" counts as no id at all, so the user id falls back to the Facebook one.
    const auto facebookOnly = make<FriendData>(Value::record({{"raveId", "null"}, {"facebookId", "f1"}}));
    EXPECT_EQ(facebookOnly->RaveID, "");
    EXPECT_EQ(facebookOnly->Userid->userIdType(), msg::UserID::UserIDType::FACEBOOK);
    EXPECT_EQ(facebookOnly->Userid->userId(), "f1");
    const auto computer = make<FriendData>(Value::record({{"raveId", "!Bot"}}));
    EXPECT_TRUE(computer->isNPC());
    EXPECT_EQ(computer->Userid->userIdType(), msg::UserID::UserIDType::RAVEID);

    // The same address again keeps the picture that it brought.
    facebookOnly->ProfileBitmap = make<Bitmap>(4, 4);
    facebookOnly->setProfilePic("");
    EXPECT_TRUE(facebookOnly->ProfileBitmap);
}

TEST_F(Friends, StandOneAfterTheirHighestStarBelowTheLastLevel) {
    const auto person = make<FriendData>(Value::record({{"raveId", "7"}}));
    EXPECT_EQ(person->getCurrentLevel(), 1);
    std::vector<Ref<msg::LevelStats>> records;
    // Captures the list by reference and fills the record just appended.
    const auto play = [&records](int level, int stars) {
        records.push_back(make<msg::LevelStats>());
        records.back()->setLevelId(level);
        records.back()->setStars(stars);
    };
    // Fifteen levels with one star each, then level 16 without a star and level 100000 far beyond
    // the last level. The highest star that counts is on level 15, which gives level 16; with the
    // last level at 10 the result is held at 10.
    for (int level = 1; level <= 15; ++level)
        play(level, 1);
    play(16, 0);
    play(100000, 3);
    person->setLevelsPlayed(records);
    // The limit is static and shared with other tests, so the old value is kept and put back
    // below. The checks in between are EXPECTs, which let the test run on to that line.
    const int lastLevel = std::exchange(MapWorlds::MaxLevelID, 1000);
    EXPECT_EQ(person->getCurrentLevel(), 16);
    MapWorlds::MaxLevelID = 10;
    EXPECT_EQ(person->getCurrentLevel(), 10);
    MapWorlds::MaxLevelID = lastLevel;
    // The three stars of level 100000 do not count: 15 times 1 plus 0 makes 15, though all 17
    // records are kept.
    EXPECT_EQ(person->getTotalStars(), 15);
    // A level without a record gives an empty one with id 0 rather than null.
    EXPECT_EQ(person->getLevelStats(40)->levelId(), 0);
    EXPECT_EQ(person->LevelsPlayed().size(), 17u);
}

TEST_F(Friends, APictureIsCutToItsMiddleSquare) {
    const char* address = "http://pictures.test/wide.png";
    const auto wide = make<Bitmap>(200, 100);
    // The middle square of a 200 by 100 picture starts at x = (200 - 100) / 2 = 50, so this red
    // pixel must end up in the corner at 0, 0.
    wide->setPixel32(50, 0, 0xFFFF0000);
    ResLoader::cacheResource(address, Value::object(wide));
    const auto person = make<FriendData>(Value::record({{"raveId", "7"}, {"pictureURL", address}}));

    Ref<DisplayObject> view;
    person->getProfilePic(40, closure([&view](const Ref<DisplayObject>& picture) { view = picture; }));
    // No waiting is needed: with the picture already in the cache, the callback runs before
    // getProfilePic returns.
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->height(), 40);
    EXPECT_EQ(person->ProfileBitmap->getPixel32(0, 0), 0xFFFF0000);
}

TEST_F(Friends, TheOwnPictureIsCachedUnderItsIdWithEveryOddCharacterEncoded) {
    const char* address = "http://pictures.test/own.png";
    ResLoader::cacheResource(address, Value::object(make<Bitmap>(40, 40)));
    const auto self =
        make<FriendData>(Value::record({{"raveId", "../up/ä"}, {"pictureURL", address}}), FriendData::Role::Player);
    self->getProfilePic(40, closure([](const Ref<DisplayObject>&) {}));
    // Dots become %2E, slashes %2F, and the two UTF-8 bytes of ä become %C3%A4. Left as they are,
    // the slashes in the id would be read as folders. The file appears some time after the call,
    // hence the wait.
    EXPECT_TRUE(
        game.waitUntil([] { return std::filesystem::exists(files::storagePath("profile%2E%2E%2Fup%2F%C3%A4")); }, 5));
    EXPECT_FALSE(std::filesystem::exists(files::storagePath("profile../up")));
}

} // namespace
