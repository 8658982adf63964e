/*
 * Deals the faces of the tableau cards out again among the same cards. The deal is worked out in
 * full before a card moves: shuffle stores the records and throws each card up after a random
 * delay. CardsFlipped counts the arrivals above the screen, and at the last one onFlippedUp writes
 * the new faces and lets the cards drop. onFlippedDown counts the same number back to zero and
 * ends the powerup.
 */
#include "game_lib/premiumPowerups/Shuffle.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/ObjectSpinArc.h"
#include "game_lib/player/PremiumItems.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int MAX_REDRAWS = 5;
constexpr double ABOVE_SCREEN = -100;
// Both for a fall of one screen's height.
constexpr double FALL_TIME = 1.2;
constexpr double FALL_SPINS = 5;

bool hasHazard(const GameCard* card) {
    return card->Special_CardType != GameCard::HAZARD_NONE;
}

// Draws at random a few times, then settles for a fixed choice, so the search ends even when no
// card in the pool fits. The pool must not be empty.
Ref<GameCard> pickSource(const Ref<GameCard>& card, const CardList& pool) {
    const auto draw = [&] { return pool[toInt(roundHalfUp(Util::randNumber(pool.size() - 1)))]; };
    const auto fits = [&](const Ref<GameCard>& source) {
        return source != card && !(hasHazard(card) && source->isBonusCard());
    };

    Ref<GameCard> candidate = draw();
    if (!hasHazard(card) && fits(candidate))
        return candidate;
    for (int redraws = 1; redraws < MAX_REDRAWS; ++redraws)
        if (candidate = draw(); fits(candidate))
            return candidate;

    if (!hasHazard(card))
        return pool.front();
    // The search stops before the last entry, so it yields a card even when none fits. If that is
    // a bonus card, the hazard card keeps its own face, provided that it is still in the pool.
    candidate = *std::find_if(pool.begin(), pool.end() - 1, fits);
    return candidate->isBonusCard() && std::count(pool.begin(), pool.end(), card) > 0 ? card : candidate;
}

const char* shuffleSound(size_t cards) {
    return cards <= 5 ? "powerupShuffleSmall" : cards <= 20 ? "powerupShuffleMedium" : "powerupShuffleLarge";
}

} // namespace

std::vector<ShuffleData> Shuffle::buildShuffleData(const CardList& tableau) {
    CardList pool = tableau;
    CardList receivers(tableau.rbegin(), tableau.rend());
    std::stable_partition(receivers.begin(), receivers.end(), hasHazard);

    std::vector<ShuffleData> records;
    for (const Ref<GameCard>& card : receivers) {
        // Receivers and pool start at the same length and shrink together, so there is at least
        // one card to pick from.
        const Ref<GameCard> source = pickSource(card, pool);
        Util::arrayRemove(pool, source);
        records.push_back({card, source->Suit, source->Value, card->y(), card->rotation()});
    }
    return records;
}

Shuffle::Shuffle() : PremiumPowerupBase(PremiumItems::ITEMID_SHUFFLE) {}

void Shuffle::arm() {
    showPreview(make<BuzzAnimation>());
    showDropdownDialog();
    setClickMask();
}

void Shuffle::usePowerup(GameCard*) {
    afterPreview(method(this, &Shuffle::shuffle));
}

void Shuffle::shuffle() {
    if (waitsForSweep(method(this, &Shuffle::shuffle)))
        return;
    ShuffleDataArray = buildShuffleData(board->tableauCards());
    if (ShuffleDataArray.empty())
        return end();
    SoundEffects::play(shuffleSound(ShuffleDataArray.size()));
    // The wild rank could otherwise play a card in mid-air.
    setClickMask();
    for (const ShuffleData& record : ShuffleDataArray) {
        const auto throwUp = closure(this, [this, card = record.Card] {
            ObjectSpinArc::arcTo(card, card->x(), ABOVE_SCREEN, card->scaleX(), card->scaleY(), card->alpha,
                                 method(this, &Shuffle::onFlippedUp));
        });
        TimeMan::callAfter(throwUp, Util::randNumber(MAX_DELAY));
    }
}

// With three cards the counter goes 1, 2, 3 here and 2, 1, 0 on the way down. Faces change once
// the last card is above the screen, where the swap is out of sight.
void Shuffle::onFlippedUp() {
    if (++CardsFlipped < ShuffleDataArray.size())
        return;
    for (const ShuffleData& record : ShuffleDataArray) {
        record.Card->Suit = record.Suit;
        record.Card->Value = record.Value;
        record.Card->setRotation(record.Rotation);
        record.Card->setCardImage();
        TimeMan::callAfter(closure(this, [this, record] { fall(record); }), Util::randNumber(MAX_DELAY));
    }
}

// Time and spin follow the distance: over half the screen's height a card falls for 0.6 seconds
// and makes three turns, as 2.5 is rounded up. Whole turns bring it back to its resting angle, and
// land drops the extra 360s.
void Shuffle::fall(const ShuffleData& record) {
    const double travel = (record.DestinationY - record.Card->y()) / AppBase::ScreenHeight;
    const auto land = closure(this, [this, record] {
        record.Card->setRotation(record.Rotation);
        onFlippedDown();
    });
    GenericEaser::ease(record.Card, travel * FALL_TIME, GenericEaser::BOUNCE, land)
        ->addProp("y", record.Card->y(), record.DestinationY)
        ->addProp("rotation", record.Rotation, record.Rotation + roundHalfUp(travel * FALL_SPINS) * 360);
}

void Shuffle::onFlippedDown() {
    if (--CardsFlipped == 0)
        end();
}

void Shuffle::cleanup() {
    ShuffleDataArray.clear();
    PremiumPowerupBase::cleanup();
}

} // namespace game_lib
