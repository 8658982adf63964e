/*
 * Feeds JSON documents into GameSettings and checks what its static fields hold afterwards. Text
 * goes through applyJson, which parses it and hands the value to readFromJSON; the tests then read
 * the fields, the level rows or the device's log. The fields are static, so a document is laid
 * over the values already there, and an expected number that the document does not give is one of
 * those values. Other tests go on to what is built from the settings: merged level rows, repaired
 * levels, versioned addresses and the asset files on disk.
 */
#include "player/PlayerFixture.h"

namespace game_lib {
namespace {

using testing::ElementsAre;
using SettingsDocument = PlayerFixture;
using G = GameSettings;

TEST_F(SettingsDocument, ValuesTakeTheTypeOfTheirKey) {
    // The field decides the type, not the JSON value, so nearly every member here has the wrong
    // type on purpose. Members that cannot be used leave their field as it was, and none of them
    // is logged as an exception.
    applyJson(R"({"CardPoints": "150", "ClearStackPoints": 12.7, "LevelStars": 4294967299, "WormRadius": "far",
                  "FireModeMax": "hot", "DrawPileAllAtStart": "True", "SpinEnabled": 1, "Version": 5,
                  "GreatShotCount": "12, 14,x", "BonusCardProbs": 9, "StarScoreMultipliers": {"1": 3, "7": 1},
                  "BombRadius": "", "LuckyRadius": null, " Powerup\\StoreTiers.2.skuAddons.1 ": "_z"})");
    EXPECT_EQ(G::CardPoints, 150);
    EXPECT_EQ(G::ClearStackPoints, 12);
    // 4294967299 is 2^32 + 3, so the conversion to a 32-bit integer wraps round to 3.
    EXPECT_EQ(G::LevelStars, 3);
    EXPECT_EQ(G::WormRadius, 0);
    // Text that is no number becomes NaN in this field, whereas the integer field above becomes 0.
    EXPECT_TRUE(std::isnan(G::FireModeMax));
    // The text "True" with a capital does not count as true.
    EXPECT_FALSE(G::DrawPileAllAtStart);
    EXPECT_TRUE(G::SpinEnabled);
    EXPECT_EQ(G::Version, "5");
    // A string for a list is split at its commas. Parts that read as numbers become numbers,
    // spaces around them are dropped, and "x" stays text.
    EXPECT_EQ(toJson(G::GreatShotCount.value), R"([12,14,"x"])");
    // A bare 9 is no list, so the three values in place stay.
    EXPECT_THAT(G::BonusCardProbs.numbers(), ElementsAre(0.75, 0.85, 1));
    // A record sets single places of a list: place 1 becomes 3, and place 7, beyond the end, adds
    // nothing.
    EXPECT_THAT(G::StarScoreMultipliers.numbers(), ElementsAre(1, 3, 5));
    EXPECT_EQ(G::BombRadius, 300);
    EXPECT_EQ(G::LuckyRadius, 52);
    // The spaces and the backslash in the key are dropped before the path is followed, so it
    // reaches row 2, list skuAddons, place 1. The neighbours in that list stay.
    EXPECT_THAT(PlayerItems::getPowerupStoreOffersByID(2), ElementsAre("", "_z", "_d"));
    EXPECT_FALSE(device.logged("exception setting"));
}

// A refusal concerns one member only. CardPoints comes last in the document, so its 7 shows that
// reading went on after three refusals.
TEST_F(SettingsDocument, ARefusedMemberIsLoggedAndTheRestApply) {
    applyJson(R"({"TwitterKey": "1", "NoKey.x": 1, "PowerupDropOverride": "1,2", "Unknown": 1, "CardPoints": 7})");
    for (const char* name : {"TwitterKey", "NoKey.x", "PowerupDropOverride"})
        EXPECT_TRUE(device.logged(std::string("exception setting ") + name)) << name;
    // A plain name that no setting has is passed over in silence, while a dotted path that starts
    // from an unknown name is logged.
    EXPECT_FALSE(device.logged("exception setting Unknown"));
    EXPECT_EQ(G::TwitterKey, "0");
    EXPECT_FALSE(G::PowerupDropOverride.isSet());
    EXPECT_EQ(G::CardPoints, 7);
}

TEST_F(SettingsDocument, RowsGetRunningIdsAndDefaults) {
    // A row without an id takes the one after the row before it: the second row becomes 16,
    // following 15, and the last becomes 61, following 60.
    applyJson(R"({"levels": [{"id": 15, "powerup_drop": 100, "tutorial": "sandSpecial_Cards"}, {"unlock_stars": 0},
                             {"id": 2}, {"id": 60, "tutorial": "luckyBounce"}, {"bonus_cards": []}]})");
    // A single number replaces only the first entry of the list, and 70 and 50 stay.
    EXPECT_THAT(G::findLevel(15)->powerupDrop.numbers(), ElementsAre(100, 70, 50));
    EXPECT_EQ(G::findLevel(16)->unlockStars, 30);
    EXPECT_EQ(G::findLevel(16)->drawPileCount, 30);
    // The tutorial named in row 15 writes that row's id into place 1 of this list.
    EXPECT_THAT(G::ShowSpecial_CardTutorialAtLevels.integers(), ElementsAre(40, 15, 42, 325));
    // Rows 2, 16 and 60 give no bonus cards, yet end up with none, three and four. An empty list,
    // as in row 61, is kept as empty.
    EXPECT_THAT(G::findLevel(2)->bonusCards(), ElementsAre());
    EXPECT_THAT(G::findLevel(16)->bonusCards(), ElementsAre(1, 2, 3));
    EXPECT_THAT(G::findLevel(60)->bonusCards(), ElementsAre(1, 2, 3, 5));
    EXPECT_THAT(G::findLevel(61)->bonusCards(), ElementsAre());
}

TEST_F(SettingsDocument, AMergeKeepsLayoutsAndResetsTuning) {
    applyJson(R"({"levels": [{"id": 7, "layouts": [3, 0], "draw_pile_count": 12, "powerup_probs": [1]}]})");
    // The merge takes a record keyed by level id, not a list of rows. Layouts missing from it
    // survive, while the draw pile count goes back from 12 to 30 and the powerup chances become
    // unset.
    G::modifyLevels(parseJson(R"({"7": {"challenge": "combo"}})"));
    const LevelSettings& row = *G::findLevel(7);
    EXPECT_EQ(row.challenge, "combo");
    EXPECT_THAT(row.layouts.integers(), ElementsAre(3, 0));
    EXPECT_EQ(row.drawPileCount, 30);
    EXPECT_FALSE(row.powerupProbs.isSet());
}

TEST_F(SettingsDocument, ADottedKeyCreatesItsRow) {
    // A path such as Levels.500.challenge makes row 500 when there is none, and the second path
    // adds to the same row. A whole record under Levels makes no row, so level 9 stays unknown.
    applyJson(
        R"({"Levels.500.challenge": "combo", "Levels.500.starCriteria": "1,2,3", "Levels": {"9": {"challenge": "x"}}})");
    EXPECT_EQ(G::findLevel(500)->challenge, "combo");
    EXPECT_THAT(G::findLevel(500)->starCriteria.integers(), ElementsAre(1, 2, 3));
    EXPECT_EQ(G::findLevel(9), nullptr);
}

TEST_F(SettingsDocument, NoShapeOfDocumentThrows) {
    const char* shapes[] = {
        "null", "5", R"("x")", "[]", "[null, 3]", "{}", R"({"0": {"0": []}})", R"([{"layouts": 1}])"};
    // Each of the eleven keys meets each of the eight shapes. The keys include a negative row, an
    // empty name and a path that runs on through a plain number.
    for (const char* key : {"levels", "Levels", "Levels.1.layouts", "Levels.-1.x", "assets", "delete_assets", "",
                            "ShowSpecial_CardTutorialAtLevels", "FbOpenGraph", "TokenOnlyTiers.0", "CardPoints.a.b"})
        for (const char* shape : shapes)
            EXPECT_NO_THROW(G::readFromJSON(Value::record({{key, parseJson(shape)}}))) << key << " " << shape;
    // The bare 7 is no row. The row before it has already set place 3 of the tutorial list, but
    // LevelStars, which comes after the list, does not become 1.
    applyJson(R"({"levels": [{"id": 4, "tutorial": "crabSpecial_Cards"}, 7], "LevelStars": 1})");
    EXPECT_EQ(G::ShowSpecial_CardTutorialAtLevels.integer(3), 4);
    EXPECT_EQ(G::LevelStars, 3);
}

TEST_F(SettingsDocument, ARecordTakesOnlyARecord) {
    applyJson(R"({"levels": [{"id": 5, "challenge": "combo"}]})");
    // Each of these three puts a plain value where a record stands. The record must stay whole,
    // which the challenge of level 5 and the offers of row 0 show.
    applyJson(R"({"FbOpenGraph": "x", "Levels.5": 3, "PowerupStoreTiers.0": "_q"})");
    for (const char* name : {"FbOpenGraph", "Levels.5", "PowerupStoreTiers.0"})
        EXPECT_TRUE(device.logged(std::string("exception setting ") + name)) << name;
    EXPECT_EQ(G::findLevel(5)->challenge, "combo");
    EXPECT_THAT(PlayerItems::getPowerupStoreOffersByID(0), ElementsAre("", "_b", "_c"));

    // Two objects share a name and the first has no id, so the lookup has to give the second one's
    // 7, as text. Without an actions list the other lookup gives nullopt.
    applyJson(R"({"FbOpenGraph": {"objects": [{"name": "life"}, {"name": "life", "id": 7}]}})");
    EXPECT_EQ(G::getFbOgIdObject("life"), "7");
    EXPECT_EQ(G::getFbOgId("actions", "life"), std::nullopt);
}

TEST_F(SettingsDocument, ATestGroupIsReportedUnlessItIsNone) {
    // What follows "kontagent_" names the experiment and the value names the group. Neither "none"
    // nor the number 0 counts as a group.
    applyJson(R"({"kontagent_deck": "b", "kontagent_back": "none", "kontagent_pile": 0})");
    EXPECT_TRUE(device.logged("n:test_group_fire v:1 l:1"));
    EXPECT_TRUE(device.logged("experiment:deck, experiment_group:b"));
    EXPECT_FALSE(device.logged("experiment:back"));
    EXPECT_FALSE(device.logged("experiment:pile"));
}

TEST_F(SettingsDocument, AnUnknownLevelIsMadePlayable) {
    device.expectError("invalid layout 5000 for level 500");
    device.expectError("level settings not found for level 501");
    // Two layouts are required. 5000 is thrown out, 3 moves up, and 999 fills the place left over.
    applyJson(R"({"Levels.500.challenge": "combo", "Levels.500.layouts": [5000, 3], "MinTableausPerLevel": 2})");
    G::verifyLevelData(500);
    const LevelSettings& row = *G::findLevel(500);
    EXPECT_THAT(row.layouts.integers(), ElementsAre(3, 999));
    EXPECT_EQ(row.drawPileCount, 30);
    EXPECT_EQ(row.challenge, "combo");
    // Level 501 has no row at all, so the check creates one with a challenge and the required two
    // layouts.
    G::verifyLevelData(501);
    EXPECT_EQ(G::findLevel(501)->challenge, "clearTab");
    EXPECT_EQ(G::findLevel(501)->layouts.size(), 2);
}

TEST_F(SettingsDocument, AddressesTakeTheContentVersionOnce) {
    // File names are joined straight onto this address, so it has to end in a slash.
    G::AssetsURL = "https://cdn/";
    EXPECT_EQ(G::OnlineCheckURL(), "https://cdn/netcheck");
    EXPECT_EQ(G::ZQIDLoginURL(), "https://cdn/zqid/index.html");
    struct Case {
        const char* version;
        const char* url;
        const char* expected;
    };
    // An empty version or an empty address leaves the address alone, and one that already carries
    // a version keeps its own.
    const Case cases[] = {{"", "c.json", "c.json"},
                          {"12", "c.json", "c.json?version=12"},
                          {"12", "c.json?a=1", "c.json?a=1?version=12"},
                          {"12", "c.json?version=3", "c.json?version=3"},
                          {"12", "", ""}};
    for (const auto& [version, url, expected] : cases) {
        G::Version = version;
        EXPECT_EQ(G::getUrlWithVersion(url), expected) << version << " " << url;
    }
    G::Setting52Card_ForceSuperComboPointsOnly = true;
    EXPECT_EQ(G::GreatShotBonusType(), G::GreatShotBonus) << "no board is in play";
}

TEST_F(SettingsDocument, AssetNamesStayInsideTheCache) {
    const std::string outside = files::storageFolder() + "/../precious";
    // Both files must exist beforehand, or their presence and absence at the end would prove
    // nothing.
    files::write(outside, asBytes("x"));
    files::write(files::storagePath("sub/old.png"), asBytes("x"));
    applyJson(R"({"delete_assets": ["../precious", "sub/old.png"], "assets": [{"filename": "/tmp/evil"}]})");
    // Gives the asset work a moment of device time before the disk is looked at.
    device.wait(0.1);
    EXPECT_TRUE(files::exists(outside));
    EXPECT_FALSE(files::exists(files::storagePath("sub/old.png")));
    EXPECT_TRUE(device.logged("unsafe name /tmp/evil"));
}

} // namespace
} // namespace game_lib
