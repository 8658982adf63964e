/*
 * A flight takes a card over: its constructor marks the card as discarded, moves it to the board's
 * effects layer, enters the flight in SpinArcs and listens for frames. Each frame moves and spins
 * the card and drags the trail behind it. On arrival the card either vanishes or goes through
 * landOnPile(), and the flight leaves the list only when that settling ends. The swoop to the
 * multiplier is separate, run by easers and never listed, so stopSpinArc() and reset() do not
 * reach it.
 */
#include "game_lib/effects/SpinArc.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/effects/GameBoardEffects.h"
#include "game_lib/root/Platform.h"
#include "game_lib/special_cards/Special_Card.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double TIMER_X = 512;
// Above the top edge, so the card is out of view when it vanishes.
constexpr double TIMER_Y = -30;
constexpr double MULT_X = 969;
constexpr double MULT_Y = 50;
constexpr double SWOOP_TIME = 0.5;
constexpr double SWOOP_DIP = 200;
// Three whole turns, so that setting the rotation back to 0 at the end matches the angle reached.
constexpr double SWOOP_TURN = 1080;
constexpr double PARTICLE_TRAIL_OFFSET = 65;
constexpr double FLAME_BURST_TIME = 0.2;
constexpr double LANDING_TIME = 0.1;
constexpr double SETTLE_DEPTH = 8;
constexpr double DROP_DEPTH = 200;

} // namespace

void SpinArc::spinArcToDiscard(GameCard* card, GameBoard* board, int indexPos, double x, double y, bool leftDiscard,
                               const Trail& trail) {
    // Only a flight to a pile scales the card; the others leave its size alone and, having no
    // index, end with the card removed.
    make<SpinArc>(card, board, Point{x, y}, trail, indexPos, leftDiscard, true);
}

void SpinArc::spinArcToTimer(GameCard* card, GameBoard* board, const Trail& trail) {
    arcTo(card, board, TIMER_X, TIMER_Y, trail);
}

void SpinArc::spinArcRandom(GameCard* card, GameBoard* board, const Trail& trail) {
    arcTo(card, board, Util::randUint(AppBase::ScreenWidth), AppBase::ScreenHeight, trail);
}

void SpinArc::arcTo(GameCard* card, GameBoard* board, double x, double y, const Trail& trail) {
    make<SpinArc>(card, board, Point{x, y}, trail);
}

void SpinArc::spinArcToMultiplier(GameCard* card, GameBoard* board) {
    board->CardEffects->addChild(card);
    // It serves as both control points, halfway across and 200 below the card: from (169, 400) it
    // is (569, 600), which makes the card dip before it rises.
    const Point control{(card->x() + MULT_X) / 2, card->y() + SWOOP_DIP};
    const auto vanish = closure(card, [card] {
        card->setRotation(0);
        card->removeFromParent();
    });
    GenericEaser::rotateTo(card, SWOOP_TURN, SWOOP_TIME, GenericEaser::LINEAR);
    make<BezierTranslate>(card, card->position(), control, control, Point{MULT_X, MULT_Y}, SWOOP_TIME,
                          GenericEaser::POWERINOUT, vanish);
}

bool SpinArc::stopSpinArc(GameCard* card) {
    const auto found =
        std::find_if(SpinArcs.begin(), SpinArcs.end(), [card](const auto& flight) { return flight->MyCard == card; });
    if (found == SpinArcs.end())
        return false;
    // A handle of its own, since unregistering takes the flight out of the list and may end it.
    const auto flight = Ref<SpinArc>(*found);
    flight->stopFlying();
    // A card that is already settling still counts as in flight, and its settling is halted too.
    if (flight->FinisherAnim)
        flight->FinisherAnim->stop();
    flight->unregister();
    return true;
}

void SpinArc::reset() {
    // The list is emptied before the loop, so a flight that unregisters meanwhile cannot disturb
    // the walk.
    for (const Ref<SpinArc>& flight : std::exchange(SpinArcs, {})) {
        flight->stopFlying();
        if (flight->FinisherAnim)
            flight->FinisherAnim->terminate();
    }
}

SpinArc::Trail SpinArc::ignite(GameCard* card, GameBoard* board) {
    if (!board->fireMode())
        return nullptr;
    const Ref<GameBoardEffects>& effects = board->GameEffects;
    // The burst comes before the check for a low-end device, which therefore goes without the
    // trail but not without the burst.
    emitBurst(board->StageEffects, Particles::FlameTrailExplosionConfig, card->position(), FLAME_BURST_TIME, {},
              effects ? effects->takeOffFrames() : nullptr);
    if (Platform::isLowEndDevice)
        return nullptr;
    const auto trail = make<QuelEmitter>(Particles::FlameTrailConfig);
    if (effects && effects->trailFrames())
        trail->drawFrom(effects->trailFrames());
    return trail;
}

Ref<GenericEaser> SpinArc::landOnPile(GameCard* card, GameBoard* board, int indexPos, bool leftDiscard, bool atMiddle,
                                      const Callback<>& onSettled) {
    const bool kept = board->setVisibleDiscard(card, indexPos, leftDiscard, atMiddle);
    if (!kept)
        board->CardEffects->addChild(card);
    // Read after the pile has answered, so that the card settles at the height it has there. From
    // y 100, a kept card moves from 108 up to 100, and a refused one falls from 100 to 300.
    const double y = card->y();
    return GenericEaser::ease(card, LANDING_TIME, GenericEaser::LINEAR, onSettled, !kept)
        ->addProp("y", kept ? y + SETTLE_DEPTH : y, kept ? y : y + DROP_DEPTH);
}

SpinArc::SpinArc(GameCard* card, GameBoard* board, Point dest, Trail trail, int indexPos, bool leftDiscard, bool scale)
    : MyCard(card), Board(board), arc(card->position(), dest), ParticleTrail(std::move(trail)), IndexPos(indexPos),
      LeftDiscard(leftDiscard), Scale(scale) {
    // onFrameUpdate() gives up on a card without this mark, so it must be set before the first
    // frame.
    card->setDiscarded(true, leftDiscard);
    if (ParticleTrail) {
        ParticleTrail->setPosition(card->position());
        board->CardEffects->addChild(ParticleTrail)->start();
    }
    board->CardEffects->addChild(card);
    SpinArcs.push_back(this);
    TimeMan::frameListen(method(this, &SpinArc::onFrameUpdate));
}

void SpinArc::onFrameUpdate(const UpdateEvent& event) {
    // When the mark has been taken off in mid-air, the card stays where it is, neither landing nor
    // vanishing.
    if (!MyCard->IsDiscard)
        return stopFlying();
    const Point before = MyCard->position();
    arc.advance(event.UpdateIdealDelta);
    MyCard->setRotation(MyCard->rotation() + BallisticArc::SPIN_RATE * event.UpdateIdealDelta);
    MyCard->setPosition(arc.position());
    // The blend starts from 1 whatever the card's scale, so it expects a card of full size.
    if (Scale)
        MyCard->setScale(arc.blend(1, GameBoard::DECK_SCALE));
    if (ParticleTrail)
        dragTrail(MyCard->position() - before);
    if (arc.hasArrived())
        arrive();
}

void SpinArc::dragTrail(Point movement) {
    const Point direction = movement.normalized();
    // The angle is measured from straight down: 0 for a falling card, 180 for a rising one, -90
    // for one moving right and 90 for one moving left. Rounding can push the direction's y just
    // past 1, where acos has no answer, hence the clamp.
    const double angle = std::acos(std::clamp(direction.y, -1.0, 1.0)) * Util::RadianToDegree;
    ParticleTrail->setRotation(direction.x > 0 ? -angle : angle);
    // The trail stays 65 units behind: for a card moving right at x 300 it sits at x 235.
    ParticleTrail->setPosition(MyCard->position() - direction * PARTICLE_TRAIL_OFFSET);
}

void SpinArc::arrive() {
    MyCard->setRotation(0);
    // The frame updates must end before the landing, or they would overwrite the height that the
    // settling eases.
    stopFlying();
    // The board is held weakly; if it has gone, there is no pile to land on and the card vanishes
    // as it would without an index.
    if (IndexPos < 0 || !Board) {
        MyCard->removeFromParent();
        return unregister();
    }
    if (MyCard->getSpecial_Card() == Special_Card::WATER)
        Special_Card::startWaterAnimation(MyCard);
    // The flight stays listed until the card has settled, which lets stopSpinArc() find it and
    // stop this easer.
    FinisherAnim = landOnPile(MyCard, Board, IndexPos, LeftDiscard, false, method(this, &SpinArc::unregister));
}

void SpinArc::stopFlying() {
    TimeMan::stopFrameListen(method(this, &SpinArc::onFrameUpdate));
    // Emptying the member first lets this run more than once for a flight, as when a settling card
    // is stopped, with the trail stopped just once.
    if (const Trail trail = std::exchange(ParticleTrail, nullptr))
        trail->stop();
}

void SpinArc::unregister() {
    // The list may hold the last reference, so arrive() returns straight after this call.
    Util::arrayRemove(SpinArcs, this);
}

} // namespace game_lib
