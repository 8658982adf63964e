/*
 * Turns all flippable cards over twice, so that they end face up again in another suit. The same
 * test serves the scan for the preview and the flip itself, which looks at the board anew once the
 * preview and any sweep are over. All cards flip at the same time, and one timer ends the powerup.
 */
#include "game_lib/premiumPowerups/Flipside.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PremiumItems.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double EDGE_ON = 0.05;

bool isFlippable(const GameCard& card) {
    return !card.Facedown && !card.isBonusCard() && card.Special_CardType != GameCard::HAZARD_SAND_WEDGE &&
           !card.isLocked() && !card.isHorseshoe();
}

// Half a revolution, after which the card shows its other side in the given suit.
void turnOver(const Ref<GameCard>& card, int suit, const Callback<>& next) {
    // A flip is two half turns of two steps each, so four steps of 0.1 seconds fill FLIP_TIME, the
    // delay flipAll waits before end.
    constexpr double STEP_TIME = Flipside::FLIP_TIME / 4;
    // The width is captured before the card narrows, so that widening restores it. The face is
    // swapped while the card is nearly edge-on.
    const auto widen = closure([card, suit, next, width = card->scaleX()] {
        card->Facedown = !card->Facedown;
        card->Suit = suit;
        card->setCardImage();
        GenericEaser::scaleTo(card, width, card->scaleY(), STEP_TIME, {}, next);
    });
    GenericEaser::scaleTo(card, EDGE_ON, card->scaleY(), STEP_TIME, {}, widen);
}

// The first half turn shows the back in the old suit, the second the front in the new one.
void flip(const Ref<GameCard>& card) {
    const bool tookTaps = std::exchange(card->interactive, false);
    // Taps return if the card took them before, or if it has become free during the flip.
    const Callback<> release = closure([card, tookTaps] { card->interactive = tookTaps || card->Clickable; });
    turnOver(card, card->Suit,
             closure([card, release] { turnOver(card, Flipside::getFlippedSuit(card->Suit), release); }));
}

} // namespace

// Goes round clubs, diamonds, spades, hearts and back to clubs, so each step changes the colour.
// Any other value comes back unchanged.
int Flipside::getFlippedSuit(int suit) {
    switch (suit) {
    case GameCard::SUIT_CLUBS: return GameCard::SUIT_DIAMONDS;
    case GameCard::SUIT_DIAMONDS: return GameCard::SUIT_SPADES;
    case GameCard::SUIT_SPADES: return GameCard::SUIT_HEARTS;
    case GameCard::SUIT_HEARTS: return GameCard::SUIT_CLUBS;
    default: return suit;
    }
}

Flipside::Flipside() : PremiumPowerupBase(PremiumItems::ITEMID_FLIPSIDE) {}

void Flipside::init() {
    scanTableau(isFlippable);
}

void Flipside::arm() {
    showPreview(make<FlipSuitChangeAnimation>(cards));
    showDropdownDialog();
    setClickMask();
}

void Flipside::usePowerup(GameCard*) {
    afterPreview(method(this, &Flipside::flipAll));
}

void Flipside::flipAll() {
    // Hands itself over as the callback, so the whole pass starts again after the sweep.
    if (waitsForSweep(method(this, &Flipside::flipAll)))
        return;
    SoundEffects::play("powerupFlipside");
    for (const Ref<GameCard>& card : board->tableauCards())
        if (isFlippable(*card))
            flip(card);
    TimeMan::callAfter(method(this, &Flipside::end), FLIP_TIME);
}

} // namespace game_lib
