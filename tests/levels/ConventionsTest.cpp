/*
 * Checks the level data for rules that play depends on, without playing a level. The layouts are
 * read raw, turned into slots with their geometry, and tested for place, covering and locks; slot
 * ids serve as indexes, so their order is checked during reading. The level test needs a loaded
 * game, because it sets the game's own descriptors beside the raw rows. The last test looks among
 * the uncovered cards of the lesson levels for those that the lessons need.
 */
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PremiumItems.h"
#include "rig/Game.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "vux/messages/Store.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <set>

namespace game_lib {
namespace {

using testing::AllOf, testing::Contains, testing::Field, testing::Ge, testing::Le;

constexpr int LEVEL_COUNT = 1065;
const std::map<std::string, int> HAZARD_LESSONS = {{"W", 40}, {"D", 41}, {"R", 42}, {"GG", 325}};

Value readDocument(const char* name) {
    return parseJson(files::readText(files::dataPath(name)).value());
}

std::string keyOf(int layoutId) {
    return fmt::format("Level{:03}_json", layoutId);
}

struct Slot {
    // The two locks are read from the mere presence of their keys, whatever value they hold. The
    // angle goes from degrees to radians.
    explicit Slot(const Value& record)
        : x(record["x"].toNumber()), y(record["y"].toNumber()), turn(record["rotation"].toInt() * PI / 180),
          type(record["type"].toString()), rank(record["value"].toInt()), faceUp(record["faceUp"].toInt() == 1),
          sandLocked(record.has("sandLocked")), waterLocked(record.has("waterLocked")) {
        for (const Value& id : record["covers"].items())
            covers.push_back(id.toInt());
        // The list [-1] stands for no covers and must not reach the code that uses covers as
        // indexes.
        if (covers == std::vector{-1})
            covers.clear();
    }

    // How far the card extends from its centre in that direction.
    double reach(double angle) const {
        // The half width is 45 and the half height 64, each projected on the direction. An upright
        // card reaches 45 sideways and 64 upwards; at a quarter turn these change places.
        return 45 * std::abs(std::cos(angle - turn)) + 64 * std::abs(std::sin(angle - turn));
    }

    bool overlaps(const Slot& other) const {
        // Two rectangles are apart if a gap shows along the direction of some side, so four
        // directions decide. The 0.01 lets cards that just touch count as apart: upright cards
        // side by side with centres 90 apart do not overlap, at 89 they do.
        for (const double angle : {turn, turn + PI / 2, other.turn, other.turn + PI / 2}) {
            const double apart = std::abs((other.x - x) * std::cos(angle) + (other.y - y) * std::sin(angle));
            if (apart + 0.01 > reach(angle) + other.reach(angle))
                return false;
        }
        return true;
    }

    double x, y, turn;
    std::string type;
    int rank;
    bool faceUp, sandLocked, waterLocked;
    std::vector<int> covers;
};
using Slots = std::vector<Slot>;

Slots slotsOf(const Value& layout) {
    Slots slots;
    const Value records = layout["level"]["cards"];
    for (const Value& record : records.items()) {
        EXPECT_EQ(record["id"].toString(), std::to_string(slots.size()));
        slots.emplace_back(record);
    }
    return slots;
}

int countOf(const Slots& slots, const std::string& type) {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [&](const Slot& slot) { return slot.type == type; }));
}

// A wide screen enlarges the layout by 15%, which brings it nearest to the edges, the HUD and the draw pile.
void checkPlace(const Slot& slot) {
    // Distances scale about the middle, 512 and 384. For an upright card this allows a centre up
    // to about 455 from the middle sideways, and a y from roughly 201 to 525.
    EXPECT_LE((std::abs(slot.x - 512) + slot.reach(0)) * 1.15, 1152 / 2);
    EXPECT_GE(384 + (slot.y - slot.reach(PI / 2) - 384) * 1.15, 100);
    EXPECT_LE(384 + (slot.y + slot.reach(PI / 2) - 384) * 1.15, 620);
}

// Covers are exactly the later cards that overlap the slot, the wedge, and a keystone far away; so the graph has no
// cycle. A keystone holds only face-down cards that something visibly lies on, so no card looks free that is not.
void checkCovers(const Slots& slots, size_t index) {
    const Slot& slot = slots[index];
    std::vector<int> expected;
    bool visiblyCovered = false;
    // Only later slots are looked at, so a cover with a lower or equal id stands in covers but not
    // in expected, and fails the comparison. The covers must also be listed in rising order.
    for (size_t later = index + 1; later < slots.size(); ++later) {
        const Slot& upper = slots[later];
        const bool overlaps = slot.overlaps(upper);
        visiblyCovered |= overlaps;
        // Unlike the other two kinds, a keystone cannot be told from geometry or type alone, so it
        // is taken from the slot's own list and then held to its conditions: over 150 away, of
        // type N and itself uncovered.
        const bool isKeystone = std::ranges::find(slot.covers, static_cast<int>(later)) != slot.covers.end() &&
                                std::hypot(upper.x - slot.x, upper.y - slot.y) > 150 && upper.type == "N" &&
                                upper.covers.empty();
        if (overlaps || (slot.sandLocked && upper.type == "D") || isKeystone)
            expected.push_back(static_cast<int>(later));
    }
    EXPECT_EQ(slot.covers, expected) << "slot " << index;
    EXPECT_TRUE(slot.faceUp || !slot.covers.empty()) << "slot " << index;
    const auto far = std::ranges::count_if(slot.covers, [&](int id) { return !slot.overlaps(slots.at(id)); });
    // A sand-locked slot may have one cover that does not overlap it, its wedge. Any further one
    // makes the slot meet the conditions for being held by a keystone.
    if (far > (slot.sandLocked ? 1 : 0)) {
        EXPECT_TRUE(visiblyCovered && !slot.faceUp && slot.type == "N") << "slot " << index << " is held from afar";
    }
}

void checkLocks(const Slots& slots, const Slot& slot) {
    const auto liesUnder = [&](const char* type) {
        return std::any_of(slot.covers.begin(), slot.covers.end(), [&](int id) { return slots.at(id).type == type; });
    };
    // These checks read as implications: either the lock is absent, or all that it requires holds.
    EXPECT_TRUE(!slot.sandLocked || (slot.type == "S" && !slot.faceUp && liesUnder("D")));
    EXPECT_TRUE(!slot.waterLocked || (!slot.faceUp && liesUnder("W")));
    // Buried under its own pond, a water card could never be played.
    EXPECT_TRUE(slot.type != "W" || slot.covers.empty());
}

void checkLayout(const Slots& slots) {
    EXPECT_THAT(slots.size(), AllOf(Ge(14u), Le(52u)));
    EXPECT_EQ(countOf(slots, "D"), countOf(slots, "S") > 0 ? 1 : 0);
    for (size_t index = 0; index < slots.size(); ++index) {
        checkPlace(slots[index]);
        checkCovers(slots, index);
        checkLocks(slots, slots[index]);
    }
}

TEST(Conventions, EveryLayoutCanBeSeenAndPlayed) {
    const Value layouts = readDocument("layouts.json");
    std::set<std::vector<std::tuple<double, double, double>>> pictures;
    // The ids run from 0 to 948 and then jump to 999, which makes the 950 layouts counted below.
    for (int id = 0; id <= 999 && !HasFailure(); id = id == 948 ? 999 : id + 1) {
        SCOPED_TRACE(keyOf(id));
        const Slots slots = slotsOf(layouts[keyOf(id)]);
        checkLayout(slots);
        // A player sees where the cards lie, not the order in which they were stacked.
        std::vector<std::tuple<double, double, double>> picture;
        for (const Slot& slot : slots)
            picture.emplace_back(slot.x, slot.y, slot.turn);
        std::ranges::sort(picture);
        EXPECT_TRUE(pictures.insert(picture).second) << "repeats another layout";
    }
    EXPECT_EQ(layouts.entries().size(), 950u);
    EXPECT_EQ(slotsOf(layouts[keyOf(999)]).size(), 42u);
}

void checkTableaus(const LevelDescriptor& level, const Value& layouts) {
    size_t cards = 0;
    for (const int layoutId : level.layout()) {
        ASSERT_TRUE(layouts.has(keyOf(layoutId)));
        const Slots slots = slotsOf(layouts[keyOf(layoutId)]);
        cards += slots.size();
        for (const auto& [type, lesson] : HAZARD_LESSONS)
            EXPECT_TRUE(level.id >= lesson || countOf(slots, type) == 0) << type << " comes before its lesson";
    }
    EXPECT_THAT(level.par(), AllOf(Ge(1), Le(3)));
    if (level.getChallengeType() == "enterFlawless" || level.getChallengeType() == "enterFever") {
        EXPECT_GE(cards, 52u);
        EXPECT_GE(level.id, 9);
    }
}

void checkPowerups(int levelId, const Value& weights) {
    ASSERT_EQ(weights.items().size(), 8u);
    for (size_t index = 0; index < 8; ++index) {
        // A locked powerup may stand in the row as long as its weight is 0.
        if (weights[index].toInt() == 0)
            continue;
        const auto item = PremiumItems::getItem(LevelDescriptor::PowerupLookup.at(index));
        EXPECT_TRUE(item && item->minLevelid() <= levelId) << "powerup " << index << " is not yet unlocked";
    }
}

TEST(Conventions, EveryLevelUsesOnlyWhatHasBeenTaught) {
    rig::Game game;
    game.load();
    const Value layouts = readDocument("layouts.json");
    const Value rows = readDocument("levels.json")["levels"];
    ASSERT_EQ(MapWorlds::MaxLevelID, LEVEL_COUNT);
    for (int id = 1; id <= LEVEL_COUNT && !HasFailure(); ++id) {
        SCOPED_TRACE(fmt::format("level {}", id));
        const Value row = rows[id - 1];
        ASSERT_EQ(row["id"].toInt(), id);
        const LevelDescriptor& level = *MapWorlds::getLevelByID(id);
        checkTableaus(level, layouts);
        checkPowerups(id, row["powerup_probs"]);
        // An objective without a text fails here, as missing content.
        EXPECT_NE(level.getChallengeDescription(), "");
        // The three star scores must rise strictly from above zero, as 1000, 2000, 3000 do; two
        // equal ones fail.
        const auto [one, two, three] = level.starCriteria();
        EXPECT_TRUE(level.hasStars() && 0 < one && one < two && two < three);
    }
}

TEST(Conventions, LessonsFindTheCardsTheyPointAt) {
    const Value layouts = readDocument("layouts.json");
    const Value rows = readDocument("levels.json")["levels"];
    const auto layoutOf = [&](int level, int tableau) {
        return layouts[keyOf(rows[level - 1]["layouts"][tableau].toInt())];
    };
    const auto freeSlots = [&](int level, int tableau) {
        Slots slots = slotsOf(layoutOf(level, tableau));
        // After this the positions no longer match the slot ids, so covers must not be used as
        // indexes into the result.
        std::erase_if(slots, [](const Slot& slot) { return !slot.covers.empty(); });
        return slots;
    };

    EXPECT_EQ(rows[0]["layouts"].items().size(), 3u);
    // The first free card of level 1 must be one rank from the top of the draw pile, so that there
    // is a card to play at once: a 7 goes with a 6 or an 8.
    EXPECT_EQ(std::abs(freeSlots(1, 0).at(0).rank - layoutOf(1, 0)["level"]["DrawPileTop"][0]["value"].toInt()), 1);
    int tableau = 0;
    for (const char* critter : {"P02", "P01", "P03"})
        EXPECT_GT(countOf(freeSlots(2, tableau++), critter), 0) << critter;
    for (const auto& [type, level] : HAZARD_LESSONS)
        EXPECT_GT(countOf(freeSlots(level, 0), type), 0) << type;
    EXPECT_THAT(freeSlots(55, 0), Contains(AllOf(Field(&Slot::type, "N"), Field(&Slot::y, Ge(350)))));
}

} // namespace
} // namespace game_lib
