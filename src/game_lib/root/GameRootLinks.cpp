// What each link into the game does.
#include "game_lib/root/GameRoot.h"

#include "game_lib/achievements/AchievementsDialog_v2.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/DeepLink.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

// The id that stands for the lowest played level with fewer than three stars.
constexpr const char* UNFINISHED_LEVEL = "stars_lt_3";

void openLevel(const DeepLink& link) {
    GameRoot::Singleton->closeAllDialogs();
    const std::string id = link.value("id");
    const int levelId = id == UNFINISHED_LEVEL ? PlayerItems::getLowestLevelWithLessThan3Stars() : toInt(toNumber(id));
    const auto level = MapWorlds::getLevelByID(levelId);
    if (!level)
        throw Error("there is no level " + std::to_string(levelId));

    const int lowestIncomplete = PlayerItems::getLowestIncompleteLevel();
    const auto next = MapWorlds::getLevelByID(lowestIncomplete);
    const auto dialog = make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, level);
    dialog->returnLevel = PlayerItems::isLevelLocked(next) ? MapWorlds::getLevelByID(lowestIncomplete - 1) : next;
    dialog->show();
}

void moveAvatar(const DeepLink& link) {
    const std::string id = link.value("id");
    if (NewMapManager::instance())
        NewMapManager::instance()->portPlayerToLevel(
            id == UNFINISHED_LEVEL ? PlayerItems::getLowestLevelWithLessThan3Stars() : toInt(parseInt(id)));
}

void openDialog(const DeepLink& link) {
    if (link.name == "achievements" || link.name == "levelintro" || link.name == "tokenvideo")
        GameRoot::Singleton->closeAllDialogs();
    if (link.name == "achievements")
        AchievementsDialog_v2::showCurrent();
    else if (link.name == "lives")
        make<GetMoreLives>()->queue();
    else if (link.name == "levelintro")
        NewMapManager::showLevelSummary(MapWorlds::getLevelByID(toInt(toNumber(link.value("id")))));
    else if (link.name == "options")
        make<SettingsDialog>()->queue();
}

void openSignIn(const DeepLink& link) {
    if (link.name == "account")
        LoginHelper::showAccountSettings();
    else if (link.name == "login")
        LoginHelper::startGenericLogin();
}

void follow(const DeepLink& link) {
    if (link.command == "level")
        openLevel(link);
    else if (link.command == "map")
        moveAvatar(link);
    else if (link.command == "dialog")
        openDialog(link);
    else if (link.command == "rave")
        openSignIn(link);
    else if (link.command == "purchase")
        InAppPurchase::buyProduct(link.value("zqsku"), {});
    else if (link.command == "interstitial")
        PlayHavenInterface::requestContent(link.value("placement"));
    else
        Console::info("unsupported link: " + link.command);
}

void handOverToFacebook(const std::string& url) {
    if (RaveInterface::isFacebookConnected())
        RaveInterface::processIncomingFacebookRequest(url, [](const Value& request) {
            if (request["from"].toBool())
                GameRoot::refreshGifts();
        });
}

} // namespace

void GameRoot::deeplink(const std::string& url, const std::string& source) {
    // The address from Facebook may carry an access token, so it stays out of the log.
    const bool fromFacebook = runtime::contains(source, "com.facebook");
    Console::info("deeplink " + (fromFacebook ? source : url));
    if (url.empty())
        return;
    try {
        if (fromFacebook)
            handOverToFacebook(url);
        else
            follow(DeepLink(url));
    } catch (const std::exception& error) {
        Console::error("link error " + (fromFacebook ? source : std::string(DeepLink::withoutScheme(url))), error);
    }
}

} // namespace game_lib
