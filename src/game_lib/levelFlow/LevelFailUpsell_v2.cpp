/*
 * Puts up the dialog for a player who is out of cards, and picks the item to suggest from the
 * settings. `showCurrent` makes the dialog, which enters itself in `Dialog` so that `closeCurrent`
 * can find it. The end and retry buttons leave by way of `giveUp`; the ad and the close button go
 * back to the board. `interactive` also serves as a latch: leaving switches it off, and `close`
 * reads it to tell whether play goes on.
 */
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/GiveUp.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/ui/StretchableButton.h"
#include "shell/Main_Root.h"
#include "vux/messages/Store.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_levelFail_dialog";
constexpr int FrameNumber = 2;
constexpr int REWARD_FIVE_CARDS = 8;

// Two challenge types count as met without asking the board. The round must also be the last or
// later: with a par of 3, `CurrentRound` has to be at least 2.
bool onlyCardsAreLeft(const GameBoard& board) {
    const std::string type = board.Level->getChallengeType();
    const bool met = type == "noMistakes" || type == "clearTab" || board.MetChallenge();
    return met && board.CurrentRound >= board.Level->par() - 1;
}

} // namespace

LevelFailUpsell_v2::LevelFailUpsell_v2(int suggestedItem, Completion<> onClose)
    : NewDialogBase(TEMPLATE, FrameNumber), SuggestedPowerup(suggestedItem) {
    setDialogTitle(L("OH_NO"));
    onCloseFunction = std::move(onClose);
    // A newer dialog takes the place of an older one here, which is why `close` checks before
    // clearing it.
    Dialog = this;
}

Ref<LevelFailUpsell_v2> LevelFailUpsell_v2::showCurrent(int suggestedItem, Completion<> onShown, Completion<> onClose) {
    const auto dialog = make<LevelFailUpsell_v2>(suggestedItem, std::move(onClose));
    dialog->show(std::move(onShown));
    return dialog;
}

void LevelFailUpsell_v2::closeCurrent(Completion<> onClosed) {
    if (Dialog)
        Dialog->close(std::move(onClosed));
}

int LevelFailUpsell_v2::getSuggestedUpsell() {
    const auto board = GameRoot::currentBoard();
    if (!board || !onlyCardsAreLeft(*board) ||
        PlayerItems::getCurrentLevelID() < GameSettings::MinLevelForUpsellPurchases ||
        !StoreInLevelBase::storeUnlocked())
        return NO_ITEM;

    Value best;
    // Of the rows that qualify, the one with the smallest `numCards` wins, and the earlier on a
    // tie. With 4 cards left and 3 fails, rows for 10 cards and 2 fails and for 5 cards and 3
    // fails both qualify, and the second is taken; a row for 3 cards does not.
    for (const Value& row : GameSettings::LevelFailedSuggestedPurchases.items()) {
        const bool qualifies = board->getNumberRemainingCardsInLevel() <= row["numCards"].toInt() &&
                               LocalStorage::ConsecutiveFails() >= row["fails"].toInt() &&
                               !PremiumItems::isLockedFromLevel(row["itemID"].toInt(), board->Level->id);
        if (qualifies && (best.isNil() || row["numCards"].toInt() < best["numCards"].toInt()))
            best = row;
    }
    const int itemId = best["itemID"].toInt();
    // No row may have qualified, or the settings may name an item that does not exist; both end as
    // `NO_ITEM`.
    return PremiumItems::getItem(itemId) ? itemId : NO_ITEM;
}

std::string LevelFailUpsell_v2::getBodyText() const {
    return L("OUT_OF_CARDS");
}

std::string LevelFailUpsell_v2::getEndLevelButtonText() const {
    return L("END_LEVEL");
}

std::string LevelFailUpsell_v2::getTryAgainButtonText() const {
    return L("TRY_AGAIN");
}

std::string LevelFailUpsell_v2::getAdButtonText() const {
    return L("FREE_AD");
}

void LevelFailUpsell_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    edits.setText("inst_txt", getBodyText());
    // The template's own buttons are hidden, because `addButton` puts working ones in their
    // places.
    edits.hideElement("inst_endLevelBtn").hideElement("inst_tryAgainBtn").hideElement("inst_adBtn");
    if (const auto tip = getTip())
        edits.setText("inst_footer.inst_footerText", *tip);
    else
        edits.hideElement("inst_footer");
    // The edits must be complete by now, as this builds the component from them.
    prepareAndInstallComponent(TEMPLATE, {}, FrameNumber, edits);

    addButton("inst_endLevelBtn", method(this, &LevelFailUpsell_v2::onEndLevelButtonClicked), getEndLevelButtonText());
    addButton("inst_tryAgainBtn", method(this, &LevelFailUpsell_v2::onTryAgainButtonClicked), getTryAgainButtonText());
    addButton("inst_adBtn", method(this, &LevelFailUpsell_v2::onAdButtonClicked), getAdButtonText());
}

void LevelFailUpsell_v2::addButton(const char* slot, Listener onClick, const std::string& text) {
    // Takes over the slot's tilt, so the button lies as it was drawn in the template.
    prepareAndInstallStretchableButton(slot, std::move(onClick), text)->setRotation(getElementRotation(slot));
}

void LevelFailUpsell_v2::onEndLevelButtonClicked() {
    leaveLevel(&GameBoard::abandonGame);
}

void LevelFailUpsell_v2::onTryAgainButtonClicked() {
    leaveLevel(&GameBoard::restartGame);
}

void LevelFailUpsell_v2::leaveLevel(void (GameBoard::*exit)()) {
    // The first tap switches the dialog's input off, so a second one finds it off and does
    // nothing, whichever button it hits.
    if (isClosing() || !std::exchange(interactive, false))
        return;
    giveUp::sting();
    giveUp::groanThen(&SoundEffects::playRandomGrumbletoeFailSounds, closure(this, [this, exit] {
        ((*GameRoot::currentBoard()).*exit)();
        // `interactive` is still false, so `close` does not restart the idle check of a board the
        // player has just left.
        close();
    }));
}

void LevelFailUpsell_v2::onAdButtonClicked() {
    if (isClosing() || !interactive)
        return;
    shell::Main_Root::me->showRewardedVideoAd(REWARD_FIVE_CARDS);
    // `interactive` is still on here, so this counts as going back to the board, and the idle
    // check starts afresh while the ad is dealt with.
    close();
}

// The close button hands over to the out-of-cards bar at once.
void LevelFailUpsell_v2::onClickClose(Event& event) {
    NewDialogBase::onClickClose(event);
    // The bar is needed only if the game is still on and the draw pile is still empty.
    if (const auto board = GameRoot::currentBoard(); board && !board->GameOver && board->Draw->length() == 0)
        board->showLevelFailMini();
}

// Every other way back to the board leaves the bar to the board's idle check, which the board runs again from now.
void LevelFailUpsell_v2::close(Completion<> onClosed) {
    if (Dialog == this)
        Dialog = nullptr;
    // Read before the base class closes the dialog, since `isClosing` would answer differently
    // afterwards. A second call while closing therefore does not restart the idle check again.
    const bool handsPlayBack = !isClosing() && interactive;
    NewDialogBase::close(std::move(onClosed));
    if (const auto board = GameRoot::currentBoard(); handsPlayBack && board && !board->GameOver)
        board->resetIdleness();
}

} // namespace game_lib
