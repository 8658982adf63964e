/*
 * Switches the world map and its title music on and off, and passes requests on to one
 * notification strip. showTitleScreen() and uninitializeTitleScreen() form a pair around the flag
 * OnTitleScreen: while it is set, a second show returns early, so the screen must be closed before
 * it can be shown again. Each showing also refreshes friend progress and gifts when they are due.
 */
#include "game_lib/assets/TitleScreen.h"

#include "game_lib/audio/Music.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "runtime/display/Stage.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

// What has never been fetched is not due.
bool isDue(const std::optional<Date>& lastRefresh, double intervalMs) {
    // Strictly more than the interval must have passed, so with 60000 ms a refresh exactly 60000
    // ms old still waits.
    return lastRefresh && GameRoot::ServerTime->currentTime() - lastRefresh->time > intervalMs;
}

} // namespace

void TitleScreen::showTitleScreen(Completion<> onShown) {
    if (OnTitleScreen)
        return;
    Console::info("Showing title screen");
    NewMapManager::show(std::move(onShown));
    OnTitleScreen = true;
    // Music::play() replaces only the current track, so the gameplay loop and its pending timer
    // have to be stopped separately.
    Music::stopGameLoop();
    Music::play(Music::Title);
    enable();
    refreshSocialData();
}

void TitleScreen::refreshSocialData() {
    if (isDue(FriendsList::TimeLastProgressUpdate, GameSettings::TimeBetweenProgressRefresh)) {
        FriendsList::refreshFriendProgress();
        FriendsList::TimeLastProgressUpdate = GameRoot::ServerTime->getCurrentDate();
    }
    if (isDue(GameRoot::TimeLastGiftUpdate, GameSettings::TimeBetweenGiftRefresh)) {
        GameRoot::refreshGifts();
        GameRoot::TimeLastGiftUpdate = GameRoot::ServerTime->getCurrentDate();
    }
}

void TitleScreen::uninitializeTitleScreen() {
    OnTitleScreen = false;
    // Without force, so an intro that is playing goes on.
    Music::stop();
    if (Stage* stage = GameRoot::Singleton ? GameRoot::Singleton->stage() : nullptr)
        stage->setFocus(nullptr);
    disable();
}

void TitleScreen::spinComplete() {
    TimeMan::callAfterNextFrame([] { showTitleScreen(); });
}

Ref<NotificationStrip> TitleScreen::getNotificationStrip() {
    if (!strip) {
        strip = make<NotificationStrip>();
        strip->visible = false;
    }
    return strip;
}

void TitleScreen::enable() {
    getNotificationStrip()->enable();
}

void TitleScreen::disable() {
    getNotificationStrip()->disable();
}

void TitleScreen::showFooter() {
    getNotificationStrip()->showFooter();
}

void TitleScreen::hideFooter() {
    getNotificationStrip()->hideFooter();
}

void TitleScreen::updateNotificationStrip() {
    if (strip)
        strip->update();
}

void TitleScreen::onCollectionsUpdated() {
    if (strip && strip->visible && strip->isShowing())
        strip->checkForUnseenFindables();
}

} // namespace game_lib
