/*
 * Tests the static registry of perks and buffs from within a booted game: which entries apply at a
 * given place, which of several entries of one type counts, and what is announced when an entry is
 * renewed, dropped or runs out. Perks go in as whole lists through setActivePerks, buffs through
 * the player record that PlayerItems reads. The fixture writes the perk events sent by the root
 * into one list of strings, so a test empties that list right before the step whose events it
 * checks.
 */
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "rig/Game.h"
#include "rig/Perks.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Player.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using Type = msg::PerkBuff::PerkBuffType;
using Restriction = msg::PerkBuff::RestrictionType;
using Registry = PerkBuffManager;

class PerkRegistry : public testing::Test {
protected:
    // The listeners are added after the boot, so events sent while the game starts up are not
    // recorded.
    void SetUp() override {
        game.savePlayer(30);
        game.bootOntoQuietMap();
        for (const char* type : {PerkBuffEvent::PerkBuffStartedEvent, PerkBuffEvent::PerkBuffExpiredEvent,
                                 PerkBuffEvent::PerkBuffEndedEvent, PerkBuffEvent::PerkBuffUpdatedEvent})
            GameRoot::Singleton->addEventListener(
                type, closure(listener.get(), [this](Event& event) {
                    // An entry reads as type, space, ID. An update of the registry as a whole
                    // carries the ID -1, hence "perk_buff_updated -1" in the tests below.
                    events.push_back(event.type + " " + std::to_string(dynamic_cast<PerkBuffEvent&>(event).ID));
                }));
    }

    // Card points doubled, for 15 minutes, with the restriction and range given.
    static Ref<msg::ActivePerk> perk(int id, int restriction = Restriction::NONE, int from = 0, int to = 0) {
        const auto record = rig::activePerk(id, 10007, 900);
        record->perk()->setRestriction(restriction);
        // A range counts as given only when its upper end is not 0; a lower end alone is ignored.
        if (to) {
            record->perk()->setRestrictionFrom(from);
            record->perk()->setRestrictionTo(to);
        }
        return record;
    }

    // Keeps the order of the list, so callers can check the ranking as well as the members.
    static std::vector<int> idsOf(const Registry::List& entries) {
        std::vector<int> ids;
        for (const auto& entry : entries)
            ids.push_back(entry->getID());
        return ids;
    }

    rig::Game game;
    Ref<Object> listener = make<Object>();
    std::vector<std::string> events;
};

TEST_F(PerkRegistry, AnEntryAppliesWhereItsRestrictionSays) {
    // The level of the dialogs and of the level played is 12, in the first world.
    enum { ANY = 1, TOURNAMENT, DAILY, PROGRESSION, WORLDS_2_3, LEVEL_12, LEVELS_1_11 };
    // The enum starts at 1, so its names serve as the perks' IDs, 1 to 7 in the order listed here.
    Registry::setActivePerks({perk(ANY), perk(TOURNAMENT, Restriction::TOURNAMENT), perk(DAILY, Restriction::DAILY),
                              perk(PROGRESSION, Restriction::PROGRESSION), perk(WORLDS_2_3, Restriction::WORLD, 2, 3),
                              perk(LEVEL_12, Restriction::LEVEL, 12, 12),
                              perk(LEVELS_1_11, Restriction::LEVEL, 1, 11)});
    // Sorted by ID, because this test is about which entries apply and not about their rank.
    const auto applying = [] {
        std::vector<int> ids = idsOf(Registry::getActivePerks(true));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    using testing::ElementsAre;
    // Either of the two would narrow the list, and the check for the map would then fail for the
    // wrong reason.
    ASSERT_FALSE(GameRoot::isGameInProgress() || NewLevelInNOutDialog::instance());
    EXPECT_THAT(applying(), ElementsAre(1, 2, 3, 4, 5, 6, 7)) << "on the map everything applies";

    Ref<LevelDescriptor> secondWorld;
    // Takes the first level of world 2 from level 12 upwards. The map has to contain one, as
    // nothing else ends the search.
    for (int id = 12; !secondWorld; ++id)
        if (const auto level = MapWorlds::getLevelByID(id); level->worldID == 2)
            secondWorld = level;
    // Ranges include both ends: 12 to 12 matches level 12, while 1 to 11 just misses it, and
    // worlds 2 to 3 match world 2. The daily perk is left out at the dialog, yet applies once the
    // level is being played.
    for (const auto& [level, expected] : std::vector<std::pair<Ref<LevelDescriptor>, std::vector<int>>>{
             {MapWorlds::getLevelByID(12), {ANY, PROGRESSION, LEVEL_12}},
             {secondWorld, {ANY, PROGRESSION, WORLDS_2_3}}}) {
        SCOPED_TRACE(level->id);
        const auto dialog = make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, level);
        ASSERT_EQ(NewLevelInNOutDialog::instance(), dialog);
        EXPECT_EQ(applying(), expected) << "at the level dialog";
        // Put away before the next turn, which expects its own dialog to be the current instance.
        dialog->cleanup();
    }

    game.startLevel(12);
    EXPECT_THAT(applying(), ElementsAre(ANY, DAILY, PROGRESSION, LEVEL_12)) << "during a level of the map";
}

// Perk 1 stacks and doubles, perk 2 does not stack and gives 1.5. The map of best entries keeps
// perk 1 alone, the list for the type still names both with the better one first, and the value is
// 2, not a sum or product of the two.
TEST_F(PerkRegistry, OneEntryThatDoesNotStackGivesWayToABetterOneThatDoes) {
    const auto stacking = perk(1);
    stacking->perk()->setStackable(true);
    const auto single = perk(2);
    single->perk()->setValue(1.5);
    // Locked up to and including its level.
    const auto locked = perk(3);
    locked->perk()->setMinLevel(PlayerItems::getCurrentLevelID());
    const auto unlocked = perk(4, Restriction::NONE);
    // Moved to a type of its own, so that it does not compete with perks 1 and 2 and its activity
    // can be read by type.
    unlocked->perk()->setType(Type::POINTS_CLEAR_BOARD);
    unlocked->perk()->setMinLevel(PlayerItems::getCurrentLevelID() - 1);
    Registry::setActivePerks({single, stacking, locked, unlocked});

    EXPECT_THAT(idsOf(Registry::getBestActivePerksAndBuffsMap()[Type::POINTS_PLAY_CARD]), testing::ElementsAre(1));
    EXPECT_THAT(idsOf(Registry::getBestActivePerkBuffForType(Type::POINTS_PLAY_CARD)), testing::ElementsAre(1, 2));
    EXPECT_EQ(Registry::getPerkBuffValue(Type::POINTS_PLAY_CARD).value, 2);
    EXPECT_TRUE(Registry::getPerkBuffValue(Type::POINTS_CLEAR_BOARD).active);
    EXPECT_FALSE(Registry::getActivePerkBuffByID(3)->isActive());
    // The locked perk 3 sorts behind perk 4 in spite of its lower ID.
    EXPECT_THAT(idsOf(Registry::sortList(Registry::getActivePerks())), testing::ElementsAre(1, 2, 4, 3));

    const PerkBuffValue none = Registry::getPerkBuffValueMax(Type::LIVES_REFRESH);
    EXPECT_EQ(none.value, 0);
    EXPECT_FALSE(none.active);
}

TEST_F(PerkRegistry, PerksAreRenewedInPlaceAndEndWhenTheServerDropsThem) {
    Registry::setActivePerks({perk(1), perk(2)});
    // Held on to so that the renewal can be shown to update this very object instead of replacing
    // it.
    const Ref<ActivePerkBuff> first = Registry::getActivePerkBuffByID(1);
    Registry::TriggerPerkSplash = false;
    events.clear();

    auto renewed = perk(1);
    // The message counts in milliseconds and expiresIn() in seconds: 3,600,000 here becomes 3600
    // there, give or take the time that passes in between.
    renewed->setTimeRemaining(60 * 60 * 1000);
    Registry::setActivePerks({renewed});
    EXPECT_EQ(Registry::getActivePerkBuffByID(1), first);
    EXPECT_NEAR(first->expiresIn(), 3600, 2);
    EXPECT_FALSE(first->hasStarted());
    EXPECT_FALSE(Registry::TriggerPerkSplash);
    EXPECT_FALSE(Registry::getActivePerkBuffByID(2));
    // Perk 2 is absent from the new list and so ends, without an expiry. The renewed perk 1 sends
    // nothing under its own ID.
    EXPECT_THAT(events, testing::UnorderedElementsAre("perk_buff_ended 2", "perk_buff_updated -1"));
}

TEST_F(PerkRegistry, ABuffThatRanOutBeforeItsStartEndsWithoutStarting) {
    const auto record = [](int id, double secondsLeft) {
        const auto buff = make<msg::ActiveBuff>();
        buff->setId(id);
        buff->setTimeRemaining(secondsLeft * 1000);
        return buff;
    };
    // As the server's player record brings them.
    const auto info = make<msg::PlayerInfo>();
    // Coins and lives are sent as they stand, so that the record brings a change of buffs alone.
    info->setCoins(PlayerItems::getTokens());
    info->setLives(PlayerItems::getLives());
    info->setActiveBuffs({record(10007, -5), record(10006, 600)});
    events.clear();
    PlayerItems::updateFromPlayerInfo(info);
    // Repeated events count here: two updates are expected. Buff 10007 arrives five seconds
    // overdue, so it expires and ends but has no start among its events.
    EXPECT_THAT(events, testing::UnorderedElementsAre("perk_buff_expired 10007", "perk_buff_ended 10007",
                                                      "perk_buff_updated -1", "perk_buff_started 10006",
                                                      "perk_buff_updated -1"));
    EXPECT_FALSE(Registry::isPerkBuffActive(10007));
    EXPECT_TRUE(Registry::isPerkBuffActive(10006));
    ASSERT_EQ(PlayerItems::getAllActiveBuffInfo().size(), 1u);

    events.clear();
    Registry::clear();
    EXPECT_TRUE(events.empty()) << "signing out drops the buffs without a word";
    EXPECT_FALSE(Registry::isPerkBuffActive(10006));
}

} // namespace
} // namespace game_lib
