// When the level flow's and the map's effects happen, read off the rig's stepped clock.
#include "MapFixture.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/levelAnimations/LevelInOutAnimation.h"
#include "game_lib/levelAnimations/LevelOutAnimation.h"
#include "game_lib/levelFlow/EndGameScoreRollup.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace game_lib {
namespace {

// A frame late at most, as a condition is read between frames.
constexpr double TOLERANCE = 1.5 / 60;
// A level of two objective lines that the rig's player has won with two stars, and wins again with cards to spare.
constexpr int LEVEL_TO_WIN = 4;
// The level dialog rings each star with twenty bulbs, and its chase runs in four steps.
constexpr int BULBS_PER_STAR = 20;
// A bulb's number modulo this is its step, so bulbs 1, 5, 9, 13 and 17 light together, five to a
// step.
constexpr int CHASE_STEPS = 4;
constexpr double DROP_IN_SECONDS = 0.5;

// The first moment at which each watched condition held, in seconds of the device's clock.
class Timeline {
public:
    // Takes the device's one beforeStep hook, so only the newest Timeline of a device goes on
    // polling. Moments recorded by an older one stay readable.
    explicit Timeline(rig::Device& device) : device(device) {
        device.beforeStep = [this] { poll(); };
    }
    ~Timeline() {
        // The hook holds this object's address and the device outlives it, so an empty function
        // takes its place.
        device.beforeStep = [] {};
    }

    // The condition runs once a step until it first holds, and not again after that. Conditions
    // run in the order they were added, so a later one may ask at() about an earlier one, and one
    // with a side effect on success has that effect once.
    void watch(const std::string& event, std::function<bool()> condition) {
        probes.push_back({event, std::move(condition)});
    }
    // The next start of the sound, or of any sound whose name begins so. These are the names of the recordings.
    void watchSound(const std::string& event, const std::string& name) {
        // Sounds played before this call do not count, so the time of the call matters. The min()
        // below keeps the search in range should the list have been cleared since.
        const size_t from = AudioDevice::played().size();
        watch(event, [from, name] {
            const auto& played = AudioDevice::played();
            return std::any_of(played.begin() + std::min(from, played.size()), played.end(),
                               [&](const AudioDevice::Played& sound) { return sound.name.starts_with(name); });
        });
    }
    // Empty as long as the event has not been seen, which lets conditions use it as a test of
    // whether something has happened.
    std::optional<double> at(const std::string& event) const {
        const auto found = seen.find(event);
        return found == seen.end() ? std::nullopt : std::optional(found->second);
    }

private:
    struct Probe {
        std::string event;
        std::function<bool()> condition;
    };

    void poll() {
        // The clock gives milliseconds. It is read once for a poll, so events seen in the same
        // step get the same time and differ by exactly 0.
        const double now = Date::now().time / 1000;
        for (const Probe& probe : probes)
            if (!seen.contains(probe.event) && probe.condition())
                seen[probe.event] = now;
    }

    rig::Device& device;
    std::vector<Probe> probes;
    std::map<std::string, double> seen;
};

// One row of a timetable. The default tolerance is 1.5 / 60 = 0.025 s, and only a row that adds up
// several waits needs its own.
struct Moment {
    std::string event;
    double seconds; // after the origin
    double tolerance = TOLERANCE;
};

// Times are compared as differences from the origin: with the origin at 10.00 and an event at
// 10.41, a row of 0.4 is off by 0.01 and passes. A missing origin ends only this table, as the
// fatal assertion returns from the helper and the test goes on. A missing event fails its own row
// and leaves the rest to be checked.
void expectMoments(const Timeline& timeline, const std::string& origin, const std::vector<Moment>& table) {
    const auto start = timeline.at(origin);
    ASSERT_TRUE(start) << origin << " never happened";
    for (const Moment& moment : table) {
        if (const auto at = timeline.at(moment.event))
            EXPECT_NEAR(*at - *start, moment.seconds, moment.tolerance) << moment.event << " after " << origin;
        else
            ADD_FAILURE() << moment.event << " never happened";
    }
}

// Compares only the start, so text that follows, such as a count, does not matter. The visible
// flag read is the text's own, not that of its parents.
bool showsTextStartingWith(const rig::Device& device, const std::string& start) {
    return std::ranges::any_of(device.findAll<QuelTextRendered>(),
                               [&](const auto& shown) { return shown->visible && shown->text().starts_with(start); });
}

// The reveal begins by installing each objective line's mark, still transparent.
Ref<QuelElement> markOf(const std::string& line) {
    const auto dialog = NewLevelInNOutDialog::instance();
    if (!dialog)
        return nullptr;
    // A line gets either the check or the cross, so whichever exists is its mark. Null means that
    // the reveal has not begun or that there is no such line.
    for (const char* kind : {"inst_greenCheck_", "inst_redX_"})
        if (auto mark = dialog->getChildByName(kind + line))
            return mark;
    return nullptr;
}

// The named child is a container and the movie is its first child. The result is null if the
// dialog, the container or the movie is not there yet, and the callers below allow for that.
Ref<QuelMovie> starBulb(int star, int number) {
    const auto dialog = NewLevelInNOutDialog::instance();
    const auto bulb =
        dialog ? dialog->getChildByName(fmt::format("inst_bulb_S{}_{}", star, number)).as<QuelElementContainer>()
               : nullptr;
    return bulb && bulb->numChildren() > 0 ? bulb->getChildAt(0).as<QuelMovie>() : nullptr;
}

// A bulb counts as lit while its movie plays, or when it is held on a frame other than the off
// one. A missing bulb counts as dark.
bool lit(const Ref<QuelMovie>& bulb) {
    return bulb && (bulb->isPlaying() || bulb->getCurrentFrame() != NewLightGroup::BULB_OFF);
}

// Asks the same of all twenty bulbs. As missing bulbs are dark, a ring also counts as dark when
// there is no dialog at all, but as lit only when every bulb is there.
bool ringIs(int star, bool on) {
    for (int number = 1; number <= BULBS_PER_STAR; ++number)
        if (lit(starBulb(star, number)) != on)
            return false;
    return true;
}

// The flashes hold the bulbs still; the chase plays them.
bool chaseRuns(int star) {
    // One playing bulb is enough, as the chase need not have all twenty moving.
    for (int number = 1; number <= BULBS_PER_STAR; ++number)
        if (const auto bulb = starBulb(star, number); bulb && bulb->isPlaying())
            return true;
    return false;
}

// The steps of the chase round a star whose bulbs are lit, bulb n being in step n mod 4.
std::set<int> litSteps(int star) {
    // For a steady step of the chase the set has one member: bulbs 3, 7, 11, 15 and 19 give {3}.
    // Bulb 20 belongs to step 0.
    std::set<int> steps;
    for (int number = 1; number <= BULBS_PER_STAR; ++number)
        if (lit(starBulb(star, number)))
            steps.insert(number % CHASE_STEPS);
    return steps;
}

template <class T>
bool showsVisible(const rig::Device& device) {
    return std::ranges::any_of(device.findAll<T>(), [](const auto& shown) { return shown->visible; });
}

// Counts the times that a star's ring went dark all over.
class Flashes {
public:
    explicit Flashes(int star) : star(star) {}
    // Samples the ring at the moment of the call, so it has to be called at every step or a short
    // flash is missed. Readings of dark, lit, dark, lit, dark count 0, 0, 1, 1, 2. Calling it
    // again within a step adds nothing, since the ring has not changed.
    int count() {
        const bool dark = ringIs(star, false);
        if (dark && !wasDark)
            ++darkenings;
        wasDark = dark;
        return darkenings;
    }

private:
    int star;
    // Starts as dark, so the unlit ring before the stars land is not taken for a flash.
    bool wasDark = true;
    int darkenings = 0;
};

// Sets up all its conditions before the level is played, so that nothing on the way is missed, and
// compares them with the timetables at the end. The player already has two stars on this level,
// which makes the third one new and sends it flying to the bar.
TEST(Timings, OfAThreeStarWinFromTheRollUpToTheHeart) {
    MapFixture game(LEVEL_TO_WIN, {}, 2);
    Timeline timeline(game);
    timeline.watchSound("first leftover card", "score_bonus");
    timeline.watch("reveal", [] { return bool(markOf("1")); });
    for (int star = 1; star <= 3; ++star)
        timeline.watchSound(fmt::format("star {}", star), fmt::format("score_star_land_{}", star));
    // The mark exists from the start of the reveal but is transparent, so its appearance is read
    // from its alpha. Its mere existence is the reveal's origin above.
    for (const char* line : {"1", "2"})
        timeline.watch(fmt::format("mark {}", line), [line] { return markOf(line) && markOf(line)->alpha > 0; });
    timeline.watchSound("heart", "powerup_on_fire");
    timeline.watch("flourish", [&] { return showsVisible<LevelOutAnimation>(game); });
    timeline.watch("roll-up", [&] { return bool(game.find<EndGameScoreRollup>()); });
    timeline.watch("three rings lit", [] { return ringIs(1, true) && ringIs(2, true) && ringIs(3, true); });
    Flashes flashes(1);
    // The five conditions share one counter. The fifth should not come true, and so it also keeps
    // the counter sampled at every step to the end.
    for (int flash = 1; flash <= 5; ++flash)
        timeline.watch(fmt::format("flash {} over", flash), [&flashes, flash] { return flashes.count() >= flash; });
    // Filled by the chase condition in the one poll in which it holds. The condition after it runs
    // later in the same poll and finds the same steps, so it holds only once the light has moved
    // on.
    std::set<int> firstStepOfTheChase;
    timeline.watch("chase", [&] {
        if (!chaseRuns(1) || !chaseRuns(2) || !chaseRuns(3))
            return false;
        firstStepOfTheChase = litSteps(1);
        return true;
    });
    timeline.watch("chase steps on",
                   [&] { return !firstStepOfTheChase.empty() && litSteps(1) != firstStepOfTheChase; });
    timeline.watch("NEW!", [&] { return showsTextStartingWith(game, L("NEW_STR")); });
    // -1 stands for not yet read. The bar's count is noted at the first step of the reveal, and
    // the event is the first higher count.
    int starsAtReveal = -1;
    timeline.watch("new star on the bar", [&] {
        const int shown = TitleScreen::getNotificationStrip()->getStars();
        if (starsAtReveal < 0 && markOf("1"))
            starsAtReveal = shown;
        return starsAtReveal >= 0 && shown > starsAtReveal;
    });

    const Ref<GameBoard> board = game.winWithEveryStar(LEVEL_TO_WIN);
    ASSERT_TRUE(board) << "the level dialog never opened, or the level was not won";
    const int leftover = board->Draw->length();
    ASSERT_GT(leftover, 1);
    // Added only now because the number of cards left is known only after the win. Each card plays
    // the sound once, so the last has come when the plays reach that number.
    timeline.watch("last leftover card", [&] { return AudioDevice::timesPlayed("score_bonus") >= leftover; });
    ASSERT_TRUE(game.waitUntil([&] { return showsTextStartingWith(game, L("CARD_BONUS")); }, 5));
    EXPECT_TRUE(showsTextStartingWith(game, fmt::format("{}1000 x {}", L("CARD_BONUS"), leftover)));
    ASSERT_TRUE(game.waitUntil([] {
        const auto dialog = NewLevelInNOutDialog::instance();
        return dialog && dialog->dialogMode() == NewLevelInNOutDialog::MODE_SUCCEED;
    }));
    ASSERT_TRUE(game.waitUntil([] { return chaseRuns(1); }, 5));
    // A step of the chase later, the light round the middle star has moved back where the others moved on.
    std::vector<std::set<int>> chase{litSteps(1), litSteps(2), litSteps(3)};
    // A step of the chase lasts 0.15 s. Since the chase has only just begun, 0.22 s falls after
    // the first change and before the second, at 0.3 s.
    game.wait(0.22);
    for (int star = 1; star <= 3; ++star) {
        ASSERT_EQ(chase[star - 1].size(), 1) << "star " << star;
        // The others go one step on, so 3 wraps round to 0. Adding 3 modulo 4 is the same as one
        // step back, so star 2 goes from 0 to 3.
        const int step = (*chase[star - 1].begin() + (star == 2 ? CHASE_STEPS - 1 : 1)) % CHASE_STEPS;
        EXPECT_EQ(litSteps(star), std::set{step}) << "star " << star;
    }
    game.wait(2);
    // The rings have gone dark four times and not again, even with the chase running for two
    // seconds more.
    EXPECT_FALSE(timeline.at("flash 5 over"));
    ASSERT_EQ(board->NumStarsEarned(), 3);
    timeline.watch("map", &NewMapManager::mapShowing);
    // The pin flies all the stars that the level now has, from "starOne".
    timeline.watchSound("pin star", "star");
    game.tap("inst_btn_2b"); // NEXT
    ASSERT_TRUE(game.waitUntil(&NewMapManager::mapShowing));
    game.wait(2);

    expectMoments(timeline, "roll-up", {{"first leftover card", 0.4}});
    // Cards follow one another after 1 / leftover seconds, kept between 0.05 and 0.5. Ten cards
    // take 0.1 s each, so the last comes 0.9 s after the first; thirty would give 0.033, are held
    // at 0.05 and take 1.45 s.
    expectMoments(timeline, "first leftover card",
                  {{"last leftover card", (leftover - 1) * std::clamp(1.0 / leftover, 0.05, 0.5)}});
    // The third star lands at 0.8 s and sets off four quick flashes of every ring, 0.3 s apart, and 0.45 s after
    // the last of them the chase.
    expectMoments(timeline, "reveal",
                  {{"flourish", 0.2},
                   {"three rings lit", 0.8},
                   {"flash 1 over", 1.25},
                   {"flash 2 over", 1.55},
                   {"flash 3 over", 1.85},
                   {"flash 4 over", 2.15},
                   {"chase", 2.6},
                   {"chase steps on", 2.75},
                   {"star 1", 0.2},
                   {"star 2", 0.4},
                   {"star 3", 0.6},
                   {"mark 1", 1.1},
                   {"mark 2", 1.4},
                   {"heart", 1.7},
                   // The new third star leaves once it has landed, 0.2 s after it came, and flies for 1 s.
                   {"NEW!", 0.8},
                   {"new star on the bar", 1.8}});
    // Counted from the first step at which the map shows, not from the tap on NEXT.
    expectMoments(timeline, "map", {{"pin star", 1}});
}

TEST(Timings, OfTheMascotsAfterTheBeginDialogHasDroppedIn) {
    MapFixture game(LEVEL_TO_WIN);
    Timeline timeline(game);
    timeline.watchSound("drop-in", "whoosh");
    timeline.watch("mascots", [&] { return showsVisible<LevelInOutAnimation>(game); });
    NewMapManager::showLevelSummary(MapWorlds::getLevelByID(LEVEL_TO_WIN));
    game.wait(2);
    // The dialog takes 0.5 s to drop in and the mascots follow 0.2 s later, so 0.7 s after the
    // sound.
    expectMoments(timeline, "drop-in", {{"mascots", DROP_IN_SECONDS + 0.2}});
}

// The leftover cards bring the third star, and the roll-up stays until the meter has taken it in.
TEST(Timings, OfTheRollUpWaitingForTheStarMeter) {
    MapFixture game(LEVEL_TO_WIN, {}, 2);
    const Ref<GameBoard> board = game.startLevel(LEVEL_TO_WIN);
    game.wait(3);
    DialogBase::closeAll();
    ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    // The third star must still be missing here, or the points added below would give the meter
    // nothing new to take in.
    ASSERT_LT(board->NumStarsEarned(), 3);
    const int leftover = board->Draw->length();
    ASSERT_GT(leftover, 0);

    Timeline timeline(game);
    const auto meter = board->NewHUD->starMeter;
    timeline.watch("roll-up", [&] { return bool(game.find<EndGameScoreRollup>()); });
    // Does more than watch: when the last card has sounded it adds the last of the level's star
    // criteria as points, which sets the meter moving just as the roll-up is about to close. It
    // then returns true, so the points are added once.
    timeline.watch("last leftover card", [&] {
        if (AudioDevice::timesPlayed("score_bonus") < leftover)
            return false;
        board->Score->addPoints(board->Level->starCriteria().back());
        return true;
    });
    // These three build on one another. Without the link to the earlier event, an idle meter or a
    // missing roll-up would count before anything had started.
    timeline.watch("meter busy", [&] { return timeline.at("last leftover card") && meter->getAnimating(); });
    timeline.watch("meter idle", [&] { return timeline.at("meter busy") && !meter->getAnimating(); });
    timeline.watch("roll-up gone", [&] { return timeline.at("roll-up") && !game.find<EndGameScoreRollup>(); });
    ASSERT_TRUE(game.waitUntil([&] { return bool(timeline.at("roll-up gone")); }, 20));
    EXPECT_EQ(board->NumStarsEarned(), 3);

    // The step after the last card finds none and closes 0.3 s later; while the meter is busy, the close is tried
    // again every second, and the roll-up then leaves in 0.3 s. Each of these waits may end a frame late.
    const double delay = std::clamp(1.0 / leftover, 0.05, 0.5);
    // With ten cards left the delay is 0.1 s, so the first try to close comes 0.4 s after the last
    // card.
    const double firstTry = *timeline.at("last leftover card") + delay + 0.3;
    const auto idle = timeline.at("meter idle");
    ASSERT_TRUE(idle);
    // If the meter were idle by then, the roll-up would close at the first try and the waiting
    // would go untested.
    ASSERT_GT(*idle, firstTry) << "the meter was idle before the roll-up tried to close";
    // The number of one-second waits until a try finds the meter idle: idle 1.3 s after the first
    // try takes 2. The tolerance is taken off first, so an idle time read a frame late, at 1.01 s,
    // still gives 1 and not 2.
    const double tries = std::ceil(*idle - firstTry - TOLERANCE);
    // One frame for each of the three fixed waits and for each further try. Two tries allow 5 /
    // 60, about 0.083 s, on top of the usual tolerance.
    const double lateness = (3 + tries) / 60;
    expectMoments(timeline, "last leftover card", {{"roll-up gone", delay + 0.3 + tries + 0.3, TOLERANCE + lateness}});
}

TEST(Timings, OfGivingUpWhenOutOfCards) {
    MapFixture game(4);
    game.startLevel(3);
    game.wait(3);
    DialogBase::closeAll();
    rig::Bot(game).drawUntilOutOfCards();
    ASSERT_TRUE(LevelFailUpsell_v2::showing());
    game.wait(1.5);

    Timeline timeline(game);
    timeline.watchSound("sting", "abandon_level_stinger_C");
    timeline.watch("input blocked", [] { return !GameRoot::GameStage->interactive; });
    timeline.watchSound("voice", "abandon_level_go_");
    // Input is open before the tap too, so this counts only after it has been seen blocked.
    timeline.watch("input back", [&] { return timeline.at("input blocked") && GameRoot::GameStage->interactive; });
    game.tap("inst_endLevelBtn");
    game.wait(2);
    expectMoments(timeline, "sting", {{"input blocked", 0}, {"voice", 0.5}, {"input back", 0.9}});
}

TEST(Timings, OfAWorldChangeByHoldingPastTheTopAndOfTheZoomIntoALevel) {
    MapFixture game(4);
    Timeline timeline(game);
    timeline.watch("past the top", [&] { return game.map->mapScrollY() > 0; });
    timeline.watch("blur", [&] { return showsTextStartingWith(game, L("NEXT_WORLD")); });
    timeline.watch("four dots", [&] { return showsTextStartingWith(game, L("NEXT_WORLD") + "...."); });
    timeline.watch("next world", [&] { return game.map->currentWorldId() == 2; });
    // Brings the map to its edge, so that the pull goes past the top at once. It is held for 1.5
    // s, longer than the 1.205 s after which the world changes.
    game.map->setMapScrollY(0);
    game.pull(200);
    game.wait(1.5);
    game.letGo();
    game.wait(1);
    expectMoments(timeline, "past the top", {{"blur", 0.33}, {"four dots", 1.08}, {"next world", 1.205}});

    // Takes over the polling from the first timeline, whose moments have been checked by now.
    Timeline zoom(game);
    const auto layer = game.map->scrollContainer();
    // Set just before close() is called, so the first step after the call becomes the origin of
    // the zoom.
    bool closing = false;
    zoom.watch("zoom", [&] { return closing; });
    zoom.watch("twice as large", [&] { return layer->scaleX() >= 2; });
    zoom.watch("faded", [&] { return layer->alpha <= 0; });
    closing = true;
    NewMapManager::close(true);
    game.wait(2);
    expectMoments(zoom, "zoom", {{"twice as large", 0.5}, {"faded", 1.5}});
}

// Climbs from the element's parent to the top and compares addresses, so an element is not within
// itself.
bool isWithin(const QuelElement& element, const QuelElement& ancestor) {
    for (auto parent = element.parent(); parent; parent = parent->parent())
        if (parent.get() == &ancestor)
            return true;
    return false;
}

TEST(Timings, OfTheWayIntoTheSecondWorldAfterTheLastLevelOfTheFirst) {
    MapFixture game(14);
    Timeline timeline(game);
    timeline.watch("next dialog", [] { return NewLevelInNOutDialog::instance() != nullptr; });
    bool arrived = false;
    bool dimmed = false;
    timeline.watch("arrival", [&] { return arrived; });
    // Records level 15, the last of the first world, as won, so that the move below leads to level
    // 16 in the second.
    PlayerItems::updateLevel(15, 9000, 1, 0);
    PlayerItems::updateCurrentLevelID();
    game.map->dimMapOnChange = true;
    game.map->movePlayerToNextLevel(closure([&] {
        arrived = true;
        // Read inside the callback because the brightness matters at the moment of arrival. One
        // image of the current map at half red is enough.
        dimmed = std::ranges::any_of(game.findAll<QuelImage>(), [&](const Ref<QuelImage>& image) {
            return image->colorTransform().redMultiplier == 0.5 && isWithin(*image, *game.map->currentMap());
        });
    }));
    game.wait(5);
    EXPECT_EQ(game.map->currentWorldId(), 2);
    EXPECT_TRUE(dimmed) << "the new world's art is at half brightness";
    // The request to dim holds for one change of world and is cleared by it.
    EXPECT_FALSE(game.map->dimMapOnChange);
    expectMoments(timeline, "arrival", {{"next dialog", 2.2}});
}

} // namespace
} // namespace game_lib
