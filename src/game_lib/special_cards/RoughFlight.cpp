/*
 * Moves a discarded card along its path over the rough, one frame at a time. The constructor puts
 * the container on the card stage and registers onFrameUpdate(), which adds up time and drives the
 * rest: approach() for the first 0.5 seconds, then a straight exit, with mow() overlapping both.
 * end() stops the listener and takes the container off the stage.
 */
#include "game_lib/special_cards/RoughFlight.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/special_cards/Special_Card.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double APPROACH_TIME = 0.5;
constexpr double MOW_START = 0.4;
constexpr double MOW_END = 0.6;
constexpr double MOW_SPEED = 360;
constexpr double SPIN_RATE = 4320;
constexpr double FLAT_SCALE = 0.4;
constexpr double EXIT_SPEED = 1500;
constexpr double EXIT_MARGIN = 100;

} // namespace

RoughFlight::RoughFlight(GameCard* card, GameCard* rough, GameBoard* board)
    : card(card), rough(rough), start{board->discardX(), GameBoard::DECK_Y}, target(rough->position()),
      side(target.x < AppBase::ScreenWidth / 2.0 ? -1 : 1) {
    interactive = false;
    addChild(card);
    setPosition(start);
    board->CardStage->addChild(this);
    TimeMan::frameListen(method(this, &RoughFlight::onFrameUpdate));
}

void RoughFlight::onFrameUpdate(const UpdateEvent& event) {
    // Either one can leave the stage in mid-flight, and the listener must not outlive that.
    if (!isOnStage() || !rough->isOnStage())
        return end();
    const double step = event.UpdateIdealDelta;
    time += step;
    card->setRotation(card->rotation() + SPIN_RATE * step * side);
    if (time >= MOW_START && time <= MOW_END)
        mow();
    if (time <= APPROACH_TIME)
        return approach();

    setRotation(90);
    // Flies away from the side it came round: with side -1, x grows.
    setPosition(x() - EXIT_SPEED * side * step, target.y);
    if (x() < AppBase::VisibleOffset - EXIT_MARGIN ||
        x() > AppBase::VisibleOffset + AppBase::VisibleWidth + EXIT_MARGIN)
        end();
}

void RoughFlight::approach() {
    // The curve bends at x = 0 for side -1 and at ScreenWidth for side 1.
    const double edge = AppBase::ScreenWidth / 2.0 * (1 + side);
    setPosition(Util::bezier4(start, {edge, start.y}, {edge, target.y}, target, time / APPROACH_TIME));
    setRotation(90 + Util::getAngleFromTwoPoints(target.x, target.y, x(), y()));
    setScaleX(time < 0.3 ? FLAT_SCALE + (1 - FLAT_SCALE) * (0.25 - time) / 0.25 : FLAT_SCALE);
}

void RoughFlight::mow() {
    // Runs on several frames, but the burst and the sound start just once.
    if (!clippings) {
        clippings = Special_Card::removeRough(rough);
        SoundEffects::play("powerupAntispecial_cardRough");
    }
    clippings->setPosition(target.x + (APPROACH_TIME - time) * MOW_SPEED * side, target.y);
}

void RoughFlight::end() {
    TimeMan::stopFrameListen(method(this, &RoughFlight::onFrameUpdate));
    removeFromParent();
}

} // namespace game_lib
