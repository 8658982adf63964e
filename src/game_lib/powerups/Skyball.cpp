/*
 * Drops a card off the bottom of the screen, then sends a ball up its column to clear the free
 * cards it passes. The two stages have a frame listener each: fall hands over to go, and
 * onFrameUpdate runs until stop. PosY is the card's starting height in the first stage and the
 * ball's height in the second.
 */
#include "game_lib/powerups/Skyball.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelMovie.h"
#include "vux/messages/Perks.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double GRAVITY = 5400;
constexpr double DROP_DEPTH = 150; // below the screen
constexpr double BALL_LEAD = 100;
constexpr double END_Y = -500;

} // namespace

Skyball::Skyball(GameCard* card)
    : CardSweep(card, GameSettings::SkyballRadius, msg::PerkBuff::PerkBuffType::SKYBALL_RADIUS), PosX(card->x()),
      PosY(card->y()) {}

void Skyball::drop() {
    SoundEffects::play("helperwhoosh");
    // Taken before the fall, so the board is held through both stages.
    board->PowerupPauser->increment();
    board->StageEffects->addChild(Card);
    TimeMan::frameListen(method(this, &Skyball::fall));
}

void Skyball::fall(const UpdateEvent& event) {
    timeFallen += event.UpdateIdealDelta;
    // Worked out from the total time, so frame lengths do not bend the path: 0.5 s is 675 down.
    Card->setY(PosY + GRAVITY / 2 * timeFallen * timeFallen);
    if (Card->y() < AppBase::ScreenHeight + DROP_DEPTH)
        return;
    TimeMan::stopFrameListen(method(this, &Skyball::fall));
    Card->removeFromParent();
    go();
}

void Skyball::go() {
    LastY = Card->y();
    PosY = LastY - BALL_LEAD;
    Ball = board->StageEffects->addChild(make<QuelElementContainer>());
    Ball->interactive = false;
    Ball->setPosition(PosX, PosY);
    SoundEffects::play("Godori2");
    TimeMan::frameListen(method(this, &Skyball::onFrameUpdate));
    Ball->addChild(make<QuelMovie>(Textures::FlameBall.get()))->setOffsetY(-BALL_LEAD);
}

void Skyball::onFrameUpdate(const UpdateEvent& event) {
    PosY += VELOCITY * event.UpdateIdealDelta;
    Ball->setY(PosY);
    if (PosY < END_Y)
        return stop();
    scan();
    // The next band starts where this one ended, so a long frame skips no card.
    LastY = PosY;
}

bool Skyball::reaches(const GameCard& target) const {
    const double y = target.y() + HIT_OFFSET;
    // The band is what the ball crossed this frame. A card at 600 is hit as the ball passes 860.
    return std::abs(target.x() - PosX) < MaxRadius && y >= PosY && y <= LastY;
}

void Skyball::hitCard(GameCard* target) {
    // The cards beneath are not made safe, so one that is uncovered can be hit in the same
    // passage.
    if (!breakThrough(target))
        return;
    clear(target);
    BonusCard::countCleared(board->Minilog->NumCardsClearedBySkyball, "NumCardsClearedByBird2_500");
}

void Skyball::stop() {
    TimeMan::stopFrameListen(method(this, &Skyball::onFrameUpdate));
    Ball->removeFromParent();
    // Waiting callbacks may run inside this call, so the ball is removed first.
    board->PowerupPauser->decrement();
}

} // namespace game_lib
