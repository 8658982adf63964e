/*
 * Shows achievement banners one at a time through a slot in the top bar's message queue. The
 * static _currentNotification is the banner that holds or awaits the slot, and later ones wait in
 * _queue. When the slot's turn comes the banner is put into a movie; the end of the movie, or a
 * timer after the clock is cleared, calls hide, which frees the slot and shows the next banner.
 */
#include "game_lib/achievements/AchievementNotification.h"

#include "game_lib/achievements/TrophyModule.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovieLayered.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/core/Timer.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr Point MOVIE_POSITION{250, -146};
constexpr int HIDE_AFTER_CLEAR_MS = 500;

} // namespace

AchievementNotification::AchievementNotification(const PlayerAchievement& achievement) {
    interactive = false;
    _image = addImage(trophy_module::drawBanner(achievement));
}

void AchievementNotification::show() {
    if (!_currentNotification) {
        _currentNotification = this;
        return requestSlot();
    }
    _queue.push_back(this);
    // With five banners waiting, a sixth pushes out the oldest, whose picture must be released
    // here because it will never reach hide.
    if (_queue.size() > MaxQueueLength) {
        _queue.front()->releasePicture();
        _queue.erase(_queue.begin());
    }
    // A board may have emptied the top bar's queue before the current banner had its turn.
    if (!_currentNotification->_movie && clearsAtRequest != TopBarMessageQueue::timesCleared())
        _currentNotification->requestSlot();
}

// Notes how often the top bar's queue had been cleared at this moment. If the number has moved on
// later, say from 3 to 4, the slot went with the clearing and _queueID no longer counts.
void AchievementNotification::requestSlot() {
    clearsAtRequest = TopBarMessageQueue::timesCleared();
    _queueID = TopBarMessageQueue::addToQueue(method(this, &AchievementNotification::startAchievementNotification),
                                              &forgetSlot, TopBarMessageQueue::MED_HIGH_PRIORITY);
}

void AchievementNotification::startAchievementNotification() {
    _movie = QuelMovieLayered::buildMovie("trophies_mod6");
    _movie->setDisplayAllFrames("module", this);
    _movie->setPosition(MOVIE_POSITION);
    _movie->interactive = false;
    GameRoot::GameStage->getLayerTop()->addChild(_movie);
    _movie->playOnce()->callOnStop(method(this, &AchievementNotification::hide));
    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &AchievementNotification::onClockCleared));
}

// By a timer, which a second clearing of the clock cannot drop.
void AchievementNotification::onClockCleared() {
    Timer::once(HIDE_AFTER_CLEAR_MS, method(this, &AchievementNotification::hide));
}

// May run twice for one banner, from the movie's stop and from the timer. The second run finds no
// picture and no movie, and stops at the test for the current banner.
void AchievementNotification::hide() {
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &AchievementNotification::onClockCleared));
    releasePicture();
    if (const auto movie = std::exchange(_movie, nullptr))
        movie->removeFromParent();
    if (_currentNotification != this)
        return;
    if (_queueID != NO_SLOT && clearsAtRequest == TopBarMessageQueue::timesCleared())
        TopBarMessageQueue::removeFromQueue(_queueID);
    forgetSlot();
    // Must be null before next->show(), which would otherwise put the banner back in the queue.
    _currentNotification = nullptr;
    if (!_queue.empty()) {
        const auto next = _queue.front();
        _queue.erase(_queue.begin());
        next->show();
    }
}

// The picture leaves the display before its atlas is disposed of, so nothing on show still draws
// from it. The exchange keeps the atlas from being disposed of twice.
void AchievementNotification::releasePicture() {
    removeChildren();
    removeFromParent();
    if (const auto image = std::exchange(_image, nullptr))
        image->texture()->Atlas->dispose();
}

} // namespace game_lib
