/*
 * Keeps the draw pile as a vector whose back is the top card, so drawing is cheap and new decks
 * slide in at the front. Powerups ride on the records; those without a valid position go to a
 * proxy record outside the pile. powerupCount is kept separately from the queues and is not
 * changed by moving powerups between records.
 */
#include "game_lib/board/DrawDeck.h"

#include "game_lib/board/DeckCard.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/SeededRand.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int LOWEST_POWERUP_POSITION = 2;
constexpr int POWERUP_TRIES = 10;
constexpr int PLUS_FIVE_CARDS = 5;

} // namespace

DrawDeck::DrawDeck(Ref<SeededRand> generator) : generator(std::move(generator)), proxyCard(make<DeckCard>(0, 0)) {
    addDeck();
}

// Cards are cut from the top, because the vector shrinks at its back.
void DrawDeck::setLength(int count) {
    cards.resize(std::clamp(count, 0, length()));
}

void DrawDeck::resize(int count) {
    while (length() < count)
        addDeck();
    setLength(count);
}

// The order comes from the seeded generator, so the number and order of shuffles affect what later
// decks look like. Cards already in the pile are drawn before the new ones.
void DrawDeck::addDeck() {
    std::vector<Ref<DeckCard>> deck;
    for (int suit = GameCard::SUIT_CLUBS; suit <= GameCard::SUIT_HEARTS; ++suit)
        for (int rank = 1; rank <= GameCard::RANKS_PER_SUIT; ++rank)
            deck.push_back(make<DeckCard>(rank, suit));
    generator->arrayShuffle(deck);
    cards.insert(cards.begin(), deck.begin(), deck.end());
}

void DrawDeck::appendDeck(const DrawDeck* other, bool underneath) {
    if (other)
        cards.insert(underneath ? cards.begin() : cards.end(), other->cards.begin(), other->cards.end());
}

// Works down from the top and swaps in the nearest lower card of another rank. From the top, 5 5 8
// becomes 5 8 5. Searching only downwards leaves the finished part alone. If everything below has
// the same rank, the card is given the next one, with the highest wrapping to 1.
void DrawDeck::ensureNoAdjacentValues() {
    for (int position = length() - 2; position >= 0; --position) {
        const int above = cards[position + 1]->Value;
        int other = position;
        while (other >= 0 && cards[other]->Value == above)
            --other;
        if (other >= 0)
            std::swap(cards[position], cards[other]);
        else
            cards[position]->Value = above % GameCard::RANKS_PER_SUIT + 1;
    }
}

Ref<GameCard> DrawDeck::drawCard() {
    return drawRecord()->toCard();
}

Ref<DeckCard> DrawDeck::drawRecord() {
    // The refill means that a draw always yields a record, whereas getTopCard gives null on an
    // empty pile.
    if (cards.empty())
        addDeck();
    Ref<DeckCard> top = cards.back();
    cards.pop_back();
    return top;
}

// Builds a fresh card on each call, so changes to it do not reach the pile.
Ref<GameCard> DrawDeck::peekTopCard() const {
    return cards.empty() ? nullptr : cards.back()->toCard();
}

Ref<DeckCard> DrawDeck::getCardAt(int position) const {
    return position >= 0 && position < length() ? cards[position] : nullptr;
}

void DrawDeck::addTopCard(Ref<DeckCard> card) {
    cards.push_back(std::move(card));
}

void DrawDeck::addCard(Ref<DeckCard> card) {
    cards.insert(cards.begin(), std::move(card));
}

// Takes the record out together with any powerups queued on it; powerupCount stays as it was.
Ref<DeckCard> DrawDeck::removeCard(int value, int suit) {
    for (int position = length() - 1; position >= 0; --position) {
        const Ref<DeckCard> card = cards[position];
        if ((value <= 0 || card->Value == value) && (suit <= 0 || card->Suit == suit)) {
            cards.erase(cards.begin() + position);
            return card;
        }
    }
    return nullptr;
}

bool DrawDeck::replaceCard(const DeckCard* card, int position) {
    const Ref<DeckCard> target = getCardAt(position);
    // A value of 0 marks no real card and is refused, leaving the target untouched.
    if (!card || !target || card->Value == 0)
        return false;
    target->Value = card->Value;
    target->Suit = card->Suit;
    target->Scripted = card->Scripted;
    return true;
}

void DrawDeck::insertPowerup(int itemId, int from, int to) {
    // Both ends are kept inside the pile and off its lowest two positions. With three cards or
    // fewer both become 2, and the test below returns before any card is touched.
    from = std::max(std::min(from, length() - 1), LOWEST_POWERUP_POSITION);
    to = std::max(std::min(to, length() - 1), LOWEST_POWERUP_POSITION);
    if (from >= to)
        return;
    // Occupied positions are tried again, up to the limit. If no empty one turns up, the powerup
    // is dropped and not counted.
    for (int attempt = 0; attempt < POWERUP_TRIES; ++attempt) {
        const int position = Util::randRangeInt(from, to);
        if (cards[position]->InsertedPowerups.empty())
            return insertPowerupAt(itemId, position);
    }
}

// Counted even when it lands on the proxy, since GameBoard looks for powerups only while the count
// is above zero.
void DrawDeck::insertPowerupAt(int itemId, int position) {
    const Ref<DeckCard> card = getCardAt(position);
    (card ? card : proxyCard)->addDrawPowerup(itemId);
    ++powerupCount;
}

void DrawDeck::checkAndInsertPlusFivePowerups() {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (!board || !board->Level)
        return;
    for (const int itemId : board->Level->getPlusFivePowerups())
        insertPowerup(itemId, length() - PLUS_FIVE_CARDS, length() - 1);
}

void DrawDeck::deferPowerups(DeckCard& record) {
    // Under the last card there is only the proxy, which keeps them from being lost.
    const Ref<DeckCard> below = length() >= 2 ? cards[length() - 2] : proxyCard;
    // The queue is emptied before the insertion, which keeps this correct when the record is the
    // proxy itself and the pile is too short to offer another. Moved items go in front, so they
    // are still handed out first.
    const std::vector<int> moved = std::exchange(record.InsertedPowerups, {});
    below->InsertedPowerups.insert(below->InsertedPowerups.begin(), moved.begin(), moved.end());
}

} // namespace game_lib
