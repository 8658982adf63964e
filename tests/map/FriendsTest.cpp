#include "game_lib/friends/FriendsList.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/LocalStorage.h"
#include "rig/Game.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/storage/Files.h"
#include "vux/messages/Common.h"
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
    EXPECT_EQ(namesOf(FriendsList::getFriendsByLevel(16)), Names{"Veder Grumbletoe"});
    EXPECT_EQ(namesOf(FriendsList::getFriendsByScore(5)),
              (Names{"Vediz Zovavezi", "Veder Grumbletoe", "Redaze", "You"}));
    EXPECT_FALSE(FriendsList::getFriendWithHighScore(500));
}

TEST_F(Friends, OnlyRealFriendsAreSavedAndOldKeysStillLoad) {
    FriendsList::initFriends(Value::list(
        {Value::record({{"raveId", "7"}, {"displayName", "Aki"}}), Value::record({{"raveId", "nameless"}})}));
    FriendsList::getFriendByRaveID("7")->setLevelsPlayed({PlayerItems::LevelsPlayed.at(3)});
    FriendsList::save();
    LocalStorage::Data["GameFriends"].push(Value::record({{"id", "8"}, {"fbuid", "80"}, {"displayName", "Ben"}}));

    FriendsList::init();
    ASSERT_EQ(FriendsList::getNumFriends(), 2);
    EXPECT_EQ(FriendsList::getFriendByRaveID("7")->getCurrentLevel(), 4);
    EXPECT_EQ(FriendsList::getFriendByFBUID("80")->RaveID, "8");
}

TEST_F(Friends, APictureIsCutToItsMiddleSquare) {
    const char* address = "http://pictures.test/wide.png";
    const auto wide = make<Bitmap>(200, 100);
    wide->setPixel32(50, 0, 0xFFFF0000);
    ResLoader::cacheResource(address, Value::object(wide));
    const auto person = make<FriendData>(Value::record({{"raveId", "7"}, {"pictureURL", address}}));

    Ref<DisplayObject> view;
    person->getProfilePic(40, closure([&view](const Ref<DisplayObject>& picture) { view = picture; }));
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
    EXPECT_TRUE(
        game.waitUntil([] { return std::filesystem::exists(files::storagePath("profile%2E%2E%2Fup%2F%C3%A4")); }, 5));
    EXPECT_FALSE(std::filesystem::exists(files::storagePath("profile../up")));
}

} // namespace
