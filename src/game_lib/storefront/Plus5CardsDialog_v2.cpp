/*
 * Carries the offer of extra cards from the click to the cards in the draw pile. A click uses an
 * owned item at once or starts a purchase, and both ways meet in useIfOwned. That spends one item,
 * sends the pictured cards flying and closes the dialog. The pile is filled by the flight's
 * callbacks, so play resumes after the last card has landed.
 */
#include "game_lib/storefront/Plus5CardsDialog_v2.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppPurchase.h"

namespace game_lib {

namespace {

constexpr double CARD_STAGGER = 0.15;

void addOneCard(GameBoard& board) {
    board.addCardsToDrawPile(1);
    board.DrawButtonContainer->visible = true;
    if (board._cardFrame)
        board._cardFrame->cardHitPail();
}

void resumePlay(GameBoard& board) {
    // The picture may hold fewer cards than one use grants, so the shortfall is made up here. With
    // 5 per use and 3 in the pile, 2 are added.
    if (const int missing = GameSettings::NumPlusCardsPerUse - board.Draw->length(); missing > 0)
        board.addCardsToDrawPile(missing);
    board.Draw->checkAndInsertPlusFivePowerups();
    board.drawDiscard();
}

} // namespace

Plus5CardsDialog_v2::Plus5CardsDialog_v2(Completion<> onClose)
    : StoreInLevelBottomDialogFullscreen_v2(PremiumItems::ITEMID_PLUS5, std::move(onClose)),
      HasQuantity(PlayerItems::getInventoryItemCount(ItemID) > 0) {}

Ref<Plus5CardsDialog_v2> Plus5CardsDialog_v2::showCurrent(Completion<> onClose, Completion<> onShow) {
    const auto offer = make<Plus5CardsDialog_v2>(std::move(onClose));
    offer->show(std::move(onShow));
    return offer;
}

std::string Plus5CardsDialog_v2::buttonText() const {
    return HasQuantity ? L("USE_NOW") : StoreInLevelBottomDialogFullscreen_v2::buttonText();
}

void Plus5CardsDialog_v2::onButtonClicked() {
    if (isClosing() || (!HasQuantity && !IAP))
        return close();
    interactive = false;
    if (HasQuantity)
        useIfOwned(true);
    else
        InAppPurchase::buyProduct(IAP->SKU, method(this, &Plus5CardsDialog_v2::useIfOwned));
}

void Plus5CardsDialog_v2::useIfOwned(bool owned) {
    GameBoard* board = GameRoot::currentBoard();
    // useItem stands last in the test, so nothing is spent when the purchase failed or the board
    // is gone. The dialog then takes clicks again.
    if (!owned || !board || !PlayerItems::useItem(ItemID)) {
        interactive = true;
        return;
    }
    board->GuaranteedPlayableLeft = GameSettings::MaxGuaranteedPlayable;
    SoundEffects::play("useFiveCards");
    // Both callbacks are tied to the board, not to this dialog, which closes while the cards are
    // still in the air.
    spinArcItems(closure(board, [board] { addOneCard(*board); }), closure(board, [board] { resumePlay(*board); }),
                 CARD_STAGGER);
    close();
}

} // namespace game_lib
