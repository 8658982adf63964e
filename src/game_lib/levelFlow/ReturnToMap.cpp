/*
 * Leads from a finished level to the map, step by step on timers. gotoMap() locks the map and puts
 * the player's marker at the level; new stars are played first, and both routes meet in
 * goToMapContinuation(). That step either moves on, or refreshes and unlocks the map, and then
 * reports the finished level.
 */
#include "game_lib/levelFlow/ReturnToMap.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double PIN_STARS_DELAY = 1;
constexpr double REST_AFTER_STARS = 0.25;
constexpr double MOVE_ON_DELAY = 1;
constexpr double REPORT_DELAY = 0.7;

void unlockNextPin() {
    NewMapManager::instance()->playLevelUnlockAnimation([] { NewMapManager::showDialogs(); });
}

void moveOn() {
    NewMapManager::instance()->movePlayerToNextLevel(&unlockNextPin);
}

} // namespace

void ReturnToMap::gotoMap() {
    NewMapManager::instance()->lockMap();
    TitleScreen::showTitleScreen();
    NewMapManager::instance()->setPlayerAtLevel(levelId);
    // Without stars the continuation still goes through a timer, so it never runs inside
    // gotoMap().
    if (numStarsEarned > 0)
        TimeMan::callAfter(method(this, &ReturnToMap::playStarAnimations), PIN_STARS_DELAY);
    else
        TimeMan::callAfter(method(this, &ReturnToMap::goToMapContinuation), 0);
}

void ReturnToMap::playStarAnimations() {
    // The stored total must already include the new stars. With 3 stored and 2 just earned, the
    // first to play is 3 - 2 + 1 = 2.
    const int firstStar = PlayerItems::getLevelStars(levelId) - numStarsEarned + 1;
    NewMapManager::instance()->playEarnedStarAnimations(firstStar, numStarsEarned,
                                                        method(this, &ReturnToMap::onStarAnimationsDone));
}

void ReturnToMap::onStarAnimationsDone() {
    TimeMan::callAfter(method(this, &ReturnToMap::goToMapContinuation), REST_AFTER_STARS);
}

// True when stars were earned, the board unlocked a world, and the player's current level is
// number 1.
bool ReturnToMap::unlockedNextWorld() const {
    const auto current = MapWorlds::getLevelByID(PlayerItems::getCurrentLevelID());
    const auto board = GameRoot::currentBoard();
    return numStarsEarned > 0 && current && current->number == 1 && board && board->PlayerUnlockedNextWorld;
}

void ReturnToMap::goToMapContinuation() {
    const auto map = NewMapManager::instance();
    if (unlockedNextWorld()) {
        // This branch returns early, so it logs the finish itself and makes no content request.
        EventUtils::logLevelFinished(std::to_string(levelId));
        map->dimMapOnChange = true;
        return map->movePlayerToNextLevel();
    }
    if (advance) {
        TimeMan::callAfter(&moveOn, MOVE_ON_DELAY);
    } else {
        map->updateMap();
        map->unlockMap();
    }
    Background::Singleton->undarken();
    // Comes 0.3 s before moveOn() when the player advances.
    TimeMan::callAfter(method(this, &ReturnToMap::reportLevelFinished), REPORT_DELAY);
}

void ReturnToMap::reportLevelFinished() {
    EventUtils::logLevelFinished(std::to_string(levelId));
    PlayHavenInterface::requestContent("level_finished");
}

} // namespace game_lib
