/*
 * Plays the shot at one free card as a chain of steps, each started by the callback of the one
 * before: kick, pause, settle, pause, drop, score. The chosen card is kept in a field for the
 * whole chain, since the later steps take no arguments. Only the last step touches the board's
 * rules, and it ends the powerup.
 */
#include "game_lib/premiumPowerups/Bullseye.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/special_cards/Special_Card.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double BULLET_OFFSET_X = 15;
constexpr double BULLET_OFFSET_Y = 35;
constexpr double BULLET_SHOOT_ROTATION = 40;
constexpr double MAX_CARD_DROP_TIME = 1.3;
// The settling swing turns 60 degrees in MAX_SETTLE_TIME, and smaller angles take proportionally
// less.
constexpr double MAX_SETTLE_ROTATION = 60;
constexpr double MAX_SETTLE_TIME = 0.9;
constexpr double SHOT_TIME = 0.1;
constexpr double SMOKE_TIME = 0.5;
constexpr double PAUSE = 0.3;
constexpr double SETTLE_ANGLE = 10;
constexpr double DROP_MARGIN = 150;

} // namespace

Bullseye::Bullseye() : PremiumPowerupBase(PremiumItems::ITEMID_BULLSEYE) {}

void Bullseye::init() {
    scanTableau([](const GameCard& card) { return card.Clickable; });
}

void Bullseye::arm() {
    showPreview(make<DanceAnimation>(cards));
    showDropdownDialog();
}

void Bullseye::onItemObtained() {
    showDropdownDialog();
    removeClickMask();
}

// An owned item shows the tutorial even while it is locked.
Bullseye::Dropdown Bullseye::chooseDropdown() const {
    return isLocked() && !isOwned() ? Dropdown::Locked : Dropdown::Tutorial;
}

void Bullseye::usePowerup(GameCard* card) {
    // Without a card there is nothing to shoot, and the powerup ends at once.
    if (!card)
        return end();
    releaseTarget(card);
    target = card;
    // The wild rank could otherwise play it on its way down.
    card->interactive = false;
    SoundEffects::play("powerupBullseye");
    // The card moves to the layer where the bursts are added, so its position can be used directly
    // to place them.
    board->StageEffects->addChild(card);
    punchHole();
    // Kicks the card further the way it already leans: -5 degrees goes to -45, while 0 counts as
    // leaning right and goes to 40.
    const double kick = card->rotation() < 0 ? -BULLET_SHOOT_ROTATION : BULLET_SHOOT_ROTATION;
    GenericEaser::rotateTo(card, card->rotation() + kick, SHOT_TIME, GenericEaser::POWERIN,
                           pauseBefore(&Bullseye::settle));
}

void Bullseye::punchHole() {
    // The hole lands in the left half, up to 15 from the middle, and up to 35 above or below it.
    const Point at{Util::randRange(-BULLET_OFFSET_X, 0), Util::randRange(-BULLET_OFFSET_Y, BULLET_OFFSET_Y)};
    target->addImage(Textures::MiscGame->getTexture("BulletLevel"), at.x, at.y)->center();
    emitBurst(board->StageEffects, Particles::BullseyeCardDebrisConfig, target->position() + at, SHOT_TIME);
    emitBurst(board->StageEffects, Particles::BullseyeSmokeConfig, target->position() + at, SMOKE_TIME);
}

// Wraps a step so that it runs PAUSE seconds after the easing that receives the callback has
// finished.
Callback<> Bullseye::pauseBefore(void (Bullseye::*step)()) {
    return closure(this, [this, step] { TimeMan::callAfter(method(this, step), PAUSE); });
}

void Bullseye::settle() {
    // Swings past upright to the other side. From 40 degrees the goal is -10, a turn of 50, which
    // takes 50 / 60 * 0.9 = 0.75 seconds.
    settleAngle = target->rotation() > 0 ? -SETTLE_ANGLE : SETTLE_ANGLE;
    const double seconds = std::abs(target->rotation() - settleAngle) / MAX_SETTLE_ROTATION * MAX_SETTLE_TIME;
    GenericEaser::rotateTo(target, settleAngle, seconds, GenericEaser::POWERINOUT, pauseBefore(&Bullseye::drop));
}

void Bullseye::drop() {
    const double bottom = AppBase::ScreenHeight + DROP_MARGIN;
    // The time shrinks with the distance left: a card halfway to the bottom falls for 0.65
    // seconds.
    const double seconds = (1 - target->y() / bottom) * MAX_CARD_DROP_TIME;
    GenericEaser::rotateTo(target, -settleAngle, seconds, GenericEaser::POWERINOUT);
    // The turn and the fall last equally long, but only the fall carries the callback, so score
    // runs once.
    GenericEaser::translateTo(target, target->x(), bottom, seconds, Power(1, 3), method(this, &Bullseye::score), true);
}

void Bullseye::score() {
    // A sweep may have taken the card meanwhile.
    if (board && !target->IsPlayed) {
        // The hazard is played while the card is still on the board.
        if (target->Special_CardType != GameCard::HAZARD_NONE)
            Special_Card::playSpecial_Card(target);
        board->removeCard(target);
        board->applyCardHit(target);
    }
    end();
}

} // namespace game_lib
