/*
 * Flies a card in arcs across the board, clearing what it lands on, until its bounces are used up
 * and it leaves the screen. go takes a hold on the board and draws the counts, launchToward sets
 * up each flight, and onFrameUpdate moves the card and passes a landing to bounceOn, which decides
 * about the next flight. A run has to end in stop, which gives the hold back.
 */
#include "game_lib/powerups/LuckyBounce.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/special_cards/Special_Card.h"
#include "vux/messages/Perks.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <cmath>

namespace game_lib {

namespace {

// In pixels per millisecond squared, as the flight times are in milliseconds.
constexpr double GRAVITY = 0.0055;
constexpr int EXIT_DURATION = 1000;
constexpr double EXIT_DISTANCE = 400;
constexpr double EXIT_HEIGHT = 0.8; // of the screen
constexpr double BOUNDS_MARGIN = 200;
// Only so far into a flight can it hit.
constexpr double LANDING_FRACTION = 0.8;
constexpr double BURST_TIME = 0.2;

// One roll decides whether there are sticky cards at all, and a weighted ticket then picks how
// many. Weights 5, 3 and 2 make tickets 0 to 4 give 1, 5 to 7 give 2, and 8 and 9 give 3.
int chooseStickyCount() {
    if (Util::randNumber(1) >= GameSettings::LUCKY_STICKY_CARD_CHANCE)
        return 0;
    const int weights[] = {std::max(0, GameSettings::LUCKY_STICKY_CHANCE_1),
                           std::max(0, GameSettings::LUCKY_STICKY_CHANCE_2),
                           std::max(0, GameSettings::LUCKY_STICKY_CHANCE_3)};
    const int total = weights[0] + weights[1] + weights[2];
    // Without this, the ticket range would run from 0 to -1.
    if (total == 0)
        return 0;
    const int ticket = Util::randRangeInt(0, total - 1);
    return ticket < weights[0] ? 1 : ticket < weights[0] + weights[1] ? 2 : 3;
}

} // namespace

LuckyBounce::LuckyBounce(GameCard* card)
    : board(GameRoot::currentBoard()), _card(card), _radius(GameSettings::LuckyRadius) {
    board->StageEffects->addChild(card);
}

void LuckyBounce::go() {
    board->PowerupPauser->increment();
    SoundEffects::play("bounce");
    TimeMan::frameListen(method(this, &LuckyBounce::onFrameUpdate));
    const PerkBuffValue perk = board->getPerkBuffValue(msg::PerkBuff::PerkBuffType::LUCKY_BOUNCE_BONUS);
    const double extra = perk.active ? perk.value : 0;
    // The perk moves both ends: 3 to 5 with a perk of 2 becomes 5 to 7.
    _remainingBounces =
        Util::randRangeInt(toInt(GameSettings::LuckyBounceMin + extra), toInt(GameSettings::LuckyBounceMax + extra));
    _stickyCardCount = chooseStickyCount();
    translateToRandomBoardCard();
    _card->setHorseshoe(true);
}

void LuckyBounce::translateToRandomBoardCard() {
    // The last hit switched this off, so each new hop switches it on again.
    _hitDetectActive = true;
    _rotationAmount = Util::randRange(360, 720);
    CardList candidates = board->tableauCards();
    std::erase_if(candidates, [](const Ref<GameCard>& card) { return card->CoverCount != 0; });
    if (candidates.empty())
        return translateOffScreen();
    _travellingToBoardCard = true;
    // Only the position is kept. The card that is hit is looked up again on landing.
    launchToward(candidates[Util::randUint(candidates.size())]->position());
}

// Across the screen, and out by the far side.
void LuckyBounce::translateOffScreen() {
    _flyDuration = EXIT_DURATION;
    const bool leftward = _card->x() > AppBase::ScreenWidth / 2.0;
    // The aim is 400 past the visible edge and isOutOfBounds answers at 200, so the flight is
    // stopped on its way there.
    launchToward({AppBase::VisibleOffset + (leftward ? -EXIT_DISTANCE : AppBase::VisibleWidth + EXIT_DISTANCE),
                  EXIT_HEIGHT * AppBase::ScreenHeight});
}

void LuckyBounce::launchToward(Point end) {
    _timePassed = 0;
    _start = _card->position();
    // The upward part cancels gravity over the flight. For a 600 ms hop between equal heights it
    // is -1.65 per ms: -990 from speed and +990 from gravity at the end, with the top 247.5 up at
    // half time.
    _vel = (end - _start) * (1.0 / _flyDuration) - Point{0, GRAVITY / 2 * _flyDuration};
    _rotationDirection = end.x > _start.x ? 1 : -1;
}

void LuckyBounce::onFrameUpdate(const UpdateEvent& event) {
    // Ends the run in mid-flight too, so the hold is not kept past the end of play.
    if (board->GameOver || board->InLeewayPeriod)
        return stop();
    _timePassed = toInt(_timePassed + event.UpdateIdealDelta * 1000);
    const double fraction = static_cast<double>(_timePassed) / _flyDuration;
    moveAlongPath(fraction);
    if (isOutOfBounds())
        return stop();
    // A 600 ms hop looks for a card only after 480 ms, so it does not hit one near its start.
    if (_travellingToBoardCard && _hitDetectActive && fraction > LANDING_FRACTION)
        if (const Ref<GameCard> target = cardUnderHorseshoe())
            bounceOn(target);
}

// A flight that hits nothing goes on past its end.
void LuckyBounce::moveAlongPath(double fraction) {
    const double time = _timePassed;
    _card->setPosition(_start + _vel * time + Point{0, GRAVITY / 2 * time * time});
    // The sine is 0 at both ends, so a hop starts and lands at normal size and is 1.5 times as
    // large halfway.
    _card->setScale(1 + (_travellingToBoardCard ? 0.5 : 2) * std::sin(PI * fraction));
    _card->setRotation(fraction * _rotationAmount * _rotationDirection);
}

bool LuckyBounce::isOutOfBounds() const {
    const double x = _card->x() - AppBase::VisibleOffset;
    return x < -BOUNDS_MARGIN || x > AppBase::VisibleWidth + BOUNDS_MARGIN || _card->y() < -BOUNDS_MARGIN ||
           _card->y() > AppBase::ScreenHeight + BOUNDS_MARGIN;
}

Ref<GameCard> LuckyBounce::cardUnderHorseshoe() const {
    const CardList cards = board->tableauCards();
    // Searched from the back, so of two overlapping free cards the later in the list wins. The
    // area is a square: with a radius of 50, an offset of 40 and 45 still hits.
    const auto topmost = std::find_if(cards.rbegin(), cards.rend(), [this](const Ref<GameCard>& card) {
        const Point away = card->position() - _card->position();
        return card->CoverCount == 0 && std::abs(away.x) < _radius && std::abs(away.y) < _radius;
    });
    return topmost == cards.rend() ? nullptr : *topmost;
}

void LuckyBounce::bounceOn(GameCard* target) {
    hitCard(target);
    // Taken off after the hit, so hitCard sees 1 on the last bounce. A card that stays uses up a
    // bounce too.
    if (--_remainingBounces > 0 && board->CurrentDiscard)
        translateToRandomBoardCard();
    else if (_stickyCardCount <= 0)
        translateOffScreen();
}

void LuckyBounce::hitCard(GameCard* target) {
    if (target->isLocked() || !Special_Card::playSpecial_Card(target))
        return;
    // One flight clears one card.
    _hitDetectActive = false;
    SoundEffects::play("bounce");
    if (!target->isBonusCard() && _stickyCardCount > 0 && _remainingBounces <= 1) {
        makeSticky(target);
    } else {
        if (target->isBonusCard()) {
            board->playBonusCard(target);
        } else {
            board->helperPlayCard(target);
            SpinArc::spinArcRandom(target, board);
        }
        BonusCard::countCleared(board->Minilog->NumCardsClearedByLucky, "ClearedByCoin_500");
    }
    board->startBurst(Particles::LuckyConfig, target->position(), BURST_TIME);
}

// The hit has played its hazard, which must not stay on the new card.
void LuckyBounce::makeSticky(GameCard* target) {
    target->removeSpecial_Card();
    board->removeCrabgrassCard(target);
    target->setValue(GameCard::BONUS_LUCKYBOUNCE, GameCard::SUIT_BONUS);
    --_stickyCardCount;
    // This path does not go through helperPlayCard, so it asks for the check itself.
    board->checkBoardClear();
}

void LuckyBounce::stop() {
    TimeMan::stopFrameListen(method(this, &LuckyBounce::onFrameUpdate));
    _card->setHorseshoe(false);
    _card->removeFromParent();
    removeFromParent();
    // Comes last, since a count of 0 runs the waiting callbacks at once, and they should find the
    // horseshoe gone.
    board->PowerupPauser->decrement();
}

} // namespace game_lib
