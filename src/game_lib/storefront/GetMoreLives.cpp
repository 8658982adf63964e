/*
 * Runs the dialog that sells a full refill of lives, counts down to the next free one and offers a
 * life for watching a video. While lives are missing, a repeating one-second call refreshes the
 * countdown and switches the dialog to its full state once none are. A tap on refill leads through
 * buyRefill to an answer; success sends one heart per missing life to the top bar, and the last
 * landing closes the dialog. `_numOfLives`, taken just before each purchase, fixes how many hearts
 * fly and how many landings to wait for.
 */
#include "game_lib/storefront/GetMoreLives.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "game_lib/video/RewardedVideoInterface.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/text/Locale.h"
#include "shell/Main_Root.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_livesStore";
constexpr const char* REFILL_SKU = "lives-fill";
constexpr double HEART_INTERVAL = 0.1;
constexpr double HEART_FLIGHT_SECONDS = 0.4;
constexpr Point HEART_DROP{0, 20};
constexpr Point HEART_SCATTER{20, 10};
constexpr double SECOND_REFILL_DELAY = 0.4;
constexpr double VIDEO_OFFER_DELAY = 1;

// Zero or less means full: a player above the earnable maximum gives a negative number, so callers
// compare with 0 instead of testing for equality.
int missingLives() {
    return PlayerItems::getNumLivesCanEarn() - PlayerItems::getLives();
}

// Measured on the server's clock, not the device's. It is 0 when no life is due, and can be
// negative once the due time has passed.
double millisToNextLife() {
    const auto due = PlayerItems::getTimeNextLife();
    return due ? due->time - GameRoot::ServerTime->currentTime() : 0;
}

// A free function and not a method, because it runs after the dialog that scheduled it has closed.
void offerVideo() {
    if (!DialogBase::isActive<RewardVideoPopup>())
        make<RewardVideoPopup>(GameSettings::LifeVideoPlacement, Completion<>{})->show();
}

} // namespace

GetMoreLives::GetMoreLives() : NewDialogBase(TEMPLATE) {
    setDialogTitle(L("GET_MORE_LIVES"));
    _hudState = make<HUDState>(this, true, false);
    _hudState->setAllowUpdates(false);
    // Asking starts the advert's download.
    RewardedVideoInterface::instance().playerCanGetVideo("");
    _instance = this;
}

void GetMoreLives::closeCurrent() {
    if (_instance)
        _instance->close();
}

void GetMoreLives::createDialogElements() {
    NewDialogBase::createDialogElements();
    PlayerItems::updateLives();
    // Without a countdown neither the refill button nor the timer display is created, so code that
    // touches them may run only when this was true.
    const bool counting = millisToNextLife() > 0 && missingLives() > 0;
    shell::Main_Root::me->showRewardedVideoAd1();

    NewDialogModList edits;
    edits.setText("inst_instantRefill.inst_text1", L("INSTANT_REFILL"));
    // These parts are left out of the template's picture because separate live pieces take their
    // places: text that changes, buttons, and a countdown that can be hidden.
    for (const char* live : {"inst_next", "inst_instantRefill.inst_refillButton", "inst_instantRefill.inst_shade",
                             "inst_instantRefill.inst_text2", "inst_free.inst_freeButton"})
        edits.hideElement(live);
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits);

    _instantRefillText = addChild(addLiveText("inst_instantRefill", "inst_text2"));
    _instantRefillText->setText(counting ? L("REFILL_NOW", {{"num", PlayerItems::getNumLivesCanEarn()}})
                                         : L("REFILL_FULL"));
    addButton("inst_free", "inst_freeButton", method(this, &GetMoreLives::onFreeClicked), L("FREE_LIVES"));
    if (!counting)
        return;
    createRefillButton();
    createCountdown();
    TimeMan::callAfter(method(this, &GetMoreLives::updateCountdown), 1, TimeMan::FOREVER);
    // Fills in the texts at once instead of leaving them blank for the first second. It must
    // follow both create calls, since it can go straight to showFull, which uses the button and
    // the timer display.
    updateCountdown();
}

// The field's position is relative to its panel, so the panel's is added: a field at (10, 5) in a
// panel at (100, 200) ends up at (110, 205). The caller must add the text to a parent.
Ref<QuelTextRendered> GetMoreLives::addLiveText(const std::string& panel, const std::string& field) {
    const auto text = createLiveTextField(TEMPLATE, panel + "." + field);
    text->name = panel + "." + field;
    text->setPosition(text->position() + getElementPosition(panel));
    return text;
}

Ref<StretchableButton> GetMoreLives::addButton(const std::string& panel, const std::string& slot, Listener onClick,
                                               std::string_view label, bool coinPrice) {
    const auto button =
        prepareAndInstallStretchableButton(panel + "." + slot, std::move(onClick), label, {.tokenText = coinPrice});
    button->name = slot;
    button->setPosition(button->position() + getElementPosition(panel));
    // Called after the shift by the panel's position, when the button stands in its final place.
    button->setStartLocation();
    return button;
}

void GetMoreLives::createCountdown() {
    // The icon, the lines and both texts share this container, so that showFull can hide them in
    // one step.
    _timerDisplay = addChild(make<QuelElementContainer>());
    for (const auto& [art, tag] : {std::pair{"link_lifeIcon", "inst_next.inst_icon"},
                                   std::pair{"link_storeLivesNextLines", "inst_next.inst_lines"}}) {
        const Component picture = _timerDisplay->addChild(prepareAndInstallComponent(art, tag));
        picture->setPosition(picture->position() + getElementPosition("inst_next"));
    }
    _timerTextLeft = _timerDisplay->addChild(addLiveText("inst_next", "inst_text1"));
    _timerTextRight = _timerDisplay->addChild(addLiveText("inst_next", "inst_text2"));
}

void GetMoreLives::createRefillButton() {
    const Component shade =
        prepareAndInstallComponent("link_storeLivesRefillButtonShade", "inst_instantRefill.inst_shade");
    shade->setPosition(shade->position() + getElementPosition("inst_instantRefill"));
    const auto product = InAppPurchase::getProductBySKU(REFILL_SKU);
    const bool inCoins = product && product->tokenPrice() > 0;
    // A coin price wins over a store price, and a product that isn't in the catalogue shows as not
    // available.
    const std::string price = inCoins   ? std::to_string(product->tokenPrice())
                              : product ? product->localizedPrice()
                                        : L("NOT_AVAILABLE");
    _refillButton = addButton("inst_instantRefill", "inst_refillButton", method(this, &GetMoreLives::onRefillClicked),
                              price, inCoins);
}

void GetMoreLives::updateCountdown() {
    PlayerItems::updateLives();
    if (missingLives() <= 0)
        return showFull();
    // Part seconds are dropped, so 61900 ms shows as 61 seconds, and an overdue life shows 0
    // instead of a negative time.
    const int seconds = std::max(0, toInt(millisToNextLife() / 1000));
    _timerTextLeft->setText(toLocaleLowerCase(L("NEXT_LIFE")));
    _timerTextRight->setText(toLocaleLowerCase(L("NEW_LIFE_IN", {{"num", Util::formatTimeRemaining(seconds)}})));
}

void GetMoreLives::showFull() {
    stopCountdown();
    _refillButton->disable();
    _timerDisplay->visible = false;
    _instantRefillText->setText(L("REFILL_FULL"));
}

void GetMoreLives::stopCountdown() {
    TimeMan::cancelCall(method(this, &GetMoreLives::updateCountdown));
}

void GetMoreLives::onRefillClicked() {
    // Blocks further taps while the purchase runs. Nothing here turns input back on, because the
    // answers lead either to close or to the hearts, whose last landing closes the dialog.
    interactive = false;
    buyRefill(method(this, &GetMoreLives::onRefillAnswered));
}

void GetMoreLives::buyRefill(Completion<bool> onAnswer) {
    // Counted before the purchase, because the player's lives may have changed by the time the
    // answer comes.
    _numOfLives = missingLives();
    // The last life may have come by itself since the tap.
    if (_numOfLives <= 0 || isClosing())
        return close();
    InAppPurchase::buyProduct(REFILL_SKU, std::move(onAnswer));
}

void GetMoreLives::onRefillAnswered(bool success) {
    if (success) {
        giveLives();
        return celebrate();
    }
    // The coin store reports failure even when the player has bought coins in it.
    const auto product = InAppPurchase::getProductBySKU(REFILL_SKU);
    // If the coins now cover the price, the refill is tried once more: at a price of 12, a player
    // with 20 coins gets a second attempt and one with 5 sees the dialog close. The second attempt
    // has its own handler, which closes on failure, so there is no third.
    if (product && PlayerItems::getTokens() >= product->tokenPrice())
        buyRefill(method(this, &GetMoreLives::onSecondRefillAnswered));
    else
        close();
}

void GetMoreLives::onSecondRefillAnswered(bool success) {
    if (!success)
        return close();
    celebrate();
    TimeMan::callAfter(method(this, &GetMoreLives::giveLives), SECOND_REFILL_DELAY);
}

void GetMoreLives::celebrate() {
    TitleScreen::updateNotificationStrip();
    SoundEffects::play("cheer");
}

void GetMoreLives::giveLives() {
    const auto layer = QuelStage::current()->getLayerTop();
    // Hearts start just below the refill button, or from the middle of the screen if the button is
    // no longer on display.
    const Point from = _refillButton->parent()
                           ? layer->globalToLocal(localToGlobal(_refillButton->position() + HEART_DROP))
                           : Point{AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0};
    const Point to = layer->globalToLocal(TitleScreen::getNotificationStrip()->getLivesIconsPos());
    heartArt = clips::rasterise(clips::createStopped("link_lifeIcon"));
    // Launches are 0.1 seconds apart: three lives leave at 0, 0.1 and 0.2 seconds, and with a
    // flight of 0.4 the last lands at about 0.6.
    for (int i = 0; i < _numOfLives; ++i)
        TimeMan::callAfter(closure(this, [this, from, to] { launchHeart(from, to); }), i * HEART_INTERVAL);
}

void GetMoreLives::launchHeart(Point from, Point to) {
    const Point bend{from.x + (to.x - from.x) / 6, to.y - (from.y - to.y) / 6};
    const Point start = from + Point{Util::randRange(-HEART_SCATTER.x, HEART_SCATTER.x),
                                     Util::randRange(-HEART_SCATTER.y, HEART_SCATTER.y)};
    const auto heart = QuelStage::current()->getLayerTop()->addImage(heartArt, start.x, start.y);
    heart->name = "lives";
    heart->center();
    // A level that starts meanwhile drops the flight.
    TimeMan::addEventListener(TimeMan::CLEAR, method(heart, &QuelImage::removeFromParent));
    make<BezierTranslate>(heart, start, bend, to, std::nullopt, HEART_FLIGHT_SECONDS, Easing{},
                          closure(this, [this, heart] { onHeartLanded(heart); }));
}

void GetMoreLives::onHeartLanded(QuelImage* heart) {
    const auto strip = TitleScreen::getNotificationStrip();
    strip->incrementLives(1);
    SoundEffects::play("getHeart");
    // Each heart registered its own listener at launch, so each removes its own here; otherwise a
    // later clear would still call a heart that has already landed.
    TimeMan::removeEventListener(TimeMan::CLEAR, method(heart, &QuelImage::removeFromParent));
    heart->removeFromParent();
    // With three lives the first two landings stop here, and the third refreshes the strip and
    // closes the dialog.
    if (++heartsLanded < _numOfLives)
        return;
    strip->updateTokens(false, true);
    close();
}

void GetMoreLives::onFreeClicked() {
    // The dialog closes first and the video popup follows a second later, so the two aren't opened
    // on top of each other.
    close();
    TimeMan::callAfter(&offerVideo, VIDEO_OFFER_DELAY);
}

void GetMoreLives::onClickClose(Event& event) {
    // Only the close button is logged as an exit; closing after a purchase or for a video calls
    // close directly and skips this.
    storefront::logStoreExit("life_store");
    NewDialogBase::onClickClose(event);
}

void GetMoreLives::close(Completion<> onHidden) {
    NewDialogBase::close(std::move(onHidden));
    // A newer dialog may have taken the place of this one, and closing the old one must not make
    // closeCurrent lose track of it.
    if (_instance == this)
        _instance = nullptr;
    // The countdown repeats forever unless it is cancelled, so each way of closing has to pass
    // through here.
    stopCountdown();
}

} // namespace game_lib
