/*
 * Checks what world and level rows turn into: the level list, map pins, score goals, draw pile
 * shares, bonus cards and powerup drops. The later tests go through levelWithRow(), which stores a
 * small JSON row in the static GameSettings and returns a descriptor with the same id. The
 * descriptor looks up its answers when asked, so a test can change a setting or the player's
 * progress and ask the same object again.
 */
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PremiumItems.h"
#include "player/PlayerFixture.h"

namespace game_lib {
namespace {

using testing::ElementsAre;

class Worlds : public PlayerFixture {
protected:
    static Ref<LevelDescriptor> levelWithRow(int id, std::string_view json) {
        const Value row = parseJson(json);
        row.set("id", id);
        GameSettings::parseLevelData(Value::list({row}));
        return make<LevelDescriptor>(1, id, id, 0, 0);
    }
};

TEST_F(Worlds, AGapInTheLevelsCutsTheList) {
    buildWorlds({4, 2, 1, 72});
    EXPECT_FALSE(MapWorlds::getWorldByID(72));
    EXPECT_EQ(MapWorlds::MaxLevelID, 60);
    EXPECT_EQ(MapWorlds::getHighestReleasedLevelBefore(40)->id, 30);
    EXPECT_FALSE(MapWorlds::getHighestReleasedLevelBefore(0));
    EXPECT_EQ(MapWorlds::getSortedWorlds().size(), 2u);
    // The same field read 60 above. The lookups in between cut the list at the missing world 3, so
    // the order of these checks matters.
    EXPECT_EQ(MapWorlds::MaxLevelID, 30);
    EXPECT_EQ(MapWorlds::MaxWorldID, 2);
}

TEST_F(Worlds, PinsComeFromTheMapTypeAndANamelessWorldEndsTheBuild) {
    // This must precede the build, because an error that nobody expects yet fails the test the
    // moment it is logged.
    device.expectError("invalid world JSON");
    WorldPack::buildAllWorlds(R"({"a": {"id": 1, "name": "Far Hills", "firstLevelID": 1, "numLevels": 16,
                                        "strings": {"en-US": {"FAR_HILLS": "The Far Hills"}},
                                        "mapType": "stage11", "backgroundFile": "../../x.jpg", "soundFile": "/x.mp3"},
                                  "b": {"id": 2, "firstLevelID": 17, "numLevels": 1},
                                  "c": {"id": 3, "name": "C", "firstLevelID": 18, "numLevels": 1}})");
    const auto world = MapWorlds::getWorldByID(1);
    EXPECT_EQ(world->name, "The Far Hills");
    EXPECT_FALSE(world->background || world->music);
    EXPECT_EQ(world->getLevel(2)->x, 696);
    EXPECT_EQ(world->getLevel(16)->x, 0);
    // The nameless world is still found by its id but has no levels, and the world after it is
    // never built.
    EXPECT_TRUE(MapWorlds::getWorldByID(2)->levels.empty());
    EXPECT_FALSE(MapWorlds::getWorldByID(3));
}

TEST_F(Worlds, AScoreGoalIsAShareOfTwoStars) {
    const auto goal = [](int param) {
        const auto level = levelWithRow(40, R"({"challenge": "getScore", "star_criteria": [9000, 12500, 16000]})");
        // The parameter is set after the descriptor was made, which works because the goal is
        // computed on each call. With 0 the first star's 9000 is the goal; with 80 it is 80
        // percent of 12500, which is 10000.
        GameSettings::findLevel(40)->challengeParam = param;
        return level->getChallengeParams()[0];
    };
    EXPECT_EQ(goal(0), 9000);
    EXPECT_EQ(goal(80), 10000);
    EXPECT_THAT(levelWithRow(41, R"({"challenge": "combo"})")->getChallengeParams(), ElementsAre(5));
}

TEST_F(Worlds, TheDrawPileSplitsWithTheRemainderFirst) {
    const auto level = levelWithRow(40, R"({"layouts": [1, 2, 3, 4]})");
    const auto shares = [&] {
        return std::vector{level->getNumCardsToAddToDrawPile(0), level->getNumCardsToAddToDrawPile(3)};
    };
    EXPECT_THAT(shares(), ElementsAre(30, 0));
    GameSettings::DrawPileAllAtStart = false;
    // Thirty cards over four layouts are 7 each with 2 left over, so the first layout gets 9 and
    // the last one 7.
    EXPECT_THAT(shares(), ElementsAre(9, 7));
    EXPECT_EQ(levelWithRow(2, "{}")->drawPileCount(), 0);
}

TEST_F(Worlds, BonusCardsWaitForTutorialsAndSpareModeObjectives) {
    const char* row = R"({"challenge": "enterFire", "bonus_cards": [1, 2, 6, 3, 6]})";
    // Both sixes drop out for this objective, and the others keep their order.
    EXPECT_THAT(*levelWithRow(40, row)->getBonusCards(), ElementsAre(1, 2, 3));
    const auto shuffleTutorial = levelWithRow(6, row);
    EXPECT_EQ(shuffleTutorial->getBonusCards(), std::nullopt);
    // Once level 6 has a result, the same descriptor hands out its bonus cards.
    PlayerItems::updateLevel(6, 100, 1, -1);
    EXPECT_NE(shuffleTutorial->getBonusCards(), std::nullopt);
}

TEST_F(Worlds, PowerupRollsFollowChancesAndWeights) {
    const auto level = levelWithRow(40, R"({"powerup_drop": 100, "powerup_probs": [0, 3, 0, 1, 0, 0, 0, 4]})");
    std::map<int, int> drops;
    for (int game = 0; game < 4000; ++game)
        for (const int itemId : level->getDrawPilePowerups())
            ++drops[itemId];
    // 2.2 rolls hit in each game, and half of them land on the weight that has no item.
    EXPECT_EQ(drops.size(), 2u);
    // The weights 3, 1 and 4 add up to 8. At 2.2 hits a game, 4000 games give 8800 hits, of which
    // 3/8 are 3300 and 1/8 are 1100.
    EXPECT_NEAR(drops[PremiumItems::ITEMID_BULLSEYE], 3300, 200);
    EXPECT_NEAR(drops[PremiumItems::ITEMID_JOKER], 1100, 120);
}

} // namespace
} // namespace game_lib
