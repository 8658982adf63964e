/*
 * Shows a bubble over the in-level store and, if asked, opens the first tile's offer afterwards.
 * The public show functions work out an anchor on the screen and pass it to open(), which allows
 * one bubble at a time by way of the shared `current`. The bubble drops to its destination under a
 * spotlight and listens on the stage for a tap, and close() undoes both. cleanup() then frees
 * `current` for the next request.
 */
#include "game_lib/tutorial/NewTutorialStoreDialog.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/FreePowerupContainer.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "runtime/display/Stage.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_tutorialTapHere";
constexpr double ABOVE_FIRST_TILE = 50;
constexpr double ABOVE_FREE_SLOT = 110;

Ref<StoreInLevelBase> currentStore() {
    return GameRoot::currentBoard() ? GameRoot::currentBoard()->Store : nullptr;
}

// A perk buff in the first place opens nothing, and a bundle does so only if the player has a
// bundle offer with a SKU.
void openFirstOffer(StoreInLevelBase& store) {
    const auto tile = store.getStoreItemInPolePosition();
    if (!tile || tile->itemID() == PremiumItems::ITEMID_PERKBUFF)
        return;
    if (tile->itemID() != PremiumItems::ITEMID_STOREBUNDLE)
        store.showFullscreenItemDialog(tile->itemID());
    else if (const std::string sku = PlayerItems::getBundleOfferSku().value_or(""); !sku.empty())
        store.showBundleItemDialog(sku);
}

} // namespace

// Needs a board with a store, as does the variant for the free slot when it gets no element.
void NewTutorialStoreDialog::showDialog(const std::string& text, Completion<> onClose) {
    open(text, currentStore(), currentStore()->getPolePosition(), ABOVE_FIRST_TILE, true, std::move(onClose));
}

void NewTutorialStoreDialog::showDialogOnFreePowerup(const std::string& text, QuelElement* element,
                                                     Completion<> onClose) {
    const Ref<QuelElement> slot = element ? element : currentStore()->getFreePowerupSlot().get();
    // The slot's position is in its parent's coordinates, so it is the parent that converts it to
    // screen ones.
    open(text, slot, slot->parent()->localToGlobal(slot->position()), ABOVE_FREE_SLOT, false, std::move(onClose));
}

void NewTutorialStoreDialog::showZovaveziTutorial(Completion<> onClose) {
    if (current)
        return onClose();
    if (const auto store = currentStore())
        open(L("ZOVAVEZI_STORE_TUTORIAL"), store, store->getPolePosition(), ABOVE_FIRST_TILE, false,
             std::move(onClose));
}

void NewTutorialStoreDialog::open(const std::string& text, QuelElement* element, Point anchor, double rise,
                                  bool autoSelect, Completion<> onClose) {
    if (current)
        return onClose();
    current = make<NewTutorialStoreDialog>(text, element, anchor, rise, autoSelect);
    current->onCloseFunction = std::move(onClose);
    current->show();
}

NewTutorialStoreDialog::NewTutorialStoreDialog(std::string text, QuelElement* element, Point anchor, double rise,
                                               bool autoSelectPowerupOnClose)
    : NewDialogBase(NewDialogStyle::createDialogStyleFromClip(TEMPLATE)), text(std::move(text)), element(element),
      destination(GameRoot::GameStage->globalToLocal(anchor) - Point{0, rise}),
      autoSelectPowerupOnClose(autoSelectPowerupOnClose) {
    _blurEnabled = false;
    interactive = false;
}

// The template is its own background. Near the screen's edge the bubble moves aside, and its tail stays.
void NewTutorialStoreDialog::prepareDialogElements() {
    NewDialogBase::prepareDialogElements();
    const Rectangle body = _baseClip->get("inst_bubble")->boundsInParent();
    // Limits the clip's x so that the body stays on the visible screen. With a screen from 0 to
    // 640 and a body from -150 to 150, x may lie between 150 and 490; a destination of 100 gives a
    // shift of 50. The body must not be wider than the screen, since std::clamp needs a low bound
    // that does not exceed the high one.
    const double left = AppBase::VisibleOffset - body.left();
    const double shift = std::clamp(destination.x, left, left + AppBase::VisibleWidth - body.width) - destination.x;
    for (const char* part : {"inst_bubble", "inst_tutorialText", "inst_tutorialText_bounds"})
        _baseClip->member(part)->setX(_baseClip->member(part)->x() + shift);
    NewDialogModList().setText("inst_tutorialText", text).apply(*_baseClip);
}

void NewTutorialStoreDialog::animateDialogIn(Completion<> onShow) {
    spotlight.turnOn({element});
    SoundEffects::play("rocket");
    setX(destination.x);
    // It falls from where it stands, the top of its layer, rather than from above the screen.
    dropTo(destination.y, std::move(onShow), y());
}

void NewTutorialStoreDialog::onDialogReady() {
    NewDialogBase::onDialogReady();
    GameRoot::Singleton->stage()->addEventListener(Util::TouchClickEvent, method(this, &NewTutorialStoreDialog::onTap));
}

void NewTutorialStoreDialog::close(Completion<> onHidden) {
    // Removed first, so that no further tap calls close() while the bubble is leaving.
    GameRoot::Singleton->stage()->removeEventListener(Util::TouchClickEvent,
                                                      method(this, &NewTutorialStoreDialog::onTap));
    spotlight.turnOff();
    NewDialogBase::close(std::move(onHidden));
    // The exchange lets the offer open once even if close() is called again. A store implies a
    // board, so GameOver can be read after that test.
    if (std::exchange(autoSelectPowerupOnClose, false) && currentStore() && !GameRoot::currentBoard()->GameOver)
        openFirstOffer(*currentStore());
}

void NewTutorialStoreDialog::cleanup() {
    NewDialogBase::cleanup();
    // The bubble counts as present until here, not just until close(); the comparison keeps it
    // from clearing the entry of another one.
    if (current == this)
        current = nullptr;
}

} // namespace game_lib
