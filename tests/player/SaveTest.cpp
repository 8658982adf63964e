/*
 * Checks how the player, the preferences and the cached settings are kept on the device and
 * brought back. blobOfVersion builds saved players of each format by hand; the tests load them, or
 * damage or rewrite stored data, and read the result through PlayerItems. Where a value has to
 * outlive the process, the fixture's restart stands between writing and reading. The later tests
 * follow two accounts and a server whose progress differs from the device's. PlayerItems,
 * LocalStorage and Settings are static, so a test that loads repeatedly clears the player first.
 */
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/settings/Settings.h"
#include "player/PlayerFixture.h"
#include "rig/Game.h"
#include "vux/messages/Play.h"

namespace game_lib {
namespace {

using Save = PlayerFixture;
using P = PlayerItems;

// Far enough ahead that the next life, the buff and the free level saved with it have not run out
// when they are loaded.
constexpr double FAR_FUTURE = 4e12;
// One that changes nothing else of the player as it resumes.
constexpr int POINTS_BUFF = 10006;

// Written field by field, apart from the game's own writer.
Bytes blobOfVersion(int version) {
    ByteArray out;
    out.endian = std::endian::little;
    // Writes the values only if the format has them, that is from the given version on. The calls
    // must stay in the order of the format, as nothing in the bytes names a field.
    const auto ints = [&](int from, std::initializer_list<int> values) {
        for (const int value : values)
            if (version >= from)
                out.writeInt(value);
    };
    ints(0, {version, 11, 200});
    ints(4, {-20});
    ints(5, {1});
    ints(0, {2});
    out.writeDouble(FAR_FUTURE);
    ints(0, {1, 6, 1, 1009, 7});
    ints(4, {2});
    ints(8, {1});
    ints(0, {1});
    out.writeBytes(Bytes{0x07, 0x08, 0x01, 0x10, 0x84, 0x07, 0x18, 0x01});
    if (version >= 4) {
        out.writeInt(1);
        out.writeUTF("1700");
        out.writeUTF("joker");
    }
    if (version >= 6)
        out.writeBoolean(true);
    if (version >= 7) {
        ints(7, {1, POINTS_BUFF});
        out.writeDouble(1);
        out.writeDouble(FAR_FUTURE);
    }
    if (version >= 9) {
        out.writeInt(3);
        out.writeDouble(FAR_FUTURE);
        out.writeInt(1000012);
    }
    ints(10, {8});
    return out.bytes;
}

TEST_F(Save, EveryVersionLoadsOverAClearedPlayer) {
    // Version 11 has the same fields as 10 and stands for a newer number. Going downwards with a
    // clear each time matters: a field that an older format lacks must read as its default, not as
    // what the round before left.
    for (int version = 11; version >= 3; --version) {
        SCOPED_TRACE(version);
        P::clear();
        P::load(blobOfVersion(version));
        EXPECT_EQ(P::getTees(), 11);
        // Some amounts are stored in parts that are added up. Tokens are 200, and 200 - 20 = 180
        // from version 4; lives are 2, and 2 + 1 = 3 from version 5. Item 1009 counts 7, then 7 +
        // 2 = 9 from version 4 and 9 - 1 = 8 from version 8.
        EXPECT_EQ(P::getTokens(), version >= 4 ? 180 : 200);
        EXPECT_EQ(P::getLives(), version >= 5 ? 3 : 2);
        EXPECT_EQ(P::getTimeNextLife(), Date{FAR_FUTURE});
        EXPECT_EQ(P::getInventoryItemCount(1009), version >= 8 ? 8 : version >= 4 ? 9 : 7);
        EXPECT_EQ(P::getLevelScore(1), 900);
        EXPECT_EQ(P::getPurchases().size(), version >= 4 ? 1u : 0u);
        EXPECT_EQ(P::getShouldShowTestIAPStore(), version >= 6);
        EXPECT_EQ(P::getActiveBuffInfo(POINTS_BUFF).has_value(), version >= 7);
        EXPECT_EQ(P::getFreeLevelID(), version >= 9 ? 1000012 : 0);
        EXPECT_EQ(P::getBonusStars(), version >= 10 ? 8 : 0);
    }
    P::clear();
    // Version 2 is too old to be read, so the player stays as cleared.
    P::load(blobOfVersion(2));
    EXPECT_EQ(P::getTokens(), 0);
}

TEST(SavedBlob, OfTheOldestVersionStartsTheGame) {
    rig::Game game;
    // The blob is put into the store before the game boots, so it comes in by the ordinary way of
    // starting.
    LocalStorage::init();
    LocalStorage::setPlayerInfo(blobOfVersion(3));
    LocalStorage::update();
    game.bootIntoGame();
    EXPECT_EQ(P::getTokens(), 200);
    EXPECT_EQ(P::getTees(), 11);
    EXPECT_EQ(P::getLevelScore(1), 900);
    EXPECT_EQ(P::getInventoryItemCount(1009), 7);
    EXPECT_TRUE(TitleScreen::OnTitleScreen) << "a player who has won a level comes in by the map";
}

TEST_F(Save, WritesTheBytesThatItReads) {
    P::save();
    // Fixes the length written for the fixture's starting player, so a field added to the writer
    // shows up here. The comparison below then fixes the order and byte layout against the blob
    // built by hand.
    EXPECT_EQ(LocalStorage::Data["playerInfo"].bytes().size(), 77u);
    P::load(blobOfVersion(10));
    P::save();
    EXPECT_EQ(LocalStorage::Data["playerInfo"].bytes(), blobOfVersion(10));
}

TEST_F(Save, ACutOrLyingBlobIsReadUpToItsFault) {
    device.expectError("error reading cached player info");
    const Bytes whole = blobOfVersion(10);
    for (size_t length = 1; length < whole.size(); ++length) {
        P::clear();
        P::load(Bytes(whole.begin(), whole.begin() + length));
        // The money fills bytes 8 to 11, so it is there from a length of 12, and what was read
        // before the cut is kept. FeverBucks is checked and not getTokens, which would also take
        // in the -20 that follows.
        EXPECT_EQ(P::FeverBucks, length >= 12 ? 200 : 0);
    }
    // Before the item count come six ints, a double and two ints: 24 + 8 + 8 = 40 bytes. The count
    // fills bytes 40 to 43, lowest first, so byte 43 turns 1 into 0x7F000001 entries, far more
    // than the blob holds.
    Bytes lying = whole;
    constexpr size_t INVENTORY_COUNT_TOP_BYTE = 43;
    lying[INVENTORY_COUNT_TOP_BYTE] = 0x7F;
    P::load(lying);
    EXPECT_EQ(P::getTees(), 11);
}

TEST_F(Save, OneChangedByteGivesAFreshPlayerUnlessThereIsNoHash) {
    for (const bool keepHash : {true, false}) {
        // Byte 8 is the lowest byte of the money, so 64 becomes 99. The blob is put back without
        // the player's own save, which leaves the old hash in place; with the hash removed, the
        // changed value is accepted.
        P::set_money(64);
        Bytes blob = LocalStorage::Data["playerInfo"].bytes();
        blob[8] = 99;
        LocalStorage::Data.set("playerInfo", blob);
        if (!keepHash)
            LocalStorage::Data.remove("Verify");
        LocalStorage::update();
        restart();
        EXPECT_EQ(P::getTokens(), keepHash ? 0 : 99);
    }
}

TEST_F(Save, CachedSettingsSurviveOnlyWhenSoundAndCurrent) {
    // The damage is done after the settings are cached and before they are flushed, so the restart
    // reads the damaged state. The first case does no damage and shows that the others fail for
    // their own reason.
    const auto survives = [](const std::function<void()>& damage) {
        LocalStorage::setGameSettings(parseJson(R"({"CardPoints": 1})"));
        damage();
        LocalStorage::update();
        restart();
        return LocalStorage::gameSettings().has("CardPoints");
    };
    EXPECT_TRUE(survives([] {}));
    EXPECT_FALSE(survives([] { LocalStorage::GameData.set("Version", CLIENT_BUILD - 1); }));
    EXPECT_FALSE(survives([] { LocalStorage::GameData.set("Verify", "0"); }));
}

TEST_F(Save, PreferencesSurviveAKill) {
    Settings::init();
    EXPECT_EQ(Settings::CardBack(), 0);
    // A volume below 0 is stored as 0. No save is called before the restart, so the setters have
    // to write by themselves.
    Settings::setEffectsVolume(-0.2);
    Settings::setSeen(31);
    Settings::setCardBack(2);
    restart();
    // Bit 1 is set in memory before init, which must add the stored bit 31 to it. The volume is
    // the opposite case: the stored 0 replaces the 1.
    Settings::TutorialBits = 2;
    Settings::EffectsVolume = 1;
    Settings::init();
    EXPECT_EQ(Settings::EffectsVolume, 0);
    EXPECT_EQ(Settings::MusicVolume, 1);
    EXPECT_EQ(Settings::CardBack(), 2);
    EXPECT_TRUE(Settings::hasSeen(31));
    EXPECT_TRUE(Settings::hasSeen(1)) << "bits seen offline are kept";

    // Once online, text that cannot be parsed changes nothing, while a valid server value replaces
    // the bits altogether and is not merged.
    GameRoot::setNetAvailable(true);
    Settings::initServerSettings("{broken");
    EXPECT_TRUE(Settings::hasSeen(31));
    Settings::initServerSettings(R"({"tu": 4})");
    EXPECT_EQ(Settings::TutorialBits, 4);
}

TEST_F(Save, AnAccountTakesOverTheGuestsProgressAndSigningOutReturnsToIt) {
    P::set_money(70);
    LocalStorage::Data.set("RaveID", "guest-1");
    LocalStore::open("TambloPuzzle9Info")->data.set("lastRaveId", "ann");
    LocalStorage::updateUser();
    P::init();
    EXPECT_EQ(P::getTokens(), 70);
    EXPECT_EQ(LocalStorage::getOldRaveID(), "guest-1");

    // The account's 30 and the 70 taken over from the guest make 100 once the progress is updated.
    // That also clears the old id, so the takeover is not pending any more.
    P::set_money(30);
    LocalStorage::backupUserData();
    LocalStorage::updateProgress();
    EXPECT_EQ(LocalStorage::getOldRaveID(), std::nullopt);
    restart();
    EXPECT_EQ(P::getTokens(), 100);

    // The guest's own save was left alone, so signing out finds 70 and not 100.
    LocalStorage::updateUser(true);
    P::init();
    EXPECT_EQ(P::getTokens(), 70);
}

TEST_F(Save, ProgressAheadOfTheServerIsRestoredAndQueued) {
    buildWorlds({1});
    // The backup holds 14 levels, 5 lives and 500 tokens. With the server at 14 too, its 1 token
    // stands; at 10 it is behind, and the 500 come back. Lives stay at the server's 2 either way.
    for (const int serverLevels : {14, 10}) {
        P::setLevelsPlayed(wonLevels(14));
        P::setLives(5);
        P::setBucks(500);
        LocalStorage::backupUserData();
        P::setBucks(1);
        P::setLives(2);
        P::setLevelsPlayed(wonLevels(serverLevels));
        LocalStorage::updateProgress();
        EXPECT_EQ(P::getCurrentLevelID(), 15);
        EXPECT_EQ(P::getLives(), 2);
        EXPECT_EQ(P::getTokens(), serverLevels == 14 ? 1 : 500);
    }
    // The upper bound is left out, so 11 to 15 queues levels 11, 12, 13 and 14.
    LocalStorage::fixMissingOfflineGames(11, 15);
    const auto games = OfflineGames::all();
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0]->start()->levelId(), 11);
    EXPECT_EQ(games[3]->end()->score(), 14000);
}

TEST_F(Save, ThePushPromptTakesEveryNinthChance) {
    std::vector<int> shown;
    // Asking is itself what counts a chance, so canShowPushPrompt must be called just once for
    // each. The first chance counts, then every ninth after it; a frequency of 0 turns the prompt
    // off.
    for (int chance = 1; chance <= 19; ++chance)
        if (LocalStorage::canShowPushPrompt())
            shown.push_back(chance);
    EXPECT_THAT(shown, testing::ElementsAre(1, 10, 19));
    GameSettings::PushNotificationLevelFreq = 0;
    EXPECT_FALSE(LocalStorage::canShowPushPrompt());
}

} // namespace
} // namespace game_lib
