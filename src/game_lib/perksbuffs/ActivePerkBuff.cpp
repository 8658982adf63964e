/*
 * Follows one perk or buff from start to end and decides where it applies. update() drives the
 * life cycle: it answers true while time is left, announces the expiry once, and stops a buff that
 * has no end date. Stopping clears the definition, after which most getters fall back to defaults.
 * isActive() is a separate question, about locks and the current level, and ignores the time.
 */
#include "game_lib/perksbuffs/ActivePerkBuff.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeSync.h"

namespace game_lib {

namespace {

using Type = msg::PerkBuff::PerkBuffType;
using Restriction = msg::PerkBuff::RestrictionType;

double serverNow() {
    return GameRoot::ServerTime->currentTime();
}

// NaN compares false with everything, so a definition without a value is neither better nor worse
// than another.
double valueOf(const msg::PerkBuff& def) {
    return def.hasValue() ? def.value() : NOT_A_NUMBER;
}

} // namespace

ActivePerkBuff::ActivePerkBuff(int id, Ref<msg::PerkBuff> def, std::optional<Date> expiration)
    : ID(id), Def(std::move(def)) {
    if (expiration)
        countFrom(*expiration);
}

int ActivePerkBuff::getType() const {
    return Def ? Def->type() : -1;
}

double ActivePerkBuff::getValue() const {
    return Def ? valueOf(*Def) : -1;
}

int ActivePerkBuff::getMinLevel() const {
    return Def ? Def->minLevel() : 0;
}

bool ActivePerkBuff::isStackable() const {
    return Def && Def->stackable();
}

// Needs a definition, as do the two range getters; isActive() makes sure of one before it gets
// here.
int ActivePerkBuff::getRestriction() const {
    return Def->hasRestriction() ? Def->restriction() : Restriction::NONE;
}

double ActivePerkBuff::getRestrictionFrom() const {
    return Def->hasRestrictionFrom() ? Def->restrictionFrom() : -1;
}

double ActivePerkBuff::getRestrictionTo() const {
    return Def->hasRestrictionTo() ? Def->restrictionTo() : -1;
}

void ActivePerkBuff::countFrom(Date expiration) {
    Expiration = expiration;
    // From milliseconds to seconds: an end 90,000 ms ahead gives 90, and one in the past gives 0.
    // It overwrites the old figure, so a new date can lengthen the time.
    ExpiresIn = std::max(0.0, expiration.time - serverNow()) / 1000;
}

void ActivePerkBuff::setExpiration(std::optional<Date> date) {
    if (!date)
        return;
    countFrom(*date);
    update();
}

double ActivePerkBuff::expiresIn() const {
    if (!Expiration)
        return 0;
    // Keeps the smaller figure: with 50 seconds left and the clock set back by 20, 70 is computed
    // and 50 stays.
    ExpiresIn = std::fmin(ExpiresIn, (Expiration->time - serverNow()) / 1000);
    return ExpiresIn;
}

bool ActivePerkBuff::update() {
    if (!Expiration)
        stop();
    else if (!isExpired())
        return true;
    else if (!std::exchange(Expired, true))
        expire();
    return false;
}

void ActivePerkBuff::start() {
    // The flag is set even if update() fails, so start() acts once at most, and a buff that is
    // already over is not announced as started.
    if (std::exchange(Started, true) || !update())
        return;
    if (getType() == Type::LIVES_REFRESH)
        hastenNextLife();
    announce(PerkBuffEvent::PerkBuffStartedEvent);
}

void ActivePerkBuff::hastenNextLife() const {
    // The value is in seconds. With 300, a life due in 20 minutes is moved up to 5, and one due in
    // 2 minutes is left alone.
    const double latest = serverNow() + getValue() * 1000;
    if (const auto next = PlayerItems::getTimeNextLife(); next && next->time > latest)
        PlayerItems::setTimeNextLife(Date{latest});
}

void ActivePerkBuff::expire() {
    announce(PerkBuffEvent::PerkBuffExpiredEvent);
    // One that the level in play relies on lasts until the board's clean-up.
    const auto board = GameRoot::currentBoard();
    if (!board || board->GameOver || !isActive())
        stop();
}

void ActivePerkBuff::stop(const Callback<>& onDone) {
    // Goes out while the definition is still there; onDone runs after it has been cleared.
    announce(PerkBuffEvent::PerkBuffEndedEvent);
    Def = nullptr;
    Expiration.reset();
    onDone();
}

void ActivePerkBuff::announce(const char* eventType) const {
    GameRoot::Singleton->dispatchEvent(PerkBuffEvent(eventType, ID));
}

bool ActivePerkBuff::isActive(bool ignoreLock) const {
    if (!Def || (!ignoreLock && PerkBuffManager::isDefLocked(Def)))
        return false;
    return getType() == Type::LIVES_REFRESH || restrictionHolds();
}

bool ActivePerkBuff::restrictionHolds() const {
    const auto board = GameRoot::currentBoard();
    const auto dialog = NewLevelInNOutDialog::instance();
    const bool inPlay = board && (!board->GameOver || board->GameFinishing);
    // With neither a level nor its dialog open, there is nothing to hold the restriction against.
    if (!inPlay && !dialog)
        return true;

    const bool levelInPlay = inPlay && board->Level;
    const bool tournament = levelInPlay && board->Level->isTournament();
    Ref<LevelDescriptor> level = dialog ? dialog->levelData() : nullptr;
    // The level on the board wins over the dialog's until the game is over.
    if (levelInPlay && !board->GameOver)
        level = board->Level;

    switch (getRestriction()) {
    case Restriction::TOURNAMENT: return tournament;
    case Restriction::DAILY: return levelInPlay;
    case Restriction::PROGRESSION: return !tournament;
    case Restriction::WORLD: return !tournament && rangeHolds(level ? level->worldID : 1);
    case Restriction::LEVEL: return !tournament && rangeHolds(level ? level->id : 0);
    default: return true;
    }
}

bool ActivePerkBuff::rangeHolds(int id) const {
    // Both ends are included: 10 to 20 admits 10 and 20. Without a positive upper end, any id
    // passes.
    return !(getRestrictionTo() > 0) || (id >= getRestrictionFrom() && id <= getRestrictionTo());
}

bool ActivePerkBuff::isSimilarAsDef(const Ref<msg::PerkBuff>& def) const {
    return Def && def && def->type() == Def->type();
}

bool ActivePerkBuff::isBetterThanDef(const Ref<msg::PerkBuff>& def) const {
    if (!isSimilarAsDef(def))
        return false;
    // For lives the value is a waiting time, so less is better: 300 beats 600, while elsewhere 2
    // beats 1.5.
    return getType() == Type::LIVES_REFRESH ? getValue() < valueOf(*def) : getValue() > valueOf(*def);
}

} // namespace game_lib
