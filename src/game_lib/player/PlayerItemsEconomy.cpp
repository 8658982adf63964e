// Coins, tees, lives, tickets and bonus stars.
#include "game_lib/player/PlayerItems.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/perksbuffs/ActivePerkBuff.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/Common.h"
#include "vux/messages/Perks.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

using Reason = msg::Prize::PrizeReason;

// The defaults describe a plain gain, so a table entry names only what differs: a star prize gives
// just its name, while a spent one replaces the subcategory too.
struct TokenEventNames {
    std::string name;
    std::string label = "";
    std::string subcategory = "token_gain";
};

// A missing prize or reason gives "unknown". The product matters only for the purchased and spent
// reasons, which use its SKU as the event name, or "no_product" without one.
TokenEventNames tokenEventNames(const Ref<msg::Prize>& prize, const InAppProduct* product) {
    if (!prize || !prize->hasReason())
        return {"unknown"};
    const std::string sku = product ? product->SKU : "no_product";
    const std::map<int, TokenEventNames> byReason = {
        {Reason::STARS, {"star_gain"}},
        {Reason::PURCHASED, {sku, "purchase"}},
        {Reason::INITIAL, {"initial"}},
        {Reason::STICKER, {"sticker_earn"}},
        {Reason::DAILY, {"daily_mode_reward"}},
        {Reason::TROPHIES, {"trophies"}},
        {Reason::TOURNAMENT, {"tournament_reward"}},
        {Reason::RATED, {"rated"}},
        {Reason::SPENT, {sku, "", "token_spend"}},
    };
    const auto found = byReason.find(prize->reason());
    return found == byReason.end() ? TokenEventNames{} : found->second;
}

// How many regeneration periods have begun since a due time, at most `missing`, counted at once: a save may hold any
// count and any time, and one at a time could take hours. Each step falls due only once its time has strictly passed,
// and a period of 0 or less gives all that are missing.
std::int64_t periodsBegun(double due, double now, double period, std::int64_t missing) {
    // Written as a negated comparison so that a due time that is not a number also gives 0.
    if (!(now > due) || missing <= 0)
        return 0;
    // With due 1000, period 1000 and now 3500, 2500 / 1000 rounds up to 3, for the steps at 1000,
    // 2000 and 3000. At exactly 2000 the result is 1, as the second step has not strictly passed.
    const double begun = period > 0 ? std::ceil((now - due) / period) : static_cast<double>(missing);
    // The limit is applied while still a double, because converting one too large for the integer
    // type is undefined.
    return static_cast<std::int64_t>(std::min(begun, static_cast<double>(missing)));
}

} // namespace

// Escrow holds changes not yet folded into the settled balance and may be negative: 100 settled
// with -30 in escrow gives 70 to spend.
int PlayerItems::getTokens() {
    return sum(FeverBucks, FeverBucksEscrow);
}

void PlayerItems::addBucks(int amount) {
    if (amount <= 0)
        return;
    FeverBucksEscrow = sum(FeverBucksEscrow, amount);
    announce(BucksUpdatedEvent);
}

// Only escrow is lowered, without a floor; clearEscrow later folds it in and stops the balance at
// 0.
void PlayerItems::removeBucks(int amount) {
    if (amount <= 0)
        return;
    FeverBucksEscrow = sum(FeverBucksEscrow, -amount);
    announce(BucksUpdatedEvent);
}

// Replaces the settled part only, so getTokens still adds whatever is in escrow.
void PlayerItems::setBucks(int amount) {
    setCount(FeverBucks, amount, BucksUpdatedEvent);
}

// Goes straight to the settled balance, unlike addBucks.
void PlayerItems::addPrizeTokens(int amount, const Ref<msg::Prize>& prize) {
    if (amount <= 0)
        return;
    tokenEvent(amount, prize);
    FeverBucks = sum(FeverBucks, amount);
    announce(BucksUpdatedEvent);
}

// Adds to the settled balance, and a negative amount lowers it. It saves but announces nothing.
void PlayerItems::set_money(int amount) {
    FeverBucks = sum(FeverBucks, amount);
    save();
}

// Applies a positive pending amount once; a negative one is dropped. The reset keeps a second call
// from adding it again.
void PlayerItems::clearDeltaTokens() {
    if (deltaTokens > 0)
        setBucks(sum(FeverBucks, deltaTokens));
    deltaTokens = 0;
}

void PlayerItems::tokenEvent(int amount, const Ref<msg::Prize>& prize, const InAppProduct* product,
                             const Value& extra) {
    const Value data = Value::record();
    const auto board = GameRoot::currentBoard();
    // The star count goes along only for a star prize won while a board with a level is up.
    if (prize && prize->reason() == Reason::STARS && board && board->Level)
        data.set("highest_star_earn", getLevelStars(board->Level->id));
    data.set("tableau", 0);
    const auto level = EventUtils::getCurrentLevelDescriptor();
    if (level && level->isTournament())
        data.set("tournament_id", TournamentEvent::getCurrentTournamentID());
    // The caller's entries are set last, after the built-in ones.
    for (const auto& [key, value] : extra.entries())
        data.set(key, value);

    const TokenEventNames names = tokenEventNames(prize, product);
    EventUtils::customEvent(names.name, amount, std::to_string(level ? level->id : 0), "tokens", names.subcategory,
                            names.label, data);
}

// The exchange stores the clamped count and hands back the old one, so listeners hear only of a
// real change. Setting -5 on a counter of 3 stores 0 and announces; on a counter of 0 it stays
// silent.
void PlayerItems::setCount(int& counter, int count, const char* eventType) {
    if (std::exchange(counter, std::max(count, 0)) != std::max(count, 0))
        announce(eventType);
}

// Unlike setCount, this announces for each nonzero change, even when the floor of 0 leaves the
// counter as it was.
void PlayerItems::changeCount(int& counter, int change, const char* eventType) {
    if (change == 0)
        return;
    counter = std::max(sum(counter, change), 0);
    announce(eventType);
}

void PlayerItems::setTees(int amount) {
    setCount(Tees, amount, BucksUpdatedEvent);
}

// A negative amount becomes 0, which changeCount ignores, so adding can't take tees away.
void PlayerItems::addTees(int amount) {
    changeCount(Tees, std::max(amount, 0), BucksUpdatedEvent);
}

// The amount is raised to 0 before the sign is turned, so the lowest int is never negated, which
// would overflow.
void PlayerItems::removeTees(int amount) {
    changeCount(Tees, -std::max(amount, 0), BucksUpdatedEvent);
}

void PlayerItems::setBonusStars(int count) {
    setCount(BonusStars, count, StarsUpdatedEvent);
}

void PlayerItems::addBonusStars(int count) {
    changeCount(BonusStars, std::max(count, 0), StarsUpdatedEvent);
}

void PlayerItems::removeBonusStars(int count) {
    changeCount(BonusStars, -std::max(count, 0), StarsUpdatedEvent);
}

int PlayerItems::getLives() {
    return sum(Lives, LivesEscrow);
}

// Touches neither escrow nor the timer; addLives and removeLives put the timer right after calling
// it.
void PlayerItems::setLives(int count) {
    Lives = std::max(count, 0);
    announce(LivesUpdatedEvent);
}

void PlayerItems::setEscrowLives(int count) {
    LivesEscrow = std::max(count, 0);
    announce(LivesUpdatedEvent);
}

int PlayerItems::getNumLivesCanEarn() {
    return sum(GameSettings::MaxLivesGenerated, isUnlocked(UNLOCK_EXTRA_LIFE) ? 1 : 0);
}

// The first perk in the list replaces the normal setting, its value scaled by 1000.
int PlayerItems::getTimeToRegenerateLife() {
    const auto perks = PerkBuffManager::getBestActivePerkBuffForType(msg::PerkBuff::PerkBuffType::LIVES_REFRESH);
    return perks.empty() ? GameSettings::TimeToRegenerateLife : toInt(perks.front()->getValue() * 1000);
}

// Keeps the rule that no timer runs at or above the cap. Escrow lives count towards it.
void PlayerItems::stopLifeTimerWhenFull() {
    if (getLives() >= getNumLivesCanEarn())
        TimeNextLife.reset();
}

// Brings lives up to date without saving. With 1 life, a cap of 5, due 1000, period 1000 and now
// 3500, 3 lives are earned: the count becomes 4 and the next is due at 4000, 500 away.
void PlayerItems::updateLives() {
    stopLifeTimerWhenFull();
    if (!TimeNextLife)
        return;
    // The periods run on from the due time, so the part of a period already waited carries over.
    const double period = getTimeToRegenerateLife();
    const std::int64_t earned =
        periodsBegun(TimeNextLife->time, now(), period, std::int64_t{getNumLivesCanEarn()} - getLives());
    Lives = sum(Lives, earned);
    TimeNextLife->time += static_cast<double>(earned) * period;
    stopLifeTimerWhenFull();
}

// Regeneration is settled first, while the old count still decides what was missing. The gift
// itself may pass the cap, which then stops the timer.
void PlayerItems::addLives(int count) {
    updateLives();
    // Built on Lives rather than getLives, or the escrow part would be counted twice.
    if (count > 0)
        setLives(sum(Lives, count));
    stopLifeTimerWhenFull();
    save();
}

void PlayerItems::removeLives(int count) {
    updateLives();
    if (count <= 0)
        return;
    setLives(sum(Lives, -count));
    // A timer already running is left alone, so losing another life doesn't restart the wait.
    if (!TimeNextLife && getLives() < getNumLivesCanEarn())
        TimeNextLife = Date{now() + getTimeToRegenerateLife()};
    save();
}

void PlayerItems::addEscrowLives(int count) {
    updateLives();
    if (count > 0)
        setEscrowLives(sum(LivesEscrow, count));
    stopLifeTimerWhenFull();
    save();
}

void PlayerItems::addLifeOnLevelCompletion() {
    // Taken before the update to tell whether regeneration gave anything. With a cap of 5, going
    // from 4 to 5 by regeneration adds nothing more, going from 3 to 4 adds one, and standing at 5
    // all along gives 6.
    const int before = getLives();
    updateLives();
    // A life that regeneration has already brought back to the cap is not given twice.
    if (getLives() == before || getLives() < getNumLivesCanEarn())
        Lives = sum(Lives, 1);
}

void PlayerItems::setTickets(int count) {
    Tickets = std::min(std::max(count, 0), TournamentEvent::getTicketLimit());
    // Passes false because the save below covers the timer as well.
    updateTicketsTimer(false);
    announce(TicketsUpdatedEvent);
    save();
}

void PlayerItems::addTickets(int count) {
    if (count >= 0)
        setTickets(sum(Tickets, count));
}

void PlayerItems::removeTickets(int count) {
    if (count >= 0)
        setTickets(sum(Tickets, -count));
}

// The timer runs only below the cap and with a positive period. Callers that save themselves pass
// false.
void PlayerItems::updateTicketsTimer(bool shouldSave) {
    const int cap = TournamentEvent::getTicketLimit();
    const double period = TournamentEvent::getTicketRegenTime();
    bool changed = false;
    if (Tickets >= cap) {
        // Cuts a count left above a limit that is now lower.
        Tickets = cap;
        TicketNextTime.reset();
        changed = true;
    } else if (period > 0) {
        changed = regenerateTickets(cap, period);
    } else {
        TicketNextTime.reset();
    }
    if (changed && shouldSave)
        save();
}

// Returns whether the count or timer changed. The first call below the cap only starts the timer
// and gives no ticket.
bool PlayerItems::regenerateTickets(int cap, double period) {
    const double time = now();
    if (!TicketNextTime) {
        TicketNextTime = Date{time + period};
        return true;
    }
    // Below the cap here, so the gain brings the count to the cap at most.
    const std::int64_t gained = periodsBegun(TicketNextTime->time, time, period, std::int64_t{cap} - Tickets);
    if (gained == 0)
        return false;
    Tickets = sum(Tickets, gained);
    TicketNextTime->time += static_cast<double>(gained) * period;
    // Clearing the timer when full makes the next spent ticket wait one whole period. With 3 of 5
    // tickets, due 1000, period 1000 and now 2500, 2 are gained and the timer ends here.
    if (Tickets >= cap)
        TicketNextTime.reset();
    reportTickets("generated", static_cast<int>(gained));
    return true;
}

// Sends nothing when no tournament event is current.
void PlayerItems::reportTickets(const char* name, int count) {
    if (const auto event = TournamentEvent::getCurrentEvent())
        EventUtils::customEvent(
            name, count, "1", "tournaments", "tickets", "grant",
            Value::record({{"event_id", event->id}, {"tournament_id", TournamentEvent::getCurrentTournamentID()}}));
}

// Folds pending changes into the settled counts. Each total is taken before its escrow is zeroed,
// or the pending part would be lost: 100 with -30 in escrow becomes 70 and 0. Items are settled
// without saving, so one save at the end holds everything.
void PlayerItems::clearEscrow() {
    FeverBucks = std::max(getTokens(), 0);
    FeverBucksEscrow = 0;
    for (auto& [itemId, record] : Inventory)
        clearEscrowItem(record, false);
    Purchases.clear();
    Lives = getLives();
    LivesEscrow = 0;
    save();
}

} // namespace game_lib
