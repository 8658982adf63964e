/*
 * Runs the dialog that bars a world until the player has enough stars. One button leads back to an
 * earlier level, the other buys the way in. A purchase passes from buy to onPurchaseAnswered and,
 * if the world is open, on to giveBonusStars, which sends stars flying to the notification strip.
 * Meanwhile HUD updates are held back, so the strip's count climbs with each landing. The last
 * star to land allows them again, closes the dialog and opens the level summary.
 */
#include "game_lib/map/NewWorldLockedScreen.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_starGate";

// One bought star: it bursts out of the middle of the screen, hovers, and flies to the top bar.
class BonusStar : public QuelImage {
public:
    BonusStar(const Ref<QuelTexture>& texture, Point goal, Completion<> onLanded)
        : QuelImage(texture), goal(goal), onLanded(std::move(onLanded)) {
        interactive = false;
        // A random delay of up to 0.2 seconds keeps the stars of one purchase from bursting in
        // step.
        TimeMan::callAfter(method(this, &BonusStar::burst), Util::randNumber(MAX_START_DELAY));
    }

private:
    static constexpr double MAX_START_DELAY = 0.2;
    static constexpr double BURST_TIME = 0.3;
    static constexpr double HOVER_TIME = 0.2;
    static constexpr double TURN_TIME = 0.3;
    static constexpr double FLIGHT_TIME = 0.4;

    void burst() {
        const Point start{AppBase::VisibleWidth / 2.0 + AppBase::VisibleOffset, AppBase::ScreenHeight / 2.0 - 100};
        // On a screen 750 high the star starts at y 275 and comes to rest between 325 and 475, up
        // to 300 to either side. The middle point of the curve lies 100 above the start, so the
        // star rises before it falls.
        const Point rest = start + Point{Util::randRange(-300, 300), 50 + Util::randNumber(150)};
        GameRoot::GameStage->getLayerTop()->addChild(this);
        center();
        setPosition(start);
        setScale(2);
        setRotation(Util::randRange(-20, 20));
        make<BezierTranslate>(this, start, Point{(start.x + rest.x) / 2, start.y - 100}, rest, std::nullopt, BURST_TIME,
                              GenericEaser::LINEAR, method(this, &BonusStar::hover));
    }

    void hover() {
        GenericEaser::translateTo(this, x(), y() - 10, HOVER_TIME, GenericEaser::WAVE, closure(this, [this] {
                                      // The wait differs from star to star, so they reach the
                                      // strip spread over about a second.
                                      TimeMan::callAfter(method(this, &BonusStar::fly), Util::randRange(0.2, 1.2));
                                  }));
    }

    void fly() {
        GenericEaser::scaleTo(this, 1.3, 1.3, TURN_TIME)->addRotation(rotation(), -15);
        // The middle point lies above the top of the layer and to the right of the goal, so the
        // star swings up and comes down on the icon.
        make<BezierTranslate>(this, position(), Point{goal.x + 100, -60}, goal, std::nullopt, FLIGHT_TIME,
                              GenericEaser::LINEAR, method(this, &BonusStar::land));
    }

    void land() {
        removeFromParent();
        onLanded.finish();
    }

    Point goal;
    Completion<> onLanded;
};

} // namespace

// Each of productKey, product and pricedInCoins is worked out from the member before it, so their
// order of declaration matters. World 4 asks for the product "world-unlock-4". Without a product
// the price counts as coins, which spares the null pointer. A gate of 120 stars and a player with
// 95 give 25 stars needed, a figure that stays fixed while the dialog lives.
NewWorldLockedScreen::NewWorldLockedScreen(const Ref<LevelDescriptor>& level)
    : NewDialogBase(TEMPLATE), level(level), productKey(fmt::format("world-unlock-{}", level->worldID)),
      product(InAppPurchase::getProductBySKU(productKey)), pricedInCoins(!product || product->tokenPrice() > 0),
      starsNeeded(level->unlockStars() - PlayerItems::getTotalStars()) {
    _instance = this;
    setDialogTitle(L("WORLD_LOCKED"));
    _hudState = HUDState::createDefaultState(this);
    _hudState->setTokens(pricedInCoins);
}

void NewWorldLockedScreen::show(Completion<> onShow) {
    NewDialogBase::show(std::move(onShow));
    EventUtils::customEvent("star_gate_hit", 1, "1", "player_status", "star_gate", "n_a",
                            Value::record({{"total_stars", PlayerItems::getTotalStars()},
                                           {"star_gate", level->worldID},
                                           {"stars_needed", starsNeeded}}));
}

void NewWorldLockedScreen::close(Completion<> onHidden) {
    NewMapManager::instance()->unlockMap();
    // Emptying _instance here makes a repeated close skip the footer.
    if (std::exchange(_instance, nullptr) && NewMapManager::mapShowing())
        TitleScreen::showFooter();
    NewDialogBase::close(std::move(onHidden));
}

void NewWorldLockedScreen::createDialogElements() {
    NewDialogBase::createDialogElements();
    // The two button elements are hidden because live buttons are installed in their places below.
    prepareAndInstallComponent(TEMPLATE, {}, 1,
                               NewDialogModList()
                                   .setText("inst_starsNeeded", L("STARS_TO_EARN", {{"stars", starsNeeded}}))
                                   .setText("inst_unlockNow", L("WORLD_UNLOCK_NOW"))
                                   .hideElement("inst_playButton")
                                   .hideElement("inst_buyButton"));
    prepareAndInstallStretchableButton("inst_playButton", method(this, &NewWorldLockedScreen::goEarnStars), L("GETEM"));
    // Token styling needs a product with a coin price; the "unavailable" text goes without it.
    prepareAndInstallStretchableButton("inst_buyButton", method(this, &NewWorldLockedScreen::buy), priceText(),
                                       {.tokenText = product && pricedInCoins});
}

std::string NewWorldLockedScreen::priceText() const {
    if (!product)
        return L("UNAVAILABLE");
    return pricedInCoins ? Util::numberFormat(product->tokenPrice()) : product->localizedPrice();
}

void NewWorldLockedScreen::goEarnStars() {
    // First, because the move may end at once and open the level dialog.
    close();
    // If no level has fewer than three stars, closing the dialog is all that happens.
    if (const auto earlier = MapWorlds::getLevelByID(PlayerItems::getLowestLevelWithLessThan3Stars()))
        NewMapManager::instance()->portPlayerToLevel(earlier->id,
                                                     closure([earlier] { NewMapManager::showLevelSummary(earlier); }));
}

void NewWorldLockedScreen::buy() {
    // Keeps a second tap from starting another purchase while the first awaits its answer.
    interactive = false;
    if (!pricedInCoins)
        _hudState->setAllowUpdates(false);
    // The bonus stars are counted before the purchase, so the answer can tell whether it brought
    // any.
    InAppPurchase::buyProduct(productKey, closure(this, [this, before = PlayerItems::getBonusStars()](bool success) {
                                  onPurchaseAnswered(success, before);
                              }));
}

void NewWorldLockedScreen::onPurchaseAnswered(bool success, int bonusStarsBefore) {
    // Success alone is not enough: the player's last unlocked world must have reached this one.
    const bool opened = success && PlayerItems::getLastWorldUnlocked() >= level->worldID;
    _hudState->setAllowUpdates(!opened);
    if (!opened)
        return close();
    NewMapManager::update();
    // An unchanged count means that the purchase credited no stars, so they are added here. With
    // 25 needed, 10 before and 10 now, it adds 25; with 35 now, it adds nothing, which avoids a
    // double credit.
    if (PlayerItems::getBonusStars() == bonusStarsBefore)
        PlayerItems::addBonusStars(starsNeeded);
    // Comes after the credit, because it takes the total as the ceiling for the shown count.
    giveBonusStars();
    if (!PlayerItems::getPurchases().empty())
        GameRoot::Singleton->getGameDataFromServer();
    NewMapManager::instance()->onEnterMap();
}

void NewWorldLockedScreen::giveBonusStars() {
    const auto texture = clips::rasterise(clips::createStopped("link_star_HUD"));
    const Point icon = TitleScreen::getNotificationStrip()->getStarsIconPos();
    // The icon's position is global and the stars live in the top layer, hence the conversion.
    // Half a texture is added because the stars are placed by their centre.
    const Point goal =
        GameRoot::GameStage->getLayerTop()->globalToLocal(icon) + Point{texture->Width() / 2, texture->Height() / 2};
    // Rounded up, so that no more than 30 stars fly. 25 needed gives a value of 1 and 25 stars; 70
    // gives a value of 3 and 23 stars, which carry 69.
    const int value = std::max(1, (starsNeeded + MAX_ANIM_STARS - 1) / MAX_ANIM_STARS);
    starsInFlight = starsNeeded / value;
    const int totalStars = PlayerItems::getTotalStars();
    for (int star = 0; star < starsInFlight; ++star)
        make<BonusStar>(texture, goal, closure(this, [this, value, totalStars] { onStarLanded(value, totalStars); }));
}

// The shown count never passes the total that the purchase brought.
void NewWorldLockedScreen::onStarLanded(int value, int totalStars) {
    const auto strip = TitleScreen::getNotificationStrip();
    // With a total of 120 and 119 on the strip, a star worth 3 adds only 1.
    if (const int gain = std::min(value, totalStars - strip->getStars()); gain > 0)
        strip->addStars(gain);
    if (--starsInFlight > 0)
        return;
    _hudState->setAllowUpdates(true);
    strip->updateStars(true);
    close([] { NewMapManager::showLevelSummary(); });
}

} // namespace game_lib
