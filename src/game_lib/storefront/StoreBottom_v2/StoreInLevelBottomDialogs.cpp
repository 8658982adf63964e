// The dialogs that the bar opens, and its help sign.
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/BundleDialog_v2.h"
#include "game_lib/storefront/FreePowerupContainer.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreenTiered_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreen_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogTutorial_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialog_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottom_v2.h"
#include "game_lib/storefront/StoreMotion.h"
#include "quelmar/QuelTextRendered.h"
#include "zqf/AppBase.h"

namespace game_lib {

using namespace store_motion;
using Bar = StoreInLevelBottom_v2;

namespace {

// With this as the offer tier, showFullscreenItemDialog opens the plain fullscreen dialog. Any
// other value opens the tiered one.
constexpr int NO_TIER = -1;
constexpr double SIGN_TEXT_SIZE = 28;
constexpr double SIGN_LOWER_TIME = 0.4;
constexpr double SIGN_RAISE_TIME = 0.2;

} // namespace

// Does nothing while the slot is empty or doesn't offer the card it holds. A tutorial card gets
// its own dialog in round 0; from round 1 on it is treated like any other card, and the bar just
// turns to the slot.
void Bar::presentFreeCard() {
    const Ref<PowerupCard> card = FreePowerupSlot->card();
    if (!card || !FreePowerupSlot->offers(card->itemID()))
        return;
    if (card->tutorial() && GameRoot::currentBoard()->CurrentRound == 0)
        StoreInLevelBottomDialogTutorial_v2::showCurrent(card->itemID());
    else
        showFreePowerupSlot();
}

// Turns to the tile, and hands `open` what its dialog is to call on closing.
void Bar::openAtTile(int itemId, Completion<Completion<>> open, Completion<> onClose) {
    // The bar takes input again before onClose runs, so onClose finds it usable. Whatever route
    // openAtTile takes must end in this callback, because input was switched off for the turn and
    // nothing else here switches it back on.
    const Completion<> closed = closure(this, [this, onClose] {
        setInteractive(true);
        onClose();
    });
    setInteractive(false);
    // If the level has ended or a dialog is up by the end of the turn, `closed` runs at once. The
    // caller then hears of a close although its dialog never opened, and the bar is usable again.
    showPowerup(itemId, closure(this, [this, open, closed] {
                    // The level may have ended, or another dialog opened, during the turn.
                    GameRoot::currentBoard()->GameOver || isStoreItemDialogShowing() ? closed() : open(closed);
                }));
}

void Bar::showStoreItemDialog(int itemId, bool tutorial, bool freePowerup, Completion<> onClose) {
    // An unknown item or a dialog already showing ends the call here, before the bar is locked,
    // and onClose is not called.
    const auto item = PremiumItems::getItem(itemId);
    if (!item || StoreInLevelItemDialogBase::isShowing())
        return;
    SoundEffects::play("shopselect");
    // Captures by value, since it runs after the turn, when this function has long returned.
    const auto open = [=](const Completion<>& closed) {
        if (itemId == PremiumItems::ITEMID_GREATSHOT)
            make<StoreInLevelBottomDialogGreatShot_v2>(item, tutorial, closed, freePowerup)->show();
        else
            make<StoreInLevelBottomDialog_v2>(item, tutorial, closed, freePowerup)->show();
    };
    openAtTile(itemId, closure(open), std::move(onClose));
}

void Bar::showFullscreenItemDialog(int itemId, bool, bool, Completion<> onClose) {
    const auto item = PremiumItems::getItem(itemId);
    if (!item || StoreInLevelItemDialogBase::isShowing())
        return;
    // The tier is read when the turn ends, not at the tap, so a tier that changes in between
    // decides which dialog opens.
    const auto open = [=](const Completion<>& closed) {
        if (PlayerItems::getPowerupStoreOfferTier() == NO_TIER)
            StoreInLevelBottomDialogFullscreen_v2::showCurrent(itemId, closed);
        else
            StoreInLevelBottomDialogFullscreenTiered_v2::showCurrent(item, closed);
    };
    openAtTile(itemId, closure(open), std::move(onClose));
}

void Bar::showBundleItemDialog(const std::string& sku, Completion<> onClose) {
    if (BundleDialog_v2::isShowing())
        return;
    // The bar turns to the shared bundle tile whatever the sku is; the sku just picks what the
    // dialog shows.
    const auto open = [sku](const Completion<>& closed) { BundleDialog_v2::showCurrent(sku, "store", closed); };
    openAtTile(PremiumItems::ITEMID_STOREBUNDLE, closure(open), std::move(onClose));
}

// Adds the two fullscreen dialogs to those the base class knows. Both openAtTile and the tile's
// showDialog ask here before they open anything, so a new kind of item dialog has to be added to
// this test as well.
bool Bar::isStoreItemDialogShowing() const {
    return StoreInLevelBase::isStoreItemDialogShowing() || StoreInLevelBottomDialogFullscreen_v2::isShowing() ||
           StoreInLevelBottomDialogFullscreenTiered_v2::isShowing();
}

void Bar::buildSign() {
    const auto plank = Textures::Store->getTexture("inst_storeTutorialPlank");
    TutorialBG = TutorialSign->addImage(plank);
    // Puts the sign's origin a fifth of the way down the plank. For a plank 200 high the offset is
    // 40, so it spans y -40 to 160, and the text set below at 100 - 40 = 60 sits in its middle.
    TutorialBG->setOffset(plank->Width() / 2, plank->Height() / 5);
    TutorialText = TutorialSign->addChild(make<QuelTextRendered>(
        0.9 * plank->Width(), 0.7 * plank->Height(), "",
        TextStyles::getTextFormat(TextStyles::BROWN_STANDARD, SIGN_TEXT_SIZE, TextAlign::Center), true));
    TutorialText->setFilters(TextStyles::getTextFilters(TextStyles::BROWN_STANDARD, SIGN_TEXT_SIZE));
    TutorialText->center();
    TutorialText->setY(plank->Height() / 2 - TutorialBG->offsetY());
    // raisedSignY reads the plank's texture through TutorialBG, so the plank has to exist before
    // this line.
    TutorialSign->setPosition(AppBase::ScreenWidth / 2.0, raisedSignY());
    GameRoot::currentBoard()->CardEffects->addChild(TutorialSign);
}

double Bar::raisedSignY() const {
    return -2 * TutorialBG->texture()->Height();
}

void Bar::showDropdownDialog(const std::string& text) {
    if (!CurrPowerup)
        return;
    // Text is shown only over an open item dialog. When there is none, or it is already closing,
    // the request goes to dequeueDropdownDialog and the sign stays where it is.
    if (!StoreInLevelItemDialogBase::isShowing() || StoreInLevelItemDialogBase::isClosingCurrent())
        return dequeueDropdownDialog();
    if (text.empty())
        return;
    // A sign that is already down doesn't drop again; its text is exchanged instead.
    if (DropdownDialogShowing)
        return replaceDropdownDialog(text);
    DropdownDialogShowing = true;
    TutorialText->setText(text);
    end(TutorialAnim);
    // Also from y 0: a rise that has only just begun must not win.
    TutorialAnim = GenericEaser::translateTo(TutorialSign, TutorialSign->x(), 0, SIGN_LOWER_TIME, GenericEaser::BOUNCE);
}

void Bar::hideDropdownDialog(Completion<> onHidden) {
    StoreInLevelBase::hideDropdownDialog();
    // Cleared before the rise has finished, so a text that arrives during the rise takes the
    // lowering path in showDropdownDialog and not the replacing one.
    DropdownDialogShowing = false;
    end(TutorialAnim);
    Ref<GenericEaser> rise;
    slide(rise, TutorialSign, {TutorialSign->x(), raisedSignY()}, SIGN_RAISE_TIME, GenericEaser::POWERIN, onHidden);
}

} // namespace game_lib
