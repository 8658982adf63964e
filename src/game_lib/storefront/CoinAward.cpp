/*
 * Flies coin pictures in a staggered stream from a point on the stage to the coin counter, and
 * adds the amount to the player's record once. The constructor cuts the amount into flights and
 * schedules a launch for each; a finished flight raises the counter on show, and the last one
 * triggers the real credit. A clock clear or a deactivation goes straight to that same credit, so
 * the `credited` flag turns later launches and landings into no-ops.
 */
#include "game_lib/storefront/CoinAward.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "runtime/host/System.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double LAUNCH_INTERVAL = 0.1;
constexpr double FLIGHT_SECONDS = 0.4;
constexpr double COIN_SCALE = 0.3;
constexpr Point SCATTER{20, 10};
// In the player's record, beside the coins.
constexpr const char* PAID_PURCHASES = "PaidPurchases";

// Anything but a list, such as a missing entry, is first replaced by an empty list, so that
// callers can read and append without a check.
Value paidPurchases() {
    if (!LocalStorage::Data[PAID_PURCHASES].isList())
        LocalStorage::Data.set(PAID_PURCHASES, Value::list());
    return LocalStorage::Data[PAID_PURCHASES];
}

} // namespace

CoinAward::CoinAward(int amount, Point start, int wantedFlights, Completion<> onCredited, std::string receipt)
    : amount(amount), flights(split(amount, wantedFlights)),
      art(clips::rasterise(clips::createStopped("link_silverToken"))), onCredited(std::move(onCredited)),
      receipt(std::move(receipt)) {
    const auto layer = QuelStage::current()->getLayerTop();
    from = layer->globalToLocal(start);
    to = layer->globalToLocal(TitleScreen::getNotificationStrip()->getTokensIconPos());
    // The curve bends a sixth of the way across and a sixth of the height past the target: from
    // (600, 900) to (0, 0) it bends at (500, -150).
    bend = {from.x + (to.x - from.x) / 6, to.y - (from.y - to.y) / 6};

    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &CoinAward::credit));
    System::application().addEventListener(Event::DEACTIVATE, method(this, &CoinAward::credit));
    TimeMan::callAfter(method(this, &CoinAward::launch), 0);
    for (size_t i = 1; i < flights.size(); ++i)
        TimeMan::callAfter(closure(this, [this] { launch(); }), double(i) * LAUNCH_INTERVAL);
}

bool CoinAward::isPaid(const std::string& receipt) {
    return std::ranges::count(paidPurchases().items(), Value(receipt)) > 0;
}

// The share rounds down but is at least 1, and a remainder gets a flight of its own, so there can
// be more flights than wanted: 25 coins for 10 flights give twelve of 2 and one of 1, while 5
// coins give five of 1.
std::vector<int> CoinAward::split(int amount, int wantedFlights) {
    const int share = std::max(1, amount / std::max(1, wantedFlights));
    std::vector<int> values(size_t(amount / share), share);
    if (amount % share > 0)
        values.push_back(amount % share);
    return values;
}

void CoinAward::launch() {
    if (credited)
        return;
    const Point start = from + Point{Util::randRange(-SCATTER.x, SCATTER.x), Util::randRange(-SCATTER.y, SCATTER.y)};
    const auto coin = QuelStage::current()->getLayerTop()->addImage(art, start.x, start.y, COIN_SCALE, COIN_SCALE);
    coin->name = "token";
    coins.push_back(coin);
    const auto onLanded =
        closure(this, [this, image = coin.get(), value = flights[launched++]] { land(image, value); });
    make<BezierTranslate>(coin, start, bend, to, std::nullopt, FLIGHT_SECONDS, Easing{}, onLanded);
}

void CoinAward::land(QuelImage* coin, int value) {
    if (credited)
        return;
    coin->removeFromParent();
    TitleScreen::getNotificationStrip()->incrementTokens(value);
    SoundEffects::play("addcoins");
    if (++landed == flights.size())
        credit();
}

void CoinAward::credit() {
    if (std::exchange(credited, true))
        return;
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &CoinAward::credit));
    System::application().removeEventListener(Event::DEACTIVATE, method(this, &CoinAward::credit));
    for (const Ref<QuelImage>& coin : coins)
        coin->removeFromParent();
    // The receipt goes in before the coins, because add_coins writes the record and both must be
    // in that write.
    if (!receipt.empty())
        paidPurchases().push(receipt);
    // This saves the record.
    NotificationStrip::add_coins(amount);
    TitleScreen::getNotificationStrip()->updateTokens();
    onCredited.finish();
}

} // namespace game_lib
