// The records behind trophies and stickers, without a stage: tiers, order, and where a sticker can be found.
#include "game_lib/achievements/Achievements.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/collections/PlayerCollection.h"
#include "game_lib/map/MapWorlds.h"
#include "player/PlayerFixture.h"
#include "vux/messages/Collections.h"

namespace game_lib {
namespace {

using P = PlayerItems;

// The helpers fill server messages by hand and hand them to the player-side classes, so a test
// names just the values its rule depends on and reads the outcome back through the real getters.
class TrophyRecords : public PlayerFixture {
protected:
    // Progress and completion are set apart: completion comes from a non-zero completion time, not
    // from the targets. A record given 100 of 100 with completed left false therefore still starts
    // out incomplete.
    static Ref<PlayerAchievement> achievement(int id, std::vector<int32_t> targets, int progress, int level = 1,
                                              bool completed = false) {
        const auto record = make<msg::Achievement>();
        record->setId(id);
        record->setObjective(AchievementObjective::FEVER);
        record->setTierTargets(std::move(targets));
        record->setProgress(progress);
        record->setTimeCompleted(completed ? 1 : 0);
        record->setLevel(level);
        return make<PlayerAchievement>(record);
    }

    // Zero leaves a condition out, so a test names only those it wants. A world or minLevel of -1
    // asks for the player's current one. Designated initializers must follow the order of these
    // fields.
    struct Rule {
        int daily = 0, tournament = 0, world = 0, maxWorld = 0, minLevel = 0, maxLevel = 0;
    };

    // Every item gets the same id and collection, so two items differ in nothing but their rule
    // and stroke. The stroke is text, as it may hold something that is no number.
    static Ref<msg::CollectionItem> item(const Rule& rule, std::string stroke = "") {
        const auto item = make<msg::CollectionItem>();
        item->setId(1);
        item->setCollectionId(1);
        item->setImage("sticker.png");
        item->setDaily(rule.daily);
        item->setTournament(rule.tournament);
        item->setWorld(rule.world);
        item->setMaxWorld(rule.maxWorld);
        item->setMinLevel(rule.minLevel);
        item->setMaxLevel(rule.maxLevel);
        item->setStroke(std::move(stroke));
        return item;
    }

    // Asks about every level in turn, from 1 up, so the result is ascending and can be compared
    // directly with range().
    static std::vector<int> findableLevels(const Collectable& collectable) {
        std::vector<int> levels;
        for (int id = 1; id <= MapWorlds::MaxLevelID; ++id)
            if (collectable.isFindableForLevel(MapWorlds::getLevelByID(id)))
                levels.push_back(id);
        return levels;
    }

    // Both ends are included: range(16, 30) gives fifteen ids. A first above last gives an empty
    // list.
    static std::vector<int> range(int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }
};

// A target counts as passed once the progress reaches it, for the tier, the completion and the banner alike.
TEST_F(TrophyRecords, TiersCountTowardsTheLastTargetWhichCompletesTheAchievement) {
    // Marks a row whose progress is only loaded. The other rows load 0 and then call setProgress,
    // which is the path that can complete an achievement.
    constexpr int UNSET = -1;
    const struct {
        std::vector<int32_t> targets;
        int progress, setTo;
        // Tiers count from 0, and tierCompleted is -1 while no target has been passed. With
        // targets 10, 50 and 100, a progress of 10 completes tier 0 and makes tier 1 current, with
        // 50 as its target. The current tier stays at the last one when there is none beyond it.
        int tier, tierCompleted, tierTarget;
        // The share is taken of the whole current target, not of the stretch since the previous
        // one: 10 of 50 is 0.2, and 60 of 100 is 0.6.
        double tierProgress;
        bool completed;
        // Completing caps the progress at the last target, so 101 of 100 reads 100 and 6 of 5
        // reads 5.
        int progressAfter;
    } cases[] = {
        {{10, 50, 100}, 9, UNSET, 0, -1, 10, 0.9, false, 9},
        {{10, 50, 100}, 10, UNSET, 1, 0, 50, 0.2, false, 10},
        {{10, 50, 100}, 100, UNSET, 2, 1, 100, 1, false, 100},
        {{10, 50, 100}, 0, 60, 2, 1, 100, 0.6, false, 60},
        {{10, 50, 100}, 0, 100, 2, 2, 100, 1, true, 100},
        {{10, 50, 100}, 0, 101, 2, 2, 100, 1, true, 100},
        {{5}, 3, UNSET, 0, -1, 5, 0.6, false, 3},
        {{5}, 0, 6, 0, 0, 5, 1, true, 5},
    };
    for (const auto& each : cases) {
        const auto trophy = achievement(1, each.targets, each.progress);
        if (each.setTo != UNSET)
            trophy->setProgress(each.setTo);
        SCOPED_TRACE(testing::Message() << "progress " << each.progress << " set to " << each.setTo);
        EXPECT_EQ(trophy->getCurrentTier(), each.tier);
        EXPECT_EQ(trophy->getTierCompleted(), each.tierCompleted);
        EXPECT_EQ(trophy->getCurrentTierTarget(), each.tierTarget);
        EXPECT_DOUBLE_EQ(trophy->getTierProgress(), each.tierProgress);
        EXPECT_EQ(trophy->completed(), each.completed);
        EXPECT_EQ(trophy->progress(), each.progressAfter);
    }

    // The cap applies only at the moment of completion. A record that was already complete keeps
    // the 120 it is given.
    const auto done = achievement(1, {10, 50, 100}, 100, 1, true);
    done->setProgress(120);
    EXPECT_TRUE(done->completed());
    EXPECT_EQ(done->progress(), 120);
}

TEST_F(TrophyRecords, TheRibbonFollowsTheLevelUntilTheAchievementIsComplete) {
    // The first entry spells out std::pair so that the type of the whole list can be deduced from
    // it.
    for (const auto& [level, color] : {std::pair{0, 0x0000CCu}, {1, 0x0000CCu}, {2, 0x00CCFFu}, {9, 0xFF33FFu}})
        EXPECT_EQ(achievement(1, {10}, 0, level)->getRibbonColor(), color) << "level " << level;
    // Level 2 alone would give 0x00CCFF, so this shows that completion overrides the level.
    EXPECT_EQ(achievement(1, {10}, 10, 2, true)->getRibbonColor(), 0xFFCC33u);
}

TEST_F(TrophyRecords, TheLastBannerShownOfAnAchievementOutlastsARestart) {
    achievement(7, {10}, 0)->setSeenNotification(2);
    restart();
    // The value is kept by achievement id outside the object, since a fresh object reads it back.
    // It reads one higher than the number that was set, 3 for 2, which leaves 0 to mean that no
    // banner has been shown.
    EXPECT_EQ(achievement(7, {10}, 0)->lastSeenNotification(), 3);
    EXPECT_EQ(achievement(8, {10}, 0)->lastSeenNotification(), 0);
}

TEST_F(TrophyRecords, TheServerAddsObjectivesButChangesNoneThatItAlreadyHas) {
    const auto objective = [](int id, std::string name) {
        const auto entry = make<msg::AchievementObjectiveMsg>();
        entry->setId(id);
        entry->setName(std::move(name));
        return entry;
    };
    // Id 25 is already taken, so its entry is dropped whole and the name "sparks" is not
    // registered either. Id 44 is new and can then be found both by value and by name.
    AchievementObjective::updateObjectives({objective(25, "sparks"), objective(44, "worldstars_3")});
    EXPECT_EQ(AchievementObjective::fromValue(25)->name, "fever");
    EXPECT_FALSE(AchievementObjective::fromName("sparks"));
    EXPECT_EQ(AchievementObjective::fromName("worldstars_3"), AchievementObjective::fromValue(44));
    EXPECT_EQ(AchievementObjective::fromName("megas")->value, AchievementObjective::TAMBLOALIZER);
    EXPECT_FALSE(AchievementObjective::fromName("xray"));
}

TEST_F(TrophyRecords, UnclaimedRewardsLeadTheListAndClaimedOnesCloseIt) {
    // The levels run against the expected order: the claimed one has the highest, 5, and the
    // unclaimed one the lowest, 1. Reward state must therefore weigh more than level.
    const auto claimed = achievement(1, {10}, 10, 5, true);
    claimed->setRewardClaimed();
    const auto halfway = achievement(2, {10}, 5, 3);
    const auto unclaimed = achievement(3, {10}, 10, 1, true);
    const auto started = achievement(4, {10}, 2, 3);
    for (const auto& each : {claimed, halfway, unclaimed, started})
        Achievements::addAchievement(each);
    EXPECT_EQ(Achievements::achievements, (std::vector{unclaimed, halfway, started, claimed}));
    EXPECT_EQ(Achievements::getNumUnclaimedRewards(), 1);

    // A push of a listed achievement takes its place and moves it to where it now belongs.
    const auto pushed = achievement(4, {10}, 10, 3, true);
    // Both carry id 4, so the list stays at four entries. Now complete and unclaimed, the new
    // record goes ahead of the other unclaimed one, at level 3 against 1.
    Achievements::addAchievement(pushed);
    EXPECT_EQ(Achievements::achievements, (std::vector{pushed, unclaimed, halfway, claimed}));
    EXPECT_EQ(Achievements::getNumUnclaimedRewards(), 2);
}

TEST_F(TrophyRecords, WhereAStickerIsFoundFollowsItsFirstRule) {
    buildWorlds({1, 2, 3, 4, 5});
    // Worlds hold fifteen levels each, so with 57 levels won the current world is 4, levels 46 to
    // 60.
    P::setLevelsPlayed(wonLevels(57));
    const struct {
        // Several rows set two conditions to fix their precedence: daily goes before world,
        // tournament before minLevel, and world before minLevel. World 2 with minLevel 4 thus
        // gives levels 16 to 30 and ignores the 4.
        Rule rule;
        std::string_view type;
        // Daily and tournament stickers count as findable although no world or level lists them.
        std::vector<int> worlds, levels;
    } cases[] = {
        {{.daily = 1, .world = 3}, "Daily", {}, {}},
        {{.tournament = 1, .minLevel = 4}, "Tournament", {}, {}},
        {{.world = 2, .minLevel = 4}, "World", {2}, range(16, 30)},
        {{.world = 2, .maxWorld = 4}, "World Range", {2, 3, 4}, range(16, 60)},
        {{.world = -1}, "Current World", {4}, range(46, 60)},
        {{.minLevel = 40, .maxLevel = 40}, "Single Level", {3}, {40}},
        {{.minLevel = 40}, "Single Level", {3}, {40}},
        {{.minLevel = 10, .maxLevel = 20}, "Level Range", {1, 2}, range(10, 20)},
        {{.minLevel = -1}, "Current Level", {4}, {57, 58}},
        {{}, "None", {}, {}},
    };
    for (const auto& each : cases) {
        const Collectable collectable(item(each.rule));
        SCOPED_TRACE(each.type);
        EXPECT_EQ(collectable.findableType(), each.type);
        EXPECT_EQ(collectable.isFindable(), each.type != "None");
        EXPECT_EQ(collectable.getFindableWorlds(), each.worlds);
        EXPECT_EQ(findableLevels(collectable), each.levels);
    }
}

TEST_F(TrophyRecords, BeforeAnyLevelIsWonTheCurrentRulesPointAtTheFirstWorld) {
    buildWorlds({1, 2});
    const Collectable level(item({.minLevel = -1})), world(item({.world = -1}));
    // With nothing won there is only level 1, where the player with 57 wins gets both the last
    // level won and the next.
    EXPECT_EQ(findableLevels(level), std::vector{1});
    EXPECT_EQ(level.getFindableWorlds(), std::vector{1});
    EXPECT_EQ(findableLevels(world), range(1, 15));
}

TEST_F(TrophyRecords, AFindableStickerGlowsInItsStrokeOrInYellow) {
    const auto red = NewGlowStyle::NewGlowStyleWithColor(0xFF0000);
    const Rule findable{.world = 1};
    // 16711680 is 0xFF0000 in decimal, so both notations must yield the same style. Text that is
    // empty or no number falls back to yellow.
    for (const auto& [stroke, style] : {std::pair{"16711680", red},
                                        {"0xFF0000", red},
                                        {"", NewGlowStyle::YellowStroke()},
                                        {"red", NewGlowStyle::YellowStroke()}})
        EXPECT_EQ(Collectable(item(findable, stroke)).getGlowStyle(), style) << '"' << stroke << '"';
    // A valid stroke is not enough: without a rule the sticker is not findable and does not glow.
    EXPECT_EQ(Collectable(item({}, "16711680")).getGlowStyle(), NewGlowStyle::NoGlow());
    GameSettings::ShowAllCollectables = true;
    EXPECT_EQ(Collectable(item(findable, "16711680")).getGlowStyle(), NewGlowStyle::NoGlow());
}

TEST_F(TrophyRecords, ASetCountsItsUnclaimedRewardsAndEndsOnTheServersClock) {
    const auto set = make<msg::CollectionSet>();
    set->setId(3);
    set->setEndsIn(86'400'000);
    set->setItems({item({}), item({})});
    // Unclaimed is completed minus claimed, but never below zero: 3 and 1 give 2, while 1 and 2
    // give 0.
    for (const auto& [completed, claimed, unclaimed] : {std::tuple{3, 1, 2}, {1, 2, 0}, {2, 2, 0}}) {
        set->setCompleted(completed);
        set->setClaimedReward(claimed);
        EXPECT_EQ(PlayerCollection::fromCollectionSet(set)->getNumUnclaimedRewards(), unclaimed);
    }
    const auto collection = PlayerCollection::fromCollectionSet(set);
    EXPECT_FALSE(collection->getIsFindable());
    // The message holds the time left in milliseconds, here one day, and the collection turns it
    // into a moment on the clock. This has to be compared before the clock is moved.
    EXPECT_EQ(collection->timeEnds().time, now() + 86'400'000);
    // skipTime counts in seconds, so this stops one second short of the end, and the next skip
    // lands one second past it.
    device.skipTime(86'399);
    EXPECT_TRUE(collection->isActive());
    device.skipTime(2);
    EXPECT_FALSE(collection->isActive());
}

} // namespace
} // namespace game_lib
