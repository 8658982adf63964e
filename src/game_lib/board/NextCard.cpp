/*
 * Takes the next card from the draw pile, at times replacing it with one that helps, and answers
 * what can be played. drawNextCard gets its record from takeNextRecord, turns it into a card and
 * then refreshes the pile display. The move tests compare ClickableCards with the current
 * discards, so they depend on that list being kept up to date.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawBias.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "vux/messages/Store.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace game_lib {

Ref<GameCard> GameBoard::drawNextCard(bool second) {
    // An empty limited deck gives null, which the caller has to handle. Any other deck is refilled
    // first, because takeNextRecord reads the top card without a check.
    if (Draw->length() == 0) {
        if (isLimitedDeck())
            return nullptr;
        Draw->addDeck();
    }
    const Ref<GameCard> card = takeNextRecord()->toCard();
    if (isLimitedDeck()) {
        if (Draw->length() == 0)
            DrawButtonContainer->visible = false;
        showCardsLeft();
    }
    card->setScale(DECK_SCALE);
    card->setDiscarded(true, second);
    // Has to follow the draw, so that the x-ray shows the card that comes next and not the one
    // just taken.
    setXRayCard();
    ++DrawCount;
    return card;
}

Ref<DeckCard> GameBoard::takeNextRecord() {
    const Ref<DeckCard> top = Draw->getTopCard();
    const bool rules52 = shouldUse52CardDeckRules();
    const bool biased = !rules52 && DrawBias::decide(*this, CardsOnBoard);
    // A fixed top card is drawn unchanged, and without open cards there is nothing to help with.
    // Under the 52-card rules the bias is not even asked, and avoidRank is skipped too.
    if (!biased || ClickableCards.empty() || top->isFixed()) {
        if (!rules52 && !top->isFixed() && CurrentDiscard)
            DrawBias::avoidRank(*Draw, CurrentDiscard->Value);
        ++_numConsecutiveUnplayableCardsDrawn;
        return Draw->drawRecord();
    }

    _numConsecutiveUnplayableCardsDrawn = 0;
    // The top face is copied before takeUsefulCard works on the pile, since the x-ray case has to
    // return it.
    auto seen = make<DeckCard>(top->Value, top->Suit);
    Ref<DeckCard> useful = DrawBias::takeUsefulCard(*Draw, ClickableCards);
    if (!Buffs::isActive(Buffs::XRAYVISION)) {
        Console::info(fmt::format("MagicDraw: New card value is {}", useful->Value));
        return useful;
    }
    // The x-ray has shown the top card, so the help comes one draw later.
    if (Draw->length() > 0) {
        // If the x-ray showed a 9 and the useful card is a 5, this draw returns the 9 and the 5
        // replaces the record now on top, keeping that record's powerups. With no records left
        // there is nothing to replace.
        Draw->addTopCard(make<DeckCard>(useful->Value, useful->Suit, false, Draw->drawRecord()->InsertedPowerups));
        Console::info(fmt::format("MagicDraw: Setting Top Draw Card to {}", seen->Value));
    }
    return seen;
}

Ref<GameCard> GameBoard::pickUsefulCard() {
    return ClickableCards.empty() ? Draw->drawCard() : DrawBias::takeUsefulCard(*Draw, ClickableCards)->toCard();
}

void GameBoard::showCardsLeft() {
    _cardFrame->setCardsLeft(Draw->length());
}

bool GameBoard::isPlayable(const GameCard* card) const {
    return (CurrentDiscard && card->isPlayableOn(CurrentDiscard)) ||
           (DoubleDeal && CurrentDiscard2 && card->isPlayableOn(CurrentDiscard2));
}

bool GameBoard::isMove(const GameCard* card) const {
    // A wild rank on either side counts as a move, but only against the first discard, and only if
    // there is one.
    return isPlayable(card) || (CurrentDiscard && (card->hasWildRank() || CurrentDiscard->hasWildRank()));
}

bool GameBoard::hasMove() const {
    return std::any_of(ClickableCards.begin(), ClickableCards.end(),
                       [this](const Ref<GameCard>& card) { return isMove(card); });
}

void GameBoard::setXRayCard() {
    if (Buffs::isActive(Buffs::XRAYVISION))
        _cardFrame->setXRayCard(Draw->peekTopCard());
}

bool GameBoard::drawPowerup(DeckCard* deckCard) {
    const Point from = DrawButton->position() + DrawArea->position();
    const int itemId = deckCard->drawPowerup();
    if (!Store || !Store->movePowerupCardToFreeSlot(itemId, from.x, from.y, false))
        return false;
    SoundEffects::playCardDrawSound();
    if (const auto item = PremiumItems::getItem(itemId))
        EventUtils::customEvent(EventUtils::powerupNameToEventName(item->name()), 1, EventUtils::getCurrentLevelID(),
                                "items", "item_added", "power_up_award",
                                EventUtils::buildGamePlayRollUp(this, Value::record({{"temporary", 1}})));
    Draw->setNumPowerups(Draw->numPowerups() - 1);
    return true;
}

void GameBoard::onDrawComplete() {
    if (GameOver)
        return;
    // An empty played pile outside a round change means that the first discard is still to be
    // drawn; otherwise the waiting completion is run.
    if (PlayedPile.empty() && !BetweenRounds)
        drawDiscard();
    else
        OnCardDrawComplete.finish();
}

int GameBoard::getNumberRemainingCardsInLevel() const {
    const std::vector<int> counts = LevelLayouts::getWorldCardCounts();
    // The current round counts only with the cards still on the board. In round 0 with counts 20,
    // 18 and 22 and 7 cards left, the result is 7 + 18 + 22 = 47. The limit keeps the start within
    // the list in the last round.
    const size_t firstToCome = std::min<size_t>(CurrentRound + 1, counts.size());
    return std::accumulate(counts.begin() + firstToCome, counts.end(), CardsOnBoard);
}

void GameBoard::resetDrive() {
    Longdrive->resetDrive();
}

} // namespace game_lib
