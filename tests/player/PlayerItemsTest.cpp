/*
 * Exercises the player's holdings: lives, coins, items, level results, gifts and event tickets.
 * Amounts come in two layers, a confirmed count and an escrow of changes since, which the getters
 * combine and clearEscrow settles. The tests move the device's clock forward and call the update
 * methods to see what time has brought, or restart the stores to see what was saved. PlayerItems
 * is static, so steps within a test build on each other and their order matters. Announcements are
 * heard through listeners on the root.
 */
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "player/PlayerFixture.h"
#include "rig/Perks.h"
#include "vux/messages/Gifts.h"
#include "vux/messages/Player.h"
#include "vux/messages/Store.h"

namespace game_lib {
namespace {

using testing::ElementsAre;
using Player = PlayerFixture;
using P = PlayerItems;

// A life takes 30 minutes. At 35 minutes overdue two have come, at the due time and 30 minutes
// later, so the next is 25 away. At 65 minutes three are due, but the count stops at 5 and the
// wait ends. A life due exactly now has not come yet.
TEST_F(Player, LivesRegenerateFromTheirDueTime) {
    const struct {
        int lives;
        double minutesOverdue;
        int expectedLives;
        std::optional<double> expectedWait;
    } cases[] = {{3, 65, 5, std::nullopt}, {2, 35, 4, 25}, {2, 0, 2, 0}};
    for (const auto& each : cases) {
        P::setLives(each.lives);
        P::setTimeNextLife(Date{now() - each.minutesOverdue * MINUTE});
        P::updateLives();
        EXPECT_EQ(P::getLives(), each.expectedLives);
        const auto next = P::getTimeNextLife();
        EXPECT_EQ(next ? std::optional((next->time - now()) / MINUTE) : std::nullopt, each.expectedWait);
    }
}

// A save may hold any count and any due time. Counted a life at a time, these would take hours.
TEST_F(Player, LivesFarBelowZeroDueLongAgoFillAtOnce) {
    GameSettings::TimeToRegenerateLife = 1;
    // The fields are written in the order in which load reads them, little-endian, so a field
    // added or moved here shifts all that follow.
    ByteArray blob;
    blob.endian = std::endian::little;
    // About 2.1 billion lives are missing up to 5, so the count has to be worked out and not
    // stepped through.
    for (const int field : {3, 0, 0, std::numeric_limits<int>::min() + 1})
        blob.writeInt(field); // version, tees, coins, lives
    blob.writeDouble(1);      // the next life, in the first millisecond of 1970
    for (int field = 0; field < 4; ++field)
        blob.writeInt(0); // unlocks, gift requests, inventory, levels
    P::load(blob.bytes);
    EXPECT_EQ(P::getLives(), 5);
    EXPECT_FALSE(P::getTimeNextLife());
}

TEST_F(Player, LivesComeBackWhileTheGameIsClosed) {
    P::removeLives(1);
    // The second loss comes 20 minutes into the wait and must not restart it. After 31 minutes in
    // all one life is back: 5 - 1 - 2 + 1 = 3. With a restarted wait it would be 2.
    device.skipTime(20 * 60);
    P::removeLives(2);
    device.skipTime(11 * 60);
    restart();
    EXPECT_EQ(P::getLives(), 3);
}

TEST_F(Player, AWinGivesTheLifeBackOnlyOnce) {
    P::removeLives(1);
    P::addLifeOnLevelCompletion();
    EXPECT_EQ(P::getLives(), 5);
    P::removeLives(1);
    // Here the lost life has already come back by itself after 30 minutes, so the win must not add
    // a sixth.
    device.skipTime(31 * 60);
    P::addLifeOnLevelCompletion();
    EXPECT_EQ(P::getLives(), 5);
}

TEST_F(Player, SettlementFoldsEveryEscrow) {
    constexpr int JOKER = PremiumItems::ITEMID_JOKER;
    P::setBucks(30);
    // Spending may go below zero in escrow, 30 - 50 = -20, and settlement brings the total up to
    // 0.
    P::removeBucks(50);
    P::addEscrowLives(2);
    P::addItemToInventory(JOKER, 3);
    P::addFreeItemToInventory(JOKER);
    // Free items go first: of three uses one takes the free joker and two take bought ones, so the
    // list of used purchases has two entries.
    for (int use = 0; use < 3; ++use)
        EXPECT_TRUE(P::useItem(JOKER));
    P::addFreeItemToInventory(JOKER);
    EXPECT_EQ(P::getTokens(), -20);
    EXPECT_THAT(P::getUsedPurchasedList(), ElementsAre(JOKER, JOKER));

    P::clearEscrow();
    EXPECT_EQ(P::getTokens(), 0);
    EXPECT_EQ(P::getLives(), 7);
    EXPECT_EQ(P::getLivesEscrow(), 0);
    // Three bought less two used leaves one. The free joker added last does not become part of the
    // settled count.
    EXPECT_EQ(P::getInventoryItemCount(JOKER), 1);
    EXPECT_THAT(P::getUsedPurchasedList(), ElementsAre());

    device.expectError("doesn't have 1005");
    EXPECT_FALSE(P::useItem(1005));
}

TEST_F(Player, AnInfiniteZovaveziNeverRunsOutAndABundleIsNeverUsedUp) {
    constexpr int ZOVAVEZI = PremiumItems::ITEMID_ZOVAVEZI;
    constexpr int BUNDLE = PremiumItems::ITEMID_STOREBUNDLE;
    // While this perk runs, the item counts as infinite: using it succeeds, leaves the free one in
    // place and puts nothing on the list of used purchases.
    PerkBuffManager::setActivePerks({rig::activePerk(1, 10044, 900)});
    ASSERT_TRUE(P::getInventoryItemInfinite(ZOVAVEZI));
    P::addItemToInventory(BUNDLE);
    for (int use = 0; use < 3; ++use) {
        EXPECT_TRUE(P::useItem(ZOVAVEZI));
        EXPECT_TRUE(P::useItem(BUNDLE));
    }
    EXPECT_EQ(P::getInventoryItemFreeCount(ZOVAVEZI), 1);
    EXPECT_EQ(P::getInventoryItemCount(BUNDLE), 1);
    EXPECT_THAT(P::getUsedPurchasedList(), ElementsAre());

    P::clearEscrow();
    EXPECT_TRUE(device.logged("items>removed>power_up_award_lost (n:" +
                              EventUtils::powerupNameToEventName(PremiumItems::getItem(ZOVAVEZI)->name()) + " v:1 "))
        << "the free one that cannot be taken away is reported lost at each settlement";
    EXPECT_EQ(P::getInventoryItemFreeCount(ZOVAVEZI), 1);
}

TEST_F(Player, ALevelKeepsItsBestResult) {
    buildWorlds({1});
    const struct {
        int score, stars, keptScore, keptStars, currentLevel;
    } results[] = {
        {900, 0, 900, 0, 1}, {700, 1, 700, 1, 2}, {5000, 3, 5000, 3, 2}, {6000, 1, 6000, 3, 2}, {9000, 0, 6000, 3, 2}};
    // The rows build on each other. 700 with a star replaces 900 without one, and from then on
    // score and stars are kept at their best separately, so 6000 with one star keeps the earlier
    // three. An attempt without stars changes nothing after a win, even at 9000, and does not open
    // the next level.
    for (const auto& result : results) {
        P::updateLevel(1, result.score, result.stars, -1);
        EXPECT_EQ(P::getLevelScore(1), result.keptScore);
        EXPECT_EQ(P::getLevelStars(1), result.keptStars);
        EXPECT_EQ(P::getCurrentLevelID(), result.currentLevel);
    }
}

TEST_F(Player, ATournamentLevelStartsAfreshAndNeverCounts) {
    WorldPack::buildWorldFromJSON(
        parseJson(R"({"id": 1000005, "name": "Tournament", "firstLevelID": 1000011, "numLevels": 9,
                                                "tournament": true, "mapType": "other"})"));
    // The four bonus stars are the whole total, so stars from a tournament level would show up in
    // it.
    P::addBonusStars(4);
    P::updateLevel(1000011, 800, 3, 0);
    EXPECT_EQ(P::getLevelTournamentStars(1000011, 0), 3) << "a first result takes its tournament, whatever the id";
    EXPECT_EQ(P::getTotalStars(), 4);
    // Another tournament id starts the level over: the result kept for tournament 0 is gone, and
    // the new one stands although 100 is less than 800.
    P::updateLevel(1000011, 100, 1, 8);
    EXPECT_EQ(P::getLevelTournamentStars(1000011, 0), 0);
    EXPECT_EQ(P::getLevelTournamentScore(1000011, 8), 100);
}

TEST_F(Player, UnlockBitsKeepTheirNeighbours) {
    buildWorlds({1, 2, 3});
    P::unlock(P::UNLOCK_EXTRA_LIFE);
    // The count stops at 15, the most that four bits hold. A sixteenth must not spill over into
    // the other unlocks, which are read back below.
    for (int i = 0; i < 16; ++i)
        P::addPermanentZovavezi();
    P::unlockWorld(3);
    EXPECT_EQ(P::getCurrentLevelID(), 31);
    // Only three worlds exist, so an unlock far beyond them ends at the last level of the third, 3
    // * 15 = 45.
    P::unlockWorld(4095);
    EXPECT_EQ(P::getCurrentLevelID(), 45);
    EXPECT_EQ(P::getNumPermanentZovavezis(), 15);
    EXPECT_EQ(P::getNumLivesCanEarn(), 6);
}

TEST_F(Player, ABundleOfferNeedsLevelEightAndRunsOut) {
    buildWorlds({1});
    // Six wins make level 7 the current one, one short of what the offer needs. Seven wins reach
    // level 8.
    P::setLevelsPlayed(wonLevels(6));
    P::setBundleOffers(0, "newplayer", Date{now() + MINUTE});
    EXPECT_EQ(P::getBundleOfferSku(), std::nullopt);
    P::setLevelsPlayed(wonLevels(7));
    P::setBundleOffers(0, "newplayer", Date{now() + MINUTE});
    // The offer still holds at the very millisecond it ends and is gone a second later.
    device.skipTime(60);
    EXPECT_EQ(P::getBundleOfferSku(), "newplayer");
    device.skipTime(1);
    EXPECT_EQ(P::getBundleOfferSku(), std::nullopt);
}

TEST_F(Player, TheServerReplacesConfirmedCountsAndLeavesEscrow) {
    // Settling in between makes these two confirmed, while the one added next stays in escrow. The
    // server's answer may replace only the first kind.
    P::addItemToInventory(1005, 2);
    P::clearEscrow();
    P::addItemToInventory(1005, 1);
    P::addBucks(5);
    P::addBonusStars(3);
    std::vector<int> announced;
    GameRoot::Singleton->addEventListener(PlayerItemsEvent::ItemUpdateEvent, closure([&](PlayerItemsEvent& event) {
                                              announced.push_back(event.Data["ID"].toInt());
                                          }));
    const auto info = make<msg::PlayerInfo>();
    // The fraction is cut off: 100 confirmed plus 5 in escrow gives the 105 below.
    info->setCoins(100.9);
    info->setLives(2);
    info->setTimedeltaToNextLife(90000);
    info->inventory().push_back(make<msg::InventoryItem>());
    info->inventory()[0]->setItemId(1009);
    info->inventory()[0]->setQuantity(4);
    P::updateFromPlayerInfo(info);
    // Reading everything after a restart shows that the merge was written to storage, and the
    // escrow with it.
    restart();

    EXPECT_EQ(P::getTokens(), 105);
    // The server does not list item 1005, so its confirmed two are gone and only the one in escrow
    // is left. That loss is not announced, whereas 1009 is.
    EXPECT_EQ(P::getInventoryItemCount(1005), 1);
    EXPECT_EQ(P::getInventoryItemCount(1009), 4);
    EXPECT_EQ(P::getTimeNextLife(), Date{now() + 90000});
    EXPECT_EQ(P::getBonusStars(), 3);
    EXPECT_THAT(announced, ElementsAre(1009));

    // With this switch on, the client's own lives win and the server's 0 is ignored.
    GameSettings::ClientLifeAuthority = true;
    info->setLives(0);
    P::updateFromPlayerInfo(info);
    EXPECT_EQ(P::getLives(), 2);
}

// Dispatch follows each operation's rule, not whether the value changed.
TEST_F(Player, ChangesAreAnnouncedOnTheRootAsEachOperationSays) {
    std::vector<std::string> heard;
    for (const char* type :
         {P::BucksUpdatedEvent, P::LivesUpdatedEvent, P::StarsUpdatedEvent, PlayerItemsEvent::ItemUpdateEvent})
        GameRoot::Singleton->addEventListener(type, closure([&](Event& event) { heard.push_back(event.type); }));
    // Sets up known coins and an escrow for both coins and lives, so that the later settlement has
    // something to fold.
    P::setBucks(40);
    P::addBucks(5);
    P::addEscrowLives(1);
    const auto mergeOfThreeItems = [] {
        const auto info = make<msg::PlayerInfo>();
        // Coins and lives are sent back just as they stand, so the announcements come from the
        // merge itself and not from a difference.
        info->setCoins(P::FeverBucks);
        info->setLives(P::getLives());
        for (const int itemId : {1001, 1005, 1009}) {
            info->inventory().push_back(make<msg::InventoryItem>());
            info->inventory().back()->setItemId(itemId);
        }
        P::updateFromPlayerInfo(info);
    };
    // The cases run in order on one state, so the first depends on the 40 set above. Setting equal
    // coins is silent, but setting equal lives is not; the escrow is subtracted there because
    // getLives includes it.
    const struct {
        const char* what;
        std::function<void()> operation;
        std::vector<std::string> expected;
    } cases[] = {
        {"the same coins", [] { P::setBucks(40); }, {}},
        {"other coins", [] { P::setBucks(41); }, {"BucksUpdated"}},
        {"the same lives", [] { P::setLives(P::getLives() - P::getLivesEscrow()); }, {"LivesUpdated"}},
        {"no stars to take", [] { P::removeBonusStars(0); }, {}},
        {"a minigame's stake", [] { P::set_money(-100); }, {}},
        {"settlement", [] { P::clearEscrow(); }, {}},
        {"a merge", mergeOfThreeItems, {"LivesUpdated", "ItemsUpdated", "ItemsUpdated", "ItemsUpdated"}},
    };
    // The record of events is emptied before each case, which also drops those from the setup.
    for (const auto& each : cases) {
        heard.clear();
        each.operation();
        EXPECT_EQ(heard, each.expected) << each.what;
    }

    const PlayerItemsEvent event(PlayerItemsEvent::ItemUpdateEvent, Value::record({{"ID", 1005}, {"Quantity", 2}}));
    const auto copy = event.clone();
    static_cast<PlayerItemsEvent&>(*copy).Data.set("Quantity", 7);
    EXPECT_EQ(event.Data["Quantity"].toInt(), 2) << "a clone's payload is its own";
}

TEST_F(Player, AGiftsTimesArriveAsDistancesFromNow) {
    const auto gift = [](int id, std::optional<double> expiresIn, std::optional<double> requested) {
        const auto record = make<msg::Gift>();
        record->setGiftId(id);
        record->setState(msg::Gift::GiftState::SENT);
        if (expiresIn)
            record->setExpiresIn(*expiresIn);
        if (requested)
            record->setTimeRequested(*requested);
        return record;
    };
    // A zero means different things in the two fields. As an expiry it counts as not given and
    // becomes a year from now, like an absent one. As a request time it means this moment, while
    // an absent one stays 0.
    P::setGifts({gift(1, 0, std::nullopt), gift(2, MINUTE, -MINUTE), gift(3, std::nullopt, 0)});
    EXPECT_EQ(P::getGift(1)->expiresIn(), now() + 365 * 24 * 60 * MINUTE);
    EXPECT_EQ(P::getGift(1)->timeRequested(), 0);
    EXPECT_EQ(P::getGift(2)->expiresIn(), now() + MINUTE);
    EXPECT_EQ(P::getGift(2)->timeRequested(), now() - MINUTE);
    EXPECT_EQ(P::getGift(3)->expiresIn(), now() + 365 * 24 * 60 * MINUTE);
    EXPECT_EQ(P::getGift(3)->timeRequested(), now());
    EXPECT_TRUE(P::hasGifts());
}

TEST_F(Player, ItemsLockByLevel) {
    buildWorlds({1});
    // Five wins make level 6 the current one, the level at which 1005 unlocks, while 1006 is still
    // locked.
    P::setLevelsPlayed(wonLevels(5));
    EXPECT_FALSE(PremiumItems::isLocked(1005));
    EXPECT_FALSE(PremiumItems::isLockedFromLevel(1005, 6));
    EXPECT_TRUE(PremiumItems::isLockedFromLevel(1005, 3));
    EXPECT_TRUE(PremiumItems::isLocked(1006));
    EXPECT_TRUE(PremiumItems::shouldShowItemTutorial(1005, 6));
    EXPECT_EQ(PremiumItems::getPowerupUnlockAtLevel(6)->itemId(), 1005);
    EXPECT_FALSE(PremiumItems::getPowerupUnlockAtLevel(7));
    EXPECT_EQ(PremiumItems::getItemBySKU("plus5_b")->itemId(), 1001);
    EXPECT_EQ(PremiumItems::getItemsByCategory("game").size(), 1u);
}

TEST_F(Player, AnItemForCoinsCostsItsSecondTierOrNothing) {
    const auto item = make<msg::PremiumItem>();
    item->setItemId(1006);
    // The middle price, 40, is the one that counts: 39 coins buy nothing and 100 leave 60.
    item->setPrice({10, 40, 90});
    PremiumItems::setPremiumItems({item});
    P::setBucks(39);
    PremiumItems::buyItemWithCallback(item);
    EXPECT_EQ(P::getInventoryItemCount(1006), 0);
    P::setBucks(100);
    PremiumItems::buyItemWithCallback(item);
    // The second purchase does not go through, although 60 coins would cover it.
    PremiumItems::buyItemWithCallback(item);
    EXPECT_EQ(P::getInventoryItemCount(1006), 1);
    EXPECT_EQ(P::getTokens(), 60);
}

// A tournament event that began a minute ago and runs for the given number of seconds.
void startTicketEvent(int cap, int periodSeconds, double seconds = 86400) {
    // The clock counts milliseconds and the event seconds, hence the division. As the start lies a
    // minute back, an event of 86400 seconds has 86340 left to run.
    const double start = GameRoot::ServerTime->currentTime() / 1000 - 60;
    const Value event = parseJson(R"({"id": 7, "world_id": 1000005, "min_levelid": 3, "ticket_cost": 1,
                                      "prizes": [], "mode_thresholds": [1, 2, 3], "strings": {"en": {}}})");
    event.set("ticket_cap", cap);
    event.set("ticket_time", periodSeconds);
    event.set("tournaments", Value::list({Value::record({{"id", 71}, {"start", start}, {"end", start + seconds}})}));
    TournamentEvent::init(Value::list({event}));
}

TEST_F(Player, TicketsFollowTheCurrentEventsCapAndPeriod) {
    P::setTickets(5);
    P::updateTicketsTimer();
    EXPECT_EQ(P::getTickets(), 0) << "without an event the cap is 0";
    EXPECT_EQ(P::getNextTicketTime(), std::nullopt);

    constexpr double PERIOD = 10 * MINUTE;
    // The 600 seconds are the same ten minutes as PERIOD.
    startTicketEvent(10, 600);
    int announced = 0;
    GameRoot::Singleton->addEventListener(P::TicketsUpdatedEvent, closure([&] { ++announced; }));

    P::setTickets(3);
    EXPECT_EQ(P::getNextTicketTime(), Date{now() + PERIOD});
    // Two whole periods bring 3 + 2 = 5 tickets, and the half already waited counts towards the
    // next, which leaves half a period.
    device.skipTime(2.5 * PERIOD / 1000);
    P::updateTicketsTimer();
    EXPECT_EQ(P::getTickets(), 5);
    EXPECT_EQ(P::getNextTicketTime(), Date{now() + PERIOD / 2});

    // Ten more periods would bring more than fit, so the count stops at the cap of 10 and no next
    // ticket is due.
    device.skipTime(10 * PERIOD / 1000);
    P::updateTicketsTimer();
    EXPECT_EQ(P::getTickets(), 10);
    EXPECT_EQ(P::getNextTicketTime(), std::nullopt);
    P::addTickets(4);
    EXPECT_EQ(P::getTickets(), 10);
    // Taking more than there are ends at 0, and a negative amount changes nothing.
    P::removeTickets(12);
    EXPECT_EQ(P::getTickets(), 0);
    P::removeTickets(-3);
    EXPECT_EQ(announced, 3);
    // Both the count and the due time come back from storage. No time has passed since the tickets
    // were taken, so a full period remains.
    restart();
    EXPECT_EQ(P::getTickets(), 0);
    EXPECT_EQ(P::getNextTicketTime(), Date{now() + PERIOD});
}

// Every period since the ticket fell due brings one, and the part of a period already waited carries over.
TEST_F(Player, TicketsAfterALongAbsenceComeAllAtOnceWithNothingLost) {
    constexpr int PERIODS_AWAY = 300'000'000; // about nine and a half years of one-second periods
    // The cap is as high as an int goes so that it cannot cut the count short, and the event lasts
    // twice the absence so that it is still running at the end.
    startTicketEvent(std::numeric_limits<int>::max(), 1, 2.0 * PERIODS_AWAY);
    P::setTickets(0);
    device.skipTime(PERIODS_AWAY + 0.5);
    P::updateTicketsTimer();
    EXPECT_EQ(P::getTickets(), PERIODS_AWAY);
    // The absence was half a second longer than a whole number of periods, so half a second of the
    // next one remains.
    EXPECT_EQ(P::getNextTicketTime(), Date{now() + 500});
    // The amount has to be logged with all its digits, not in exponent form.
    EXPECT_TRUE(device.logged("n:generated v:300000000 "));

    // Now there is room for only two more. In three seconds tickets fall due at 0.5, 1.5 and 2.5,
    // and the third must be dropped.
    startTicketEvent(PERIODS_AWAY + 2, 1, 2.0 * PERIODS_AWAY);
    device.skipTime(3);
    P::updateTicketsTimer();
    EXPECT_EQ(P::getTickets(), PERIODS_AWAY + 2) << "stops at the cap";
    EXPECT_EQ(P::getNextTicketTime(), std::nullopt);
}

} // namespace
} // namespace game_lib
