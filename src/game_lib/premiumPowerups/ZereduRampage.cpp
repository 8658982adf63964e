/*
 * Clears a set number of free cards by aiming a beam at them in turn. enter slides the machine in,
 * onArrived starts the beam, and rotateCycle and onAimed then follow each other through the arm's
 * turn until _cardsToRemove runs out or the rampage is stopped. In a preview, or when there is
 * nothing to shoot at, idle takes over and tries rotateCycle again later. hideZeredu sends the
 * machine off, and end releases the powerup after that.
 */
#include "game_lib/premiumPowerups/ZereduRampage.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double DURATION_BETWEEN_CARDS = 0.3;
constexpr double SLIDE_TIME = 0.5;
constexpr double TILT_TIME = 3.5;
constexpr double SETTLE_TIME = 0.2;
constexpr double IDLE_RETRY = 1;
constexpr double HEARTBEAT_MS = 1000;

constexpr Point REST_POS{874, 788};
constexpr Point PREVIEW_POS{874, 688};
constexpr Point ARM_POS{35, -85};
constexpr Point GUN_EMITTER_POS{-170, 30};
constexpr Point BEAM_EMITTER_POS{-735, 30};
// On the screen: the point from which the arm aims, and the direction of its beam at rest.
constexpr Point GUN_POINT{901, 741};
constexpr double GUN_DIRECTION = 210;
constexpr double BEAM_IMAGE_LENGTH = 650;
constexpr double BEAM_END_OFFSET = -100;

Point jitter(double reach) {
    return {Util::randRange(-reach, reach), Util::randRange(-reach, reach)};
}

// The field is emptied before the tween is terminated, so nothing that runs during the call finds
// the old tween there.
void cutOff(Ref<GenericEaser>& tween) {
    if (tween)
        std::exchange(tween, nullptr)->terminate();
}

// The parent, position and rotation are taken from the old movie, so it is removed last.
void replaceMovie(Ref<QuelMovie>& movie, const Ref<QuelMovieDef>& def, int index) {
    const auto replacement = movie->parent()->addChildAt(make<QuelMovie>(def), index);
    replacement->setPosition(movie->position());
    replacement->setRotation(movie->rotation());
    std::exchange(movie, replacement)->removeFromParent();
}

} // namespace

void ZereduRampage::prepQuelMovies() {
    const auto holder = make<QuelElementContainer>();
    holder->setPosition(2000, 2000);
    for (auto* def : {&Textures::TambloilizerBodyFire, &Textures::TambloilizerBody, &Textures::TambloilizerArmFire,
                      &Textures::TambloilizerArm})
        holder->addChild(make<QuelMovie>(def->get()));
    GameRoot::GameStage->getLayerBase()->addChild(holder);
    TimeMan::callAfterNextFrame(closure([holder] { holder->removeFromParent(); }));
}

ZereduRampage::ZereduRampage() : MegaPowerupBase("Zeredu Rampage") {}

void ZereduRampage::start(double, Completion<> onEnded, bool preview) {
    board = GameRoot::currentBoard();
    previewing = preview;
    if (!previewing)
        playBGMusic();
    onComplete = std::move(onEnded);
    MegaPowerup::setCurrentlyActive(this);
    const PerkBuffValue bonus = board->getPerkBuffValue(msg::PerkBuff::PerkBuffType::MEGA_BONUS_CLEAR);
    _cardsToRemove = toInt(GameSettings::NumCardsClearedByRampage + bonus.value);
    // previewing must be set by now, since build picks the resting place by it. A machine that is
    // already built is used again.
    if (!_zeredu)
        build();
    enter();
}

void ZereduRampage::build() {
    _zeredu = make<QuelElementContainer>();
    _zereduOriginalPos = previewing ? PREVIEW_POS : REST_POS;
    _zeredu->visible = _zeredu->interactive = false;
    _zeredu->setScaleX(1.25);
    _bodyMovie = _zeredu->addChild(make<QuelMovie>(Textures::TambloilizerBody.get()));
    _bodyMovie->setRotation(-20);
    _bodyMovie->setPosition(-350, -150);

    _gunArm = _zeredu->addChild(make<QuelElementContainer>());
    _gunArm->setPosition(ARM_POS);
    // The zaps are added before the arm movie and so lie beneath it. flicker shows at most one of
    // them at a time.
    for (int i = 0; i < MAX_SHOT_FRAMES; ++i) {
        _zaps[i] = _gunArm->addImage(Textures::Megas->getTexture("Zap" + std::to_string(i)), -180, 30);
        _zaps[i]->setOffset(594, 132);
        _zaps[i]->visible = false;
    }
    _armMovie = _gunArm->addChild(make<QuelMovie>(Textures::TambloilizerArm.get()));
    _armMovie->setPosition(-325, -150);

    // The machine goes just behind the front of the card frame. If that is not on the stage, its
    // index is negative and the machine goes in under the topmost child.
    const int front = board->CardStage->getChildIndex(board->_cardFrame->front);
    board->CardStage->addChildAt(_zeredu, front >= 0 ? front : board->CardStage->numChildren() - 1);
}

void ZereduRampage::enter() {
    tilt = GenericEaser::rotateTo(_zeredu, 30, TILT_TIME, GenericEaser::ELASTIC);
    _shootFrame = 0;
    SoundEffects::play("tambloerStart");
    cutOff(_zereduAnim);
    const auto [x, y] = _zereduOriginalPos;
    _zereduAnim = GenericEaser::translate(_zeredu, x, y + 400, x, y, SLIDE_TIME, GenericEaser::ACCELDEACCEL,
                                          method(this, &ZereduRampage::onArrived));
    TimeMan::callAfterNextFrame(method(this, &ZereduRampage::reveal));
}

void ZereduRampage::reveal() {
    // cleanup may have removed the machine before this frame came.
    if (_zeredu)
        _zeredu->visible = true;
}

void ZereduRampage::onArrived() {
    _zereduAnim = nullptr;
    startBeamParticles();
    TimeMan::frameListen(method(this, &ZereduRampage::flicker));
    // Outside a preview the first shot waits for this turn of the arm. In a preview the zaps are
    // made transparent and rotateCycle goes straight to idle.
    if (!previewing)
        return turnArm(_gunArm->rotation() + 50, SLIDE_TIME, GenericEaser::ELASTIC,
                       method(this, &ZereduRampage::rotateCycle));
    for (const Ref<QuelImage>& zap : _zaps) {
        zap->setScaleX(0.005);
        zap->alpha = 0;
    }
    _beamEmitter->setX(-130);
    rotateCycle();
}

void ZereduRampage::endPreview() {
    MegaPowerupBase::endPreview();
    if (!_zeredu || leaving)
        return;
    replaceMovie(_bodyMovie, Textures::TambloilizerBodyFire.get(), 0);
    replaceMovie(_armMovie, Textures::TambloilizerArmFire.get(), _gunArm->numChildren());
    if (_zereduAnim) {
        // The height is read before the slide is stopped and written back after it, so the
        // settling starts from where the machine stood.
        const double y = _zeredu->y();
        _zereduAnim->stop();
        _zeredu->setY(y);
    }
    // The resting place moves too, because flicker sets the machine around it on each frame while
    // cards remain to be removed.
    _zereduOriginalPos.y += 20;
    GenericEaser::translateTo(_zeredu, _zereduOriginalPos.x, _zereduOriginalPos.y, SETTLE_TIME,
                              GenericEaser::ACCELDEACCEL);
    if (!_musicChannel)
        playBGMusic();
}

// The frame counter runs from 0 to 5: values 0 to 4 each show the zap of that number, and 5 shows
// none, which gives one dark frame in six. With FLICKER_OFF the loop hides all five, and the
// listener then removes itself.
void ZereduRampage::flicker() {
    for (int i = 0; i < MAX_SHOT_FRAMES; ++i)
        _zaps[i]->visible = i == _shootFrame && _cardsToRemove > 0;
    if (_shootFrame == FLICKER_OFF)
        return TimeMan::stopFrameListen(method(this, &ZereduRampage::flicker));
    if (_cardsToRemove > 0) {
        _gunArm->setPosition(ARM_POS + jitter(3));
        _zeredu->setPosition(_zereduOriginalPos + jitter(2));
    } else {
        stopBeamParticles();
    }
    _shootFrame = (_shootFrame + 1) % (MAX_SHOT_FRAMES + 1);
}

void ZereduRampage::startBeamParticles() {
    if (!_gunEmitter) {
        _gunEmitter = make<QuelEmitter>(Particles::BeamConfig, Particles::BeamTexture);
        _gunEmitter->emitterX = GUN_EMITTER_POS.x;
        _gunEmitter->emitterY = GUN_EMITTER_POS.y;
        _beamEmitter = make<QuelEmitter>(Particles::BeamConfig, Particles::BeamTexture);
        _beamEmitter->setPosition(BEAM_EMITTER_POS);
        _beamEmitter->visible = false;
    }
    _gunArm->addChild(_gunEmitter)->start(QuelEmitter::ENDLESS, false);
    _gunArm->addChild(_beamEmitter)->start(QuelEmitter::ENDLESS, false);
    if (!previewing)
        scaleZappyThingieTo(50);
    switchLoop("tambloerLoop");
}

void ZereduRampage::stopBeamParticles() {
    endLoop();
    SoundEffects::play("tambloerEnd");
    if (_gunEmitter) {
        _gunEmitter->stop();
        _beamEmitter->stop();
    }
}

void ZereduRampage::rotateCycle() {
    if (previewing || !board->Running || board->ClickableCards.empty())
        return idle();
    if (!_musicChannel)
        playBGMusic();
    _beamEmitter->visible = true;
    switchLoop("tambloerLoop");

    const Ref<GameCard> card = board->ClickableCards[Util::randUint(board->ClickableCards.size())];
    // The arm's zero points along GUN_DIRECTION, so a card seen at 240 degrees needs a rotation of
    // 30.
    const double angle = Util::getAngleFromTwoPoints(GUN_POINT.x, GUN_POINT.y, card->x(), card->y()) - GUN_DIRECTION;
    turnArm(angle, DURATION_BETWEEN_CARDS, GenericEaser::ACCELDEACCEL, closure(this, [this, card] { onAimed(card); }));
    // Turn and stretch take the same time, so the beam reaches its length as the arm comes to
    // rest.
    scaleZappyThingieTo(Point::distance(GUN_POINT, card->position()) + BEAM_END_OFFSET);
}

// Music and beam go off, and rotateCycle looks again after a second. It starts the music anew once
// it finds a target.
void ZereduRampage::idle() {
    stopMusic();
    switchLoop("tambloerIdle");
    _beamEmitter->visible = false;
    scaleZappyThingieTo(5);
    _gunArm->setRotation(0);
    TimeMan::callAfter(method(this, &ZereduRampage::rotateCycle), IDLE_RETRY);
}

void ZereduRampage::onAimed(GameCard* card) {
    // The finished tween is dropped first, because playing the card can lead to halt, which would
    // otherwise terminate it from within its own callback.
    armTurn = nullptr;
    const CardList& free = board->ClickableCards;
    // The card was chosen 0.3 seconds ago and may have been played or locked since. Then no shot
    // is counted, and the next round picks afresh.
    if (std::find(free.begin(), free.end(), card) != free.end() && !card->isLocked())
        removeCard(card);
    // That play may have ended the level, and with it the rampage.
    if (leaving)
        return;
    if (_cardsToRemove > 0)
        rotateCycle();
    else
        hideZeredu();
}

void ZereduRampage::turnArm(double degrees, double seconds, const Easing& curve, const Callback<>& done) {
    armTurn = GenericEaser::rotateTo(_gunArm, degrees, seconds, curve, done);
}

// At length 500 the zaps are scaled to 500 / 650, about 0.77, and the emitter goes to x -600. A
// zap whose scale ends below 0.05, a length under 32.5, is made transparent: 50 still shows, while
// the 5 of idle does not.
void ZereduRampage::scaleZappyThingieTo(double length) {
    for (const Ref<QuelImage>& zap : _zaps)
        GenericEaser::scaleTo(zap, length / BEAM_IMAGE_LENGTH, zap->scaleY(), DURATION_BETWEEN_CARDS,
                              GenericEaser::ACCELDEACCEL,
                              closure([zap] { zap->alpha = zap->scaleX() < 0.05 ? 0 : 1; }));
    GenericEaser::translateTo(_beamEmitter, BEAM_END_OFFSET - length, _beamEmitter->y(), DURATION_BETWEEN_CARDS,
                              GenericEaser::ACCELDEACCEL);
}

void ZereduRampage::removeCard(GameCard* card) {
    _beamEmitter->visible = true;
    const auto plasma = make<QuelEmitter>(Particles::PlasmaConfig);
    plasma->emitterX = card->x();
    plasma->emitterY = card->y();
    plasma->start(1);
    plasma->follow(card);
    board->StageEffects->addChild(plasma);
    board->playCard(card, false);
    --_cardsToRemove;
}

// The music stops at once, but the machine still slides out before end releases the powerup.
// leaving keeps a second stop from starting the exit again.
void ZereduRampage::stop() {
    stopMusic();
    if (_zeredu && !leaving)
        hideZeredu();
}

// Ends the aiming, the tweens and the loop sound, but leaves the machine on the stage. flicker
// finds FLICKER_OFF on its next frame, hides the zaps and stops listening.
void ZereduRampage::halt() {
    leaving = true;
    _shootFrame = FLICKER_OFF;
    TimeMan::cancelCall(method(this, &ZereduRampage::rotateCycle));
    cutOff(_zereduAnim);
    cutOff(tilt);
    cutOff(armTurn);
    endLoop();
}

void ZereduRampage::hideZeredu() {
    halt();
    _zereduAnim =
        GenericEaser::translateTo(_zeredu, _zeredu->x(), AppBase::ScreenHeight + 300, SLIDE_TIME, GenericEaser::ACCEL);
    tilt = GenericEaser::rotateTo(_zeredu, 0, SLIDE_TIME, GenericEaser::ACCEL);
    // The arm's turn lasts as long as the slide, so its callback marks the end of the exit.
    turnArm(_gunArm->rotation() - 30, SLIDE_TIME, GenericEaser::ACCELDEACCEL, method(this, &ZereduRampage::end));
}

void ZereduRampage::end() {
    stopBeamParticles();
    release();
}

void ZereduRampage::cleanup() {
    halt();
    // halt leaves the listener to stop itself on the next frame, but here it goes at once,
    // together with the machine.
    TimeMan::stopFrameListen(method(this, &ZereduRampage::flicker));
    if (_zeredu)
        std::exchange(_zeredu, nullptr)->removeFromParent();
    onComplete = {};
}

void ZereduRampage::playBGMusic() {
    stopMusic();
    _musicChannel = SoundEffects::play("zereduRampageMusic");
}

void ZereduRampage::stopMusic() {
    SoundEffects::stop(std::exchange(_musicChannel, nullptr));
}

// Ending the old loop also stops its timer, so at most one heartbeat is running. The name is kept
// because keepLoopInStep needs it to start the sound again after a pause.
void ZereduRampage::switchLoop(const std::string& name) {
    endLoop();
    _tambloerLoopName = name;
    _tambloerLoopChannel = SoundEffects::play(name, 1, 0, 0, true);
    _tambloerTimer = make<Timer>(HEARTBEAT_MS, Timer::FOREVER, method(this, &ZereduRampage::keepLoopInStep));
    _tambloerTimer->start();
}

// The loop is silent while the level is paused.
void ZereduRampage::keepLoopInStep() {
    // This is checked once a second, so the sound can lag behind a pause or its end by about that
    // long.
    if (board && board->TimeKeeper && board->TimeKeeper->isPaused())
        SoundEffects::stop(std::exchange(_tambloerLoopChannel, nullptr));
    else if (!_tambloerLoopChannel)
        _tambloerLoopChannel = SoundEffects::play(_tambloerLoopName, 1, 0, 0, true);
}

void ZereduRampage::endLoop() {
    SoundEffects::stop(std::exchange(_tambloerLoopChannel, nullptr));
    if (_tambloerTimer)
        std::exchange(_tambloerTimer, nullptr)->stop();
}

} // namespace game_lib
