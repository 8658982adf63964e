/*
 * Has the board act on the last card, after a preview in which the top discard flips over an
 * earlier one. arm lays the earlier cards under the visible ones, usePowerup waits for the preview
 * to end, and trigger passes the board's action to hide as its callback. The cards borrowed for
 * the preview are listed in previousCards, and cleanup takes them off the stage again.
 */
#include "game_lib/premiumPowerups/Zovavezi.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PremiumItems.h"
#include "quelmar/QuelUtils.h"
#include "zqf/TimeMan.h"

namespace game_lib {

Zovavezi::Zovavezi() : PremiumPowerupBase(PremiumItems::ITEMID_ZOVAVEZI) {}

bool Zovavezi::available() const {
    return board && board->canZovaveziLastCard();
}

void Zovavezi::init() {
    // No tableau card is a target; arm fills the lists with discards instead.
    scanTableau([](const GameCard&) { return false; });
}

void Zovavezi::arm() {
    // When the last card is the draw button, both discards are handled, the second one first.
    if (available() && board->LastCard == board->DrawButton) {
        layPreviousCardUnder(board->VisibleDiscard2, true);
        layPreviousCardUnder(board->VisibleDiscard, false);
    } else if (available()) {
        layPreviousCardUnder(board->LastCard, board->LastCard == board->CurrentDiscard2);
    }
    showDropdownDialog();
    showPreview(make<ZovaveziFlipAnimation>(cards));
    setClickMask();
}

void Zovavezi::layPreviousCardUnder(const Ref<GameCard>& top, bool second) {
    const Ref<GameCard> previous = board->getNextPlayedCard(second);
    // A card that is still in flight has no place yet to which the fold could put it back.
    const bool hasLanded = top && top->parent() && top == (second ? board->VisibleDiscard2 : board->VisibleDiscard);
    if (!hasLanded || !previous || previous == top)
        return;
    QuelUtils::setObjectColor(previous, CARD_TINT, CARD_TINT, CARD_TINT);
    previous->setPosition(top->position());
    // Inserting at the top card's index pushes that card up by one, so the earlier card lies
    // directly beneath it.
    top->parent()->addChildAt(previous, top->parent()->getChildIndex(top));
    previousCards.push_back(previous);
    cards->DisabledObjs.push_back(previous);
    cards->Objects.push_back(top);
}

void Zovavezi::onItemObtained() {
    if (board->LastCard)
        showDropdownDialog();
}

void Zovavezi::usePowerup(GameCard*) {
    afterPreview(method(this, &Zovavezi::trigger));
    TimeMan::callAfterNextFrame(method(this, &Zovavezi::holdOffDrawing));
}

void Zovavezi::holdOffDrawing() {
    // Drawing is blocked while the preview plays out. If trigger has already run by this frame, it
    // has enabled drawing, and that must not be undone.
    if (!ZovaveziTriggered && board)
        board->setDrawClickable(false);
}

void Zovavezi::trigger() {
    ZovaveziTriggered = true;
    board->setDrawClickable(true);
    hide(method(board, &GameBoard::zovaveziLastCard));
}

void Zovavezi::cleanup() {
    for (const Ref<GameCard>& card : std::exchange(previousCards, {})) {
        QuelUtils::setObjectColor(card);
        card->removeFromParent();
    }
    PremiumPowerupBase::cleanup();
}

} // namespace game_lib
