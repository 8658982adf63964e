/*
 * Carries out what a hazard card does when it is played, stripped or left to run out.
 * playSpecial_Card() and removeSpecial_Card() both switch on the card's type and share
 * releaseLocks() for water and the sand wedge. Crabgrass has a life of its own:
 * convertCardToCrabgrass() starts its timer, decrementCrabgrassCounter() runs it down, and
 * triggerCrabgrass() turns the card into rough and lets it spread. Several steps run later through
 * TimeMan, so they check the card's state again when they fire.
 */
#include "game_lib/special_cards/Special_Card.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/effects/FlipOver.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/special_cards/RoughFlight.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double BURST_TIME = 0.2;
constexpr double SAND_BURST_TIME = 0.3;
constexpr double OVERLAY_DELAY = 0.1;
constexpr double EXPIRY_DELAY = 0.5;
constexpr double EXPIRY_BURST_TIME = 0.4;
constexpr double SPREAD_DELAY = 0.8;
constexpr double UPROOTED_SCALE = 1.25;
constexpr double UPROOT_TIME = 0.3;
constexpr double UPROOTED_REST_TIME = 0.4;

Ref<GameBoard> board() {
    return GameRoot::currentBoard();
}

Ref<QuelTexture> grass() {
    return Textures::MiscGame->getTexture("grass");
}

// Works on a clone, since changing the shared CoinConfig would alter its other bursts too.
void scatterGrass(const GameCard& card, int particles, double lifespan, double seconds) {
    const Ref<QuelEmitterConfig> config = Particles::CoinConfig->clone();
    config->mMaxNumParticles = particles;
    config->mLifespan = lifespan;
    config->mLifespanVariance = 0.5;
    emitBurst(board()->StageEffects, config, card.position(), seconds, grass());
}

void removeOverlaySoon(GameCard* card) {
    TimeMan::callAfter(method(card, &GameCard::removeSpecial_CardOverlay), OVERLAY_DELAY);
}

void splash(int hazard, GameCard* card) {
    if (hazard == Special_Card::WATER)
        Special_Card::startWaterAnimation(card);
    else
        Special_Card::startSandAnimation(card);
}

void showUnlocked(GameCard* card) {
    if (card->CoverCount == 0)
        board()->setCardClickable(card);
    // A card that was face up is marked face down before FlipOver takes it; one already face down
    // stays so and gets its image redrawn.
    if (std::exchange(card->Facedown, true))
        card->setCardImage();
    else
        FlipOver::flipCard(card);
}

void clearSandTrapsUnder(const GameCard& card) {
    for (const Ref<GameCard>& below : card.Covering) {
        below->IsSandTrap = false;
        below->setCardImage();
    }
}

// For a water card or the sand wedge.
void releaseLocks(GameCard* key, bool clearSandTraps = false) {
    const int hazard = key->Special_CardType;
    splash(hazard, key);
    SoundEffects::play(hazard == Special_Card::WATER ? "powerupAntispecial_cardWater" : "powerupAntispecial_cardSand");
    for (const Ref<GameCard>& card : board()->tableauCards()) {
        // The tests run in this order so that a lock is tried only on a locked tableau card. When
        // the key does not release it, the card is neither flipped nor made clickable.
        if (card->IsDiscard || !card->isLocked() || !card->removeSpecial_CardLock(key))
            continue;
        // Set when a sand wedge is stripped by removeSpecial_Card(); playing the wedge leaves the
        // traps below in place.
        if (clearSandTraps)
            clearSandTrapsUnder(*card);
        showUnlocked(card);
        if (card->CoverCount == 0)
            splash(hazard, card);
    }
}

// Fills an empty discard pile, either with a draw marked as free beforehand or with a random card
// that counts as played and cannot be clicked.
void refillDiscard(GameBoard& board) {
    if (GameSettings::ForceDrawOnSpecial_CardClear) {
        board.NextDiscardIsFree = true;
        board.drawDiscard(false, false);
        return;
    }
    const Ref<GameCard> filler = GameCard::getRandomCard();
    filler->setDiscarded(true);
    filler->IsPlayed = true;
    filler->setClickable(false);
    board.setVisibleDiscard(filler, board.setDiscard(filler));
}

void swallowDiscard(GameCard* rough, GameBoard& board) {
    // An undo would take back a card that is gone.
    board.setLastCard(nullptr);
    const Ref<GameCard> taken = board.takeBackDiscard();
    // It may still be on its way to the pile, so a copy makes the flight.
    if (taken) {
        SpinArc::stopSpinArc(taken);
        taken->setDiscarded(false);
        taken->visible = false;
        taken->removeFromParent();
    }
    // Taking back the top card may uncover an earlier one, and then no refill is needed.
    if (!board.CurrentDiscard)
        refillDiscard(board);
    // With nothing taken back, a random card makes the flight instead.
    make<RoughFlight>(taken ? make<GameCard>(taken->Value, taken->Suit) : GameCard::getRandomCard(), rough, &board);
}

void playRough(GameCard* card, const GameCard* byCard) {
    card->removeSpecial_Card();
    board()->Minilog->removeRough(1);
    SoundEffects::play("playBombPeng");
    // Another card with a value above 0 clears the rough with just a burst. With none, or one of
    // value 0 or less, the discard is lost.
    if (byCard && byCard->Value > 0)
        Special_Card::removeRough(card);
    else
        swallowDiscard(card, *board());
}

void uproot(GameCard* card, GameBoard& board, const Callback<>& fly) {
    board.StageEffects->addChild(card);
    card->removeSpecial_Card();
    card->setCardImage();
    GenericEaser::scaleTo(card, UPROOTED_SCALE, UPROOTED_SCALE, UPROOT_TIME, GenericEaser::BOUNCE);
    // The flight starts after 0.3 seconds of growing and 0.4 of rest, 0.7 in all.
    TimeMan::callAfter(fly, UPROOT_TIME + UPROOTED_REST_TIME);
}

} // namespace

bool Special_Card::playSpecial_Card(GameCard* card, GameCard* byCard) {
    switch (card->Special_CardType) {
    case ROUGH: playRough(card, byCard); return false;
    case WATER:
    case SANDWEDGE: releaseLocks(card); break;
    case CRABGRASS:
        startCrabgrassAnimation(card);
        SoundEffects::play("powerupAntispecial_cardRough");
        break;
    }
    // A card without a hazard gets here too, with no effect played.
    return true;
}

void Special_Card::removeSpecial_Card(GameCard* card) {
    switch (card->Special_CardType) {
    case ROUGH: removeRough(card); break;
    case WATER:
    case SANDWEDGE: releaseLocks(card, card->Special_CardType == SANDWEDGE); break;
    case CRABGRASS:
        // Without a board there is nothing to animate or unregister, but the card still becomes
        // plain below.
        if (board()) {
            startCrabgrassAnimation(card);
            board()->removeCrabgrassCard(card);
        }
        break;
    }
    // Comes after the switch because releaseLocks() reads the hazard type from the card.
    card->removeSpecial_Card();
    card->setCardImage();
}

void Special_Card::sendToDiscard(GameCard* card, GameBoard* board, int discardIndex, double x, double y,
                                 bool onSecondPile) {
    card->setDiscarded(true, onSecondPile);
    const SpinArc::Trail trail = SpinArc::ignite(card, board);
    // The closure holds a reference that keeps the card alive through the delay. IsDiscard is
    // tested again because the card may have been taken back from the pile before an uprooted card
    // takes off.
    const Callback<> fly = closure(board, [=, card = Ref<GameCard>(card)] {
        if (card->IsDiscard)
            SpinArc::spinArcToDiscard(card, board, discardIndex, x, y, onSecondPile, trail);
    });
    if (card->Special_CardType == CRABGRASS)
        uproot(card, *board, fly);
    else
        fly();
}

void Special_Card::convertCardToCrabgrass(GameCard* card) {
    if (!card)
        return;
    // Type and timer are set before the redraw, so that the image is built from the new state.
    card->Special_CardType = CRABGRASS;
    card->Special_CardTimer = CRABGRASS_STARTING_TIMER;
    card->setCardImage();
    if (board())
        board()->addCrabgrassCard(card);
}

void Special_Card::decrementCrabgrassCounter(GameCard* card) {
    // Crabgrass that lies face down does not age.
    if (card->Facedown)
        return;
    card->decrementSpecial_CardTimer();
    if (card->Special_CardTimer > 0)
        return;
    if (board())
        board()->removeCrabgrassCard(card);
    // Blocks clicks during the half second before it bursts; triggerCrabgrass() lifts this again
    // if the card is uncovered and unlocked.
    card->setClickable(false);
    TimeMan::callAfter(closure(card, [card] { triggerCrabgrass(card); }), EXPIRY_DELAY);
}

void Special_Card::triggerCrabgrass(GameCard* card) {
    // A sweep has taken it meanwhile.
    if (card->IsPlayed)
        return;
    if (card->CoverCount == 0 && !card->isLocked())
        card->setClickable(true);
    card->Special_CardType = ROUGH;
    card->setCardImage();
    scatterGrass(*card, 300, 2.5, EXPIRY_BURST_TIME);
    // The spread follows 0.8 seconds after the burst, so 1.3 seconds after the timer ran out.
    TimeMan::callAfter(closure(card, [card] { board()->explodeCrabgrassCard(card); }), SPREAD_DELAY);
}

Ref<QuelEmitter> Special_Card::removeRough(GameCard* card) {
    removeOverlaySoon(card);
    // The emitter is returned so that RoughFlight can sweep the clippings along with its card.
    return emitBurst(board()->CardStage, Particles::RoughConfig, card->position(), BURST_TIME, grass());
}

void Special_Card::startSandAnimation(GameCard* card) {
    emitBurst(board()->StageEffects, Particles::SandConfig, card->position(), SAND_BURST_TIME);
}

Ref<QuelEmitter> Special_Card::startWaterAnimation(GameCard* card) {
    return emitBurst(board()->StageEffects, Particles::WaterConfig, card->position(), BURST_TIME);
}

void Special_Card::startCrabgrassAnimation(GameCard* card) {
    scatterGrass(*card, 200, 0.5, BURST_TIME);
    removeOverlaySoon(card);
}

} // namespace game_lib
