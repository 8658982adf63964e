/*
 * Asks the native library for content at a named placement and handles what it reports back.
 * `showing` is set by requestContent and blocks further requests until a dismissal or a failure
 * clears it. `pauseCount` pairs pauses with resumes, so the game stops at the first display and
 * goes on after the last dismissal.
 */
#include "game_lib/gameServices/PlayHavenInterface.h"

#include "com/zerovararivov/VUXLibContext.h"
#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

bool isSameDay(const DateParts& a, const DateParts& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

void PlayHavenInterface::init() {
    Console::info("PlayHaven init complete");
}

void PlayHavenInterface::showFirstLaunchInterstitial() {
    const Value last = LocalStorage::GameData["lastLaunch"];
    const Date now = GameRoot::ServerTime->getCurrentDate();
    Console::info("showFirstLaunchInterstitial " + last.toString() + " " + now.toString());
    // Both dates are compared in local time, so the day turns at the player's midnight: 23:50 and
    // 00:10 are different days. A missing or malformed date counts as a first launch.
    if (last.isDate() && isSameDay(last.toDate().local(), now.local()))
        return requestContent(GameSettings::PlayHavenPlacement_Launch);
    LocalStorage::GameData.set("lastLaunch", now);
    LocalStorage::update();
    requestContent(GameSettings::PlayHavenPlacement_FirstLaunch);
}

void PlayHavenInterface::requestContent(const std::string& placement, Completion<> onDone) {
    if (!std::exchange(showing, true)) {
        // Kept so that a purchase made from the content can be booked under its placement.
        currentPlacement = placement;
        zerovararivov::VUXLibInterface::ph_SendContentRequest(placement);
    }
    onDone();
}

void PlayHavenInterface::onContentDisplayed() {
    if (pauseCount++ == 0)
        GameRoot::Singleton->onGamePause();
}

void PlayHavenInterface::onContentDismissed() {
    showing = false;
    // Content may be dismissed without having been displayed. The count then stays at 0 and no
    // resume is sent without a pause.
    if (pauseCount <= 0)
        return;
    --pauseCount;
    if (pauseCount == 0)
        GameRoot::Singleton->onGameResume();
}

void PlayHavenInterface::onContentFailed(const std::string& json) {
    showing = false;
    // A failure ends every open pause at once. This comes before the notice is parsed, so an
    // unreadable one cannot leave the game paused.
    if (std::exchange(pauseCount, 0) > 0)
        GameRoot::Singleton->onGameResume();
    if (const auto report = zerovararivov::parseNotice("A content failure", json)) {
        const Value error = (*report)["error"];
        Console::error("PlayHaven onContentFailed: " + (*report)["contentName"].toString() + ", " +
                       (error.isNil() ? "" : error.toString()));
    }
}

void PlayHavenInterface::onPurchaseRequested(const std::string& json) {
    const auto request = zerovararivov::parseNotice("A purchase request", json);
    if (!request)
        return;
    const std::string storeId = (*request)["purchaseProductID"].toString();
    Console::info(
        fmt::format("PlayHaven onPurchaseRequested {} x {}", storeId, (*request)["purchaseQuantity"].toInt()));
    if (const auto product = InAppPurchase::getProductByVendorID(storeId))
        InAppPurchase::buyProduct(product->SKU, {}, currentPlacement);
}

} // namespace game_lib
