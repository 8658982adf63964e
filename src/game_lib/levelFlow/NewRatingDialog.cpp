/*
 * Asks whether the player is enjoying the game, opens the rating or support page to match, and
 * thanks for either answer with a gift. The question dialog accepts one answer, and the completion
 * of its close queues the claim dialog. Closing without an answer is only counted, and enough such
 * closes bring up an opt-out box. The claim dialog grants the prize on its first close and, if the
 * store bar is showing, holds the real close back until the gift icon has flown there.
 */
#include "game_lib/levelFlow/NewRatingDialog.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewCheckBox.h"
#include "runtime/host/System.h"
#include "zqf/TimeMan.h"

namespace game_lib {

using zerovararivov::VUXLibInterface;

namespace {

// Both dialogs are built from this template, and the frame number decides which one it shows.
constexpr const char* TEMPLATE = "link_ratingsUpsell";
constexpr int QUESTION_FRAME = 1;
constexpr int THANKS_FRAME = 2;
constexpr double GIFT_SCALE = 1.3;
constexpr double FLIGHT_SECONDS = 0.75;
// The spin is shorter than the flight, so its three full turns and the shrinking end 0.09 s before
// the gift arrives.
constexpr double SPIN_SECONDS = 0.66;
constexpr double SPIN_DEGREES = 1080;

// A quantity of 3 is shown as "x3", while 1 or less hides the amount.
NewDialogModList amountEdits(int quantity) {
    NewDialogModList edits;
    return quantity > 1 ? edits.setText("inst_cardAmount", fmt::format("x{}", quantity))
                        : edits.hideElement("inst_cardAmount");
}

void logResponse(const char* response) {
    EventUtils::customEvent("rate_now", 1, "n/a", "marketing", "rate_now_prompt", "n/a",
                            Value::record({{"rate_response", response}}));
}

void queueThanks() {
    make<NewClaimRewardDialog>()->queue();
}

// Runs once the question has closed. If the level dialog is up in pause mode, the thanks wait
// until the game resumes.
void queueThanksWhenRunning() {
    const auto levelDialog = NewLevelInNOutDialog::instance();
    const bool paused = levelDialog && levelDialog->dialogMode() == NewLevelInNOutDialog::MODE_PAUSE;
    paused ? TimeMan::callOnResume(&queueThanks) : TimeMan::callAfterNextFrame(&queueThanks);
}

// Null unless a game is still running with its store bar in view. Callers ask again after each
// wait, since the answer can change in between.
Ref<StoreInLevelBase> showingStore() {
    const auto board = GameRoot::currentBoard();
    return board && !board->GameOver && board->Store && board->Store->showing() ? board->Store : nullptr;
}

} // namespace

NewRatingDialog::NewRatingDialog()
    : NewDialogBase(TEMPLATE, QUESTION_FRAME), _bonusItemId(GameSettings::RatingIncentiveBonusItem),
      _bonusQuantity(GameSettings::RatingIncentiveBonusQuantity) {
    setDialogTitle(replaceAll(L("RATINGS_HAVING_FUN"), "^", ""));
}

void NewRatingDialog::createDialogElements() {
    NewDialogBase::createDialogElements();
    // The count grows only through closes without an answer. With a threshold of 3, the box is
    // offered once three such closes are stored.
    _optionOut = LocalStorage::getNumRateDialogsClosed() >= GameSettings::RatingsOptOutCloseThreshold;
    NewDialogModList edits = amountEdits(_bonusQuantity);
    // The template's own buttons are hidden because stretchable ones are installed in the same
    // slots further down.
    edits.setText("inst_text", L("RATINGS_TELL_US")).hideElement("inst_yesButton").hideElement("inst_noButton");
    _optionOut ? edits.setText("inst_footer.inst_footerText", L("DONT_SHOW")) : edits.hideElement("inst_footer");
    // Without an entry for the bonus item, the template keeps the icon it came with.
    const auto picture = PremiumItems::ImageClassMap.find(_bonusItemId);
    if (picture != PremiumItems::ImageClassMap.end())
        edits.setReplacementMC("inst_upsell.inst_icon", clips::createStopped(picture->second));
    prepareAndInstallComponent(TEMPLATE, {}, QUESTION_FRAME, edits);
    prepareAndInstallStretchableButton("inst_yesButton", method(this, &NewRatingDialog::onYes), L("YOU_BET"));
    prepareAndInstallStretchableButton("inst_noButton", method(this, &NewRatingDialog::onNo), L("NOT_REALLY"));
    if (_optionOut)
        addOptOutBox();
}

void NewRatingDialog::addOptOutBox() {
    const auto box = createAndInstallCheckbox("link_newCheckBox", "inst_footer.inst_toggle");
    // The toggle's position is relative to the footer, so the two are added: a footer at (100,
    // 400) and a toggle at (-80, 0) put the box at (20, 400).
    box->setPosition(getElementPosition("inst_footer") + getElementPosition("inst_footer.inst_toggle"));
    box->setChecked(LocalStorage::getRateOptOut());
    // The choice is handed to storage as the box is toggled, so it doesn't depend on how the
    // dialog is answered or closed.
    box->setCallbackFunction(&LocalStorage::setRateOptOut);
    box->enable();
}

void NewRatingDialog::onYes() {
    VUXLibInterface::rateApp();
    answer(_confirm, "yes");
}

void NewRatingDialog::onNo() {
    // The support screen replaces the web page only if it is switched on, supported, and the page
    // for unhappy players is the support page anyway. A different address is opened in the
    // browser.
    if (GameSettings::UseVuxlibSupport && VUXLibInterface::isSupported() &&
        GameSettings::RatingNotHavingFunURL == GameSettings::SupportURL)
        VUXLibInterface::showSupport();
    else
        System::openUrl(GameSettings::RatingNotHavingFunURL);
    answer(_decline, "no");
}

// The reference must be to _confirm or _decline, as those are the flags tested here and in
// close(). It is set before closing, because close() would otherwise count the answer as a
// dismissal.
void NewRatingDialog::answer(bool& given, const char* response) {
    if (_confirm || _decline || _closed)
        return;
    given = true;
    close(&queueThanksWhenRunning);
    logResponse(response);
}

void NewRatingDialog::close(Completion<> onClosed) {
    // The exchange runs only when no answer was given, and it lets a repeated close through to the
    // base class without counting or logging it twice.
    if (!_confirm && !_decline && !std::exchange(_closed, true)) {
        LocalStorage::increaseNumRateDialogsClosed();
        logResponse("close");
    }
    NewDialogBase::close(std::move(onClosed));
}

NewClaimRewardDialog::NewClaimRewardDialog()
    : NewDialogBase(TEMPLATE, THANKS_FRAME), _bonusItemId(GameSettings::RatingIncentiveBonusItem),
      _bonusQuantity(GameSettings::RatingIncentiveBonusQuantity) {
    setDialogTitle(L("RATINGS_THANK_YOU"));
}

void NewClaimRewardDialog::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits = amountEdits(_bonusQuantity);
    edits.setText("inst_txt", L("RATINGS_THANKS_FOR_FEEDBACK"))
        .hideElement("inst_upsell")
        .hideElement("inst_tryAgainBtn");
    prepareAndInstallComponent(TEMPLATE, {}, THANKS_FRAME, edits);
    prepareAndInstallStretchableButton("inst_tryAgainBtn", method(this, &NewClaimRewardDialog::onClickClose),
                                       L("CLAIM_GIFT"));
    // The large icon stands in for the hidden upsell element but still takes its position and tilt
    // from it.
    const auto icon = addChild(make<QuelImage>(Textures::getPremiumItemIconLargeTexture(_bonusItemId)));
    icon->center();
    icon->setPosition(getElementPosition("inst_upsell"));
    icon->setScale(GIFT_SCALE * Platform::current->cardPDAdjust());
    icon->setRotation(getElementRotation("inst_upsell.inst_icon"));
    _giftIcon = icon;
}

void NewClaimRewardDialog::close(Completion<> onClosed) {
    // Later calls go straight to the base class, so the prize is claimed once.
    if (std::exchange(claimed, true))
        return NewDialogBase::close(std::move(onClosed));
    // The claim comes before the animation, so the prize doesn't depend on the flight being
    // finished.
    PlayerItems::claimRatePrize();
    const auto store = showingStore();
    if (!store || !_giftIcon)
        return NewDialogBase::close(std::move(onClosed));
    interactive = false;
    // Kept until onGiftArrived(), which does the real closing. Until then the dialog takes no
    // input, and the store's display of this item is paused.
    _closeFunction = std::move(onClosed);
    store->pauseStoreItemDisplayUpdate(_bonusItemId);
    store->showPowerup(_bonusItemId, method(this, &NewClaimRewardDialog::flyGiftToStore));
}

void NewClaimRewardDialog::flyGiftToStore() {
    // The bar may have gone while it was bringing the powerup into view. The arrival step then
    // runs directly, so the dialog still closes.
    const auto store = showingStore();
    if (!store)
        return onGiftArrived();
    const auto layer = GameRoot::GameStage->getLayerTop();
    const Ref<QuelElement> tile = store->getStoreItem(_bonusItemId);
    // Converted before the icon changes parents, since its position counts in the dialog's
    // coordinates until then.
    const Point start = layer->globalToLocal(localToGlobal(_giftIcon->position()));
    // Without a tile for the item, the icon heads for the origin of the store bar itself.
    const Point end = layer->globalToLocal((tile ? tile : Ref<QuelElement>(store))->localToGlobal({}));
    layer->addChild(_giftIcon)->setPosition(start);
    GenericEaser::scaleTo(_giftIcon, _giftIcon->scaleX() / 2, _giftIcon->scaleY() / 2, SPIN_SECONDS,
                          GenericEaser::LINEAR)
        ->addProp("rotation", _giftIcon->rotation(), _giftIcon->rotation() + SPIN_DEGREES);
    make<BezierTranslate>(_giftIcon, start, start, end, std::nullopt, FLIGHT_SECONDS, GenericEaser::ACCEL,
                          method(this, &NewClaimRewardDialog::onGiftArrived));
}

void NewClaimRewardDialog::onGiftArrived() {
    // Asks only for a store, not for one that is showing, so the pause is also lifted when the bar
    // was hidden during the flight.
    if (const auto board = GameRoot::currentBoard(); board && board->Store)
        board->Store->unpauseStoreItemDisplayUpdate(_bonusItemId, true);
    _giftIcon->removeFromParent();
    NewDialogBase::close(std::move(_closeFunction));
}

} // namespace game_lib
