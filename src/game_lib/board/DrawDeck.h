// A level's draw pile. Positions count from the bottom; the top card is drawn next.
#pragma once

#include "game_lib/board/DeckCard.h"

namespace zqf {
class SeededRand;
}

namespace game_lib {

class DrawDeck : public Object {
public:
    // Starts with one shuffled deck.
    explicit DrawDeck(Ref<SeededRand> generator);

    int length() const { return static_cast<int>(cards.size()); }
    // Keeps the bottom cards; it never makes the pile longer.
    void setLength(int count);
    // Adds whole decks as needed, and then cuts.
    void resize(int count);

    // Puts a shuffled deck underneath.
    void addDeck();
    void appendDeck(const DrawDeck* other, bool underneath = true);
    void ensureNoAdjacentValues();

    // Both refill an empty pile first.
    Ref<GameCard> drawCard();
    Ref<DeckCard> drawRecord();
    Ref<GameCard> peekTopCard() const;
    Ref<DeckCard> getTopCard() const { return getCardAt(length() - 1); }
    Ref<DeckCard> getCardAt(int position) const;
    void addTopCard(Ref<DeckCard> card);
    // At the bottom.
    void addCard(Ref<DeckCard> card);
    // The topmost match; a value or suit of 0 matches any.
    Ref<DeckCard> removeCard(int value, int suit);
    // Copies the face and the scripted mark; the powerups at that position stay.
    bool replaceCard(const DeckCard* card, int position);

    // Onto a random card without one, from `from` up to below `to`. It may find none.
    void insertPowerup(int itemId, int from, int to);
    // Outside the pile means onto the proxy card.
    void insertPowerupAt(int itemId, int position);
    void checkAndInsertPlusFivePowerups();
    // Moves a record's powerups ahead of those of the second card from the top.
    void deferPowerups(DeckCard& record);
    // Never lies in the pile; its powerups are handed out before any other.
    const Ref<DeckCard>& getProxyCard() const { return proxyCard; }
    int numProxyPowerups() const { return proxyCard->numInsertedPowerups(); }
    int numPowerups() const { return powerupCount; }
    void setNumPowerups(int count) { powerupCount = count < 0 ? 0 : count; }

private:
    std::vector<Ref<DeckCard>> cards;
    Ref<SeededRand> generator;
    Ref<DeckCard> proxyCard;
    int powerupCount = 0;
};

} // namespace game_lib
