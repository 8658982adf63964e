/*
 * Keeps the strip's lives, tickets, stars, tokens and boost tiles in step with PlayerItems and
 * PerkBuffManager. The counter refreshes called by update each ask mayRefresh whether the current
 * HUD state wants them, unless the caller forces it. For lives, tickets and stars the label text
 * is the record of the count, read back with shown, while tokens use _tokenCount. Timed calls
 * drive the life and ticket countdowns, which go on even when the HUD state holds the counters
 * back. Showing or hiding the life countdown also moves the stars and switches the end pieces.
 */
#include "game_lib/hud/NotificationStrip.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/perksbuffs/ActivePerkBuff.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/premiumPowerups/ItemInfoDialog.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "quelmar/QuelTextRendered.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double TICK_SECONDS = 1;
constexpr double STARS_OVERLAP = 2;
constexpr double TOKEN_CHARACTERS_THAT_FIT = 6.5;
constexpr size_t MAX_PERK_BUFF_TILES = 7;
constexpr double PERK_BUFF_SCALE = 0.8;
constexpr double PERK_BUFF_GAP = 5;
constexpr double PERK_BUFF_Y = 3;

int shown(const Ref<QuelTextRendered>& number) {
    return Value(number->text()).toInt();
}

// Negative values are written as 0, so a count read back with shown does not go below zero.
void setShown(const Ref<QuelTextRendered>& number, int value) {
    number->setText(std::to_string(std::max(0, value)));
}

// Resets the scale first, so a bounce that interrupts another grows from 1 and not from a
// half-grown size.
void bounce(const Ref<QuelTextRendered>& number) {
    number->setScale(1);
    GenericEaser::scaleBounce(number, 1.15, 0.5);
}

void bounceTo(const Ref<QuelTextRendered>& number, int value) {
    // Compared before the write, because the old text is the only record of the previous count.
    const bool changed = shown(number) != value;
    setShown(number, value);
    if (changed)
        bounce(number);
}

// Measured against server time, not the device clock. Zero or less means the moment has come,
// which updateTimeToNextLife takes as a life being due.
double millisecondsUntil(Date time) {
    return std::trunc(time.time - GameRoot::ServerTime->currentTime());
}

// Returns null when the type has no texture, and the caller then skips the tile. The tap handler
// captures only the id, so a tile does not keep its boost object alive.
Ref<QuelImage> makeBoostIcon(int type, int id) {
    const Ref<QuelTexture> texture = Textures::getPerkBuffIconTexture(type);
    if (!texture)
        return nullptr;
    const auto icon = make<QuelImage>(texture);
    icon->setScale(PERK_BUFF_SCALE);
    icon->addEventListener(Util::TouchClickEvent, closure([id] { ItemInfoDialog::showCurrent(id); }));
    return icon;
}

} // namespace

// A forced refresh ignores the HUD state, and with no HUD state the refresh may go ahead.
// Otherwise the state must allow updates and also want this counter, which wish names as a member
// function of HUDState.
bool NotificationStrip::mayRefresh(Wish wish, bool force) const {
    const Ref<HUDState> top = getCurrentHUDState();
    return force || !top || (top->allowUpdates() && (*top.*wish)());
}

void NotificationStrip::update() {
    if (const Ref<HUDState> top = getCurrentHUDState(); !top || top->allowUpdates()) {
        updateLives();
        updateTickets();
        updateStars();
        updatePerkBuffUI();
        updateTokens();
    }
    // Outside the check, so the footer icons refresh even while the HUD state blocks the counters.
    updateFooterIcons();
}

void NotificationStrip::updateStars(bool force) {
    if (!mayRefresh(&HUDState::stars, force))
        return;
    setStars(PlayerItems::getTotalStars());
    updateTotalScore();
}

void NotificationStrip::updateTotalScore() {
    _tokens2->setText(Util::numberFormat(static_cast<int>(PlayerItems::getTotalScores())));
}

int NotificationStrip::getStars() const {
    return shown(_stars);
}

void NotificationStrip::setStars(int count) {
    setShown(_stars, count);
}

void NotificationStrip::updateLives(bool force) {
    // Scheduled before the direct call, because updateTimeToNextLife cancels the repeating call
    // when no countdown is needed. In the other order that cancel would come too early and a
    // needless tick would follow.
    TimeMan::callAfter(method(this, &NotificationStrip::updateTimeToNextLife), TICK_SECONDS, TimeMan::FOREVER);
    updateTimeToNextLife();
    if (!mayRefresh(&HUDState::lives, force))
        return;
    // An empty label means no count was shown yet, so the first one appears without a bounce.
    if (_lives->text().empty())
        setShown(_lives, PlayerItems::getLives());
    else
        bounceUpdateLives();
}

void NotificationStrip::bounceUpdateLives() {
    bounceTo(_lives, PlayerItems::getLives());
}

void NotificationStrip::incrementLives(int count) {
    setShown(_lives, shown(_lives) + count);
}

void NotificationStrip::decrementLives(int count) {
    if (shown(_lives) > 0)
        setShown(_lives, std::max(0, shown(_lives) - count));
}

int NotificationStrip::livesShown() const {
    return _lives ? shown(_lives) : 0;
}

// Ends its own repeating call when the strip has no parent, no next life is expected or the lives
// have reached the number that can be earned. After that, updateLives or restartTicks has to start
// it again.
void NotificationStrip::updateTimeToNextLife() {
    const std::optional<Date> nextLife = PlayerItems::getTimeNextLife();
    if (!parent() || !nextLife || PlayerItems::getLives() >= PlayerItems::getNumLivesCanEarn()) {
        TimeMan::cancelCall(method(this, &NotificationStrip::updateTimeToNextLife));
        return showLifeCountdown(false);
    }
    watchForClockClear();
    const double remaining = millisecondsUntil(*nextLife);
    showLifeCountdown(remaining > 0);
    if (remaining > 0)
        return _livesCounter->setText(Util::formatTimeRemaining(toInt(remaining / 1000)));
    // Reached when the wait is over. PlayerItems must update its lives before the label copies
    // them; the call keeps repeating, so the next tick shows a new countdown or stops.
    SoundEffects::play("getHeart");
    PlayerItems::updateLives();
    bounceUpdateLives();
}

// The end of a level drops every timed call, but the player's lives and tickets go on coming.
void NotificationStrip::restartTicks() {
    TimeMan::callAfter(method(this, &NotificationStrip::updateTimeToNextLife), TICK_SECONDS, TimeMan::FOREVER);
    // This call fires once and updateTicketCountdown schedules the next, unlike the repeating life
    // call. A visible counter means a next ticket time was known at the last update.
    if (_ticketsCounterHUD->visible)
        TimeMan::callAfter(method(this, &NotificationStrip::onTicketTick), TICK_SECONDS);
}

void NotificationStrip::showLifeCountdown(bool show) {
    _livesCounterHUD->visible = show;
    const double livesWidth = show ? _livesCounterHUD->x() + _livesCounterHUDWidth : _livesHUDWidth;
    // The stars sit against the right edge of what the lives part shows, less the overlap. With
    // the lives at x 10 and a width of 90, they go to 10 + 90 - 2 = 98.
    _starsHUD->setX(_livesHUD->x() + livesWidth - STARS_OVERLAP);
    updateLivesPlus();
    updateBookends();
}

void NotificationStrip::updateTickets(bool force) {
    updateTicketCountdown();
    if (!mayRefresh(&HUDState::tickets, force))
        return;
    bounceTo(_tickets, PlayerItems::getTickets());
    _ticketsPlus->visible = PlayerItems::getTickets() < TournamentEvent::getTicketLimit();
}

void NotificationStrip::updateTicketCountdown() {
    // Drops the pending tick first, so calls from several places leave a single tick waiting.
    TimeMan::cancelCall(method(this, &NotificationStrip::onTicketTick));
    PlayerItems::updateTicketsTimer();
    const std::optional<Date> nextTicket = PlayerItems::getNextTicketTime();
    _ticketsCounterHUD->visible = nextTicket.has_value();
    if (nextTicket) {
        _ticketsCounter->setText(Util::formatTimeRemaining(toInt(millisecondsUntil(*nextTicket) / 1000)));
        TimeMan::callAfter(method(this, &NotificationStrip::onTicketTick), TICK_SECONDS);
        watchForClockClear();
    }
    updateBookends();
}

void NotificationStrip::incrementTickets(int count) {
    setShown(_tickets, shown(_tickets) + count);
}

void NotificationStrip::decrementTickets(int count) {
    setShown(_tickets, std::max(0, shown(_tickets) - count));
}

void NotificationStrip::updateTokens(bool noBounce, bool force) {
    if (mayRefresh(&HUDState::tokens, force) && _tokenCount != PlayerItems::getTokens())
        showTokenCount(PlayerItems::getTokens(), !noBounce);
}

void NotificationStrip::incrementTokens(int count) {
    // Added as doubles, so the sum cannot overflow an int before toInt sees it: 2147483647 + 1
    // becomes 2147483648.0.
    showTokenCount(toInt(double(_tokenCount) + count), true);
}

void NotificationStrip::decrementTokens(int count) {
    showTokenCount(toInt(std::max(0.0, double(_tokenCount) - count)), true);
}

void NotificationStrip::showTokenCount(int count, bool withBounce) {
    _tokenCount = count;
    const std::string text = Util::numberFormat(count);
    // Longer text shrinks in proportion: nine characters get 6.5 / 9, about 0.72 of the size,
    // while six keep it in full. Starting from tokenFontSize each time stops the shrinking from
    // adding up.
    _tokens->textFormat().size = tokenFontSize * std::min(1.0, TOKEN_CHARACTERS_THAT_FIT / utf16Length(text));
    _tokens->setText(text);
    updateTotalScore();
    if (withBounce)
        bounce(_tokens);
}

void NotificationStrip::updatePerkBuffUI(bool force) {
    if (!mayRefresh(&HUDState::buffs, force))
        return;
    // Tiles still in use are taken out of previous during the loop, so what is left there at the
    // end belongs to boosts that are gone, inactive or past the limit, and is removed.
    auto previous = std::exchange(_activePerksBuffs, {});
    double iconX = 0;
    for (const auto& [type, boosts] : PerkBuffManager::getBestActivePerksAndBuffsMap()) {
        for (const Ref<ActivePerkBuff>& boost : boosts) {
            if (!boost || !boost->isActive() || _activePerksBuffs.size() == MAX_PERK_BUFF_TILES)
                continue;
            const auto kept = previous.extract(boost->getID());
            const Ref<QuelImage> icon = kept ? kept.mapped() : makeBoostIcon(type, boost->getID());
            // emplace fails for an id already placed, so a repeated boost gets one tile.
            if (!icon || !_activePerksBuffs.emplace(boost->getID(), icon).second)
                continue;
            _perksBuffsHUD->addChild(icon)->setPosition(iconX, PERK_BUFF_Y);
            // Tiles run leftwards from 0: a texture 50 wide takes 50 * 0.8 + 5 = 45, which puts
            // the next tile at x -45.
            iconX -= icon->texture()->Width() * PERK_BUFF_SCALE + PERK_BUFF_GAP;
        }
    }
    for (const auto& [id, icon] : previous)
        icon->removeFromParent();
}

void NotificationStrip::showPlusIcons() {
    _plusIconsCanShow = true;
    updateLivesPlus();
    _ticketsPlus->visible = shown(_tickets) < TournamentEvent::getTicketLimit();
}

void NotificationStrip::hidePlusIcons() {
    // Clearing the flag as well keeps later updateLivesPlus calls from bringing the lives plus
    // back before showPlusIcons.
    _plusIconsCanShow = _livesPlus->visible = _ticketsPlus->visible = false;
}

void NotificationStrip::updateLivesPlus() {
    _livesPlus->visible = _plusIconsCanShow && _livesCounterHUD->visible &&
                          PlayerItems::getCurrentLevelID() >= GameSettings::TokenUnlockLevel;
}

void NotificationStrip::updateBookends() {
    if (livesPart.showing) {
        // The plain lives end piece gives way to the countdown, and both lives end pieces give way
        // to the stars.
        _livesBookend->visible = !_livesCounterHUD->visible && !starsPart.showing;
        _livesCounterBookend->visible = !starsPart.showing;
    }
    if (ticketsPart.showing)
        _ticketsBookend->visible = !_ticketsCounterHUD->visible;
}

} // namespace game_lib
