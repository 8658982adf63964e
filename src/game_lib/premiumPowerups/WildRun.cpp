/*
 * Runs a spell in which free cards swing under disco lights and played ones fly off to one point.
 * start sets the shared _active flag and the scene, dance keeps booking itself, and
 * sendCardToPinata counts the cards until the limit calls stop. stop restores the background and
 * the draw pile. cleanup ends the dance and the lights, and lifts the darkness if stop has not
 * run.
 */
#include "game_lib/premiumPowerups/WildRun.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double DANCE_TIME = 0.25;
constexpr double DANCE_REST = 0.1;
constexpr double DANCE_ROTATION = 12;
constexpr double FLIGHT_TIME = 0.5;
constexpr double FLIGHT_SPIN = 1024;
constexpr Point SWOOP{512, 700};
constexpr Point PINATA{512, 200};

} // namespace

WildRun::WildRun() : MegaPowerupBase("Wild Run") {
    if (Instance)
        Console::error("Double allocated WildRun!");
    Instance = this;
}

void WildRun::start(double, Completion<> onEnded, bool preview) {
    board = GameRoot::currentBoard();
    previewing = preview;
    onComplete = std::move(onEnded);
    _numCardsCleared = 0;
    SoundEffects::play("wildrun");
    MegaPowerup::setCurrentlyActive(this);
    _active = true;
    dance();
    startDiscoLights();
    Background::Singleton->darken();
    board->hideDrawPile(true);
}

void WildRun::dance() {
    for (const Ref<GameCard>& card : board->ClickableCards) {
        const double swing = Util::randNumber(1) > 0.5 ? -DANCE_ROTATION : DANCE_ROTATION;
        GenericEaser::rotateTo(card, card->rotation() + swing, DANCE_TIME, GenericEaser::WAVE)->Reset = true;
    }
    TimeMan::callAfter(method(this, &WildRun::dance), DANCE_TIME + DANCE_REST);
}

void WildRun::startDiscoLights() {
    if (!_emitter)
        _emitter = make<QuelEmitter>(Particles::DiscoLightsConfig, Particles::DiscoLightsTexture);
    _emitter->emitterX = AppBase::ScreenWidth / 2.0;
    _emitter->emitterY = AppBase::ScreenHeight / 8.0;
    board->CardStage->addChild(_emitter)->start(QuelEmitter::ENDLESS, false);
}

// The card moves to the effects layer for its flight and is taken off it at the end. Cards left of
// x 512 spin one way, the others the opposite way.
void WildRun::sendCardToPinata(GameCard* card) {
    board->StageEffects->addChild(card);
    make<BezierTranslate>(card, card->position(), SWOOP, SWOOP, PINATA, FLIGHT_TIME, GenericEaser::ACCELDEACCEL,
                          method(card, &GameCard::removeFromParent));
    GenericEaser::scaleTo(card, 0.5, 0.5, FLIGHT_TIME, GenericEaser::ACCEL);
    GenericEaser::ease(card, FLIGHT_TIME, GenericEaser::ACCELDEACCEL)
        ->addProp("rotation", card->rotation(), card->x() < PINATA.x ? FLIGHT_SPIN : -FLIGHT_SPIN);
    GenericEaser::fadeOut(card, FLIGHT_TIME);
    if (++_numCardsCleared >= GameSettings::NumCardsClearedByWildRun)
        stop();
}

void WildRun::stop() {
    // Clearing the flag as it is tested keeps a second stop from repeating the sound and the
    // background change.
    if (std::exchange(_active, false)) {
        SoundEffects::play("wildrunend");
        Background::Singleton->undarken();
        board->hideDrawPile(false);
    }
    release();
}

void WildRun::cleanup() {
    if (std::exchange(_active, false))
        Background::Singleton->undarken();
    // dance books its next round itself, so without this it would go on for a powerup that has
    // ended.
    TimeMan::cancelCall(method(this, &WildRun::dance));
    if (_emitter)
        std::exchange(_emitter, nullptr)->removeFromParent();
    Instance = nullptr;
}

} // namespace game_lib
