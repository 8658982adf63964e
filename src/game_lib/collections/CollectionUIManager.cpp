/*
 * Runs the whole show of won stickers, from popping out around the screen's centre to landing on
 * the strips, one set after another. Stickers move from the spawned list to the queue by a tap or
 * after a wait, and each set in the queue gets a pending strip with its counts taken down. Once
 * the top bar grants a slot, the first strip drops in and takes its stickers one by one, each
 * landing starting the next flight. When no strip is left the sequence is cleaned up. All state is
 * shared by the whole file, so just one sequence runs at a time.
 */
#include "game_lib/collections/CollectionUIManager.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/collections/CollectionGoober.h"
#include "game_lib/collections/CollectionNotification.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace game_lib {

namespace {

constexpr double c_targetRadius = 150;
constexpr double c_humpRadius1 = 200;
constexpr double c_humpRadius2 = 300;
constexpr int DIRECTION_COUNT = 13;
constexpr int DIRECTION_TRIES = 20;
constexpr double DIRECTION_STEP = 30;
constexpr double HUMP_ANGLE = 15;
constexpr int MAX_STRETCH = 100;
constexpr double SPAWN_INTERVAL = 0.1;
constexpr double AUTO_COLLECT_DELAY = 5;
constexpr double LAST_STRIP_PAUSE = 1;
constexpr double HAND_OVER_PAUSE = 0.5;

// An id is good only as long as the top bar queue has not been cleared since it was given out, so
// the number of clearings is stored with it.
struct Request {
    int id;
    int timesCleared;
};

std::vector<Ref<CollectionGoober>> spawned;
// Holds stickers of several sets at once; those of a set wait here until its strip is showing.
std::vector<Ref<CollectionGoober>> queued;
std::vector<Ref<CollectionNotification>> pendingStrips;
Ref<CollectionGoober> currentGoober;
// There is one for as long as a collection runs.
Ref<CollectionNotification> currentStrip;
std::vector<Request> requests;

void showNextStrip();
void animateNextGoober();

int pickDirection(std::set<int>& taken) {
    // Looks for a direction that the batch has not used yet. The limited number of tries lets a
    // batch with more stickers than directions end up sharing them instead of looping for ever.
    for (int attempt = 0; attempt < DIRECTION_TRIES; ++attempt)
        if (const int direction = Util::randRangeInt(0, DIRECTION_COUNT); taken.insert(direction).second)
            return direction;
    return Util::randRangeInt(0, DIRECTION_COUNT);
}

Ref<CollectionGoober> makeGoober(const Ref<msg::CollectionItem>& item, int direction) {
    const Point centre{AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0};
    const double angle = toRadians(DIRECTION_STEP * direction);
    // The random stretch affects the height alone. Direction 1 is 30 degrees, which gives about
    // 130 to the side and between 75 and 125 vertically.
    const Point target{c_targetRadius * std::cos(angle),
                       (c_targetRadius + Util::randRangeInt(0, MAX_STRETCH)) * std::sin(angle)};
    // Both humps lie on one ray, 15 degrees to either side of the target's direction, so that the
    // paths curve.
    const double humpAngle = angle + toRadians(Util::randNumber(1) < 0.5 ? -HUMP_ANGLE : HUMP_ANGLE);
    const Point hump{std::cos(humpAngle), std::sin(humpAngle)};
    return make<CollectionGoober>(item, centre, centre + target, centre + hump * c_humpRadius1,
                                  centre + hump * c_humpRadius2);
}

void watchClock() {
    TimeMan::addEventListener(TimeMan::CLEAR, &CollectionUIManager::removeAllGoobers);
}

Ref<CollectionNotification> pendingStripOf(int setId) {
    for (const auto& strip : pendingStrips)
        if (strip->collectionId == setId)
            return strip;
    return nullptr;
}

bool isShowingSet(int setId) {
    return currentStrip && currentStrip->collectionId == setId;
}

// Lowers the count by one for each sticker still to land. With a quantity of 3 and two stickers on
// their way the strip starts at 1, and the landings bring it back to 3.
void countOnStrip(CollectionGoober& goober) {
    auto strip = pendingStripOf(goober.collectionId());
    if (!strip)
        strip = pendingStrips.emplace_back(make<CollectionNotification>(goober.collectionId()));
    strip->decrementItemCount(goober.itemId());
    goober.notified = true;
}

void withdraw(const Request& request) {
    if (request.timesCleared == TopBarMessageQueue::timesCleared())
        TopBarMessageQueue::removeFromQueue(request.id);
}

void startCollectItem() {
    // Each queued sticker may ask for a slot of its own, so a later slot can begin while a strip
    // is already up; the running sequence then serves it too.
    if (!currentStrip)
        showNextStrip();
}

// The animation goes on without its slot.
void stopCollectItem() {
    if (requests.empty())
        return;
    const Request oldest = requests.front();
    // The entry leaves the list before it is withdrawn, so a call back into this function could
    // not meet it again.
    requests.erase(requests.begin());
    withdraw(oldest);
}

void requestTopBar() {
    const int id =
        TopBarMessageQueue::addToQueue(&startCollectItem, &stopCollectItem, TopBarMessageQueue::MED_HIGH_PRIORITY);
    requests.push_back({id, TopBarMessageQueue::timesCleared()});
}

void cleanupSequence() {
    // Stickers won meanwhile must still go with the board, even before their batch is collected.
    if (spawned.empty() && queued.empty())
        TimeMan::removeEventListener(TimeMan::CLEAR, &CollectionUIManager::removeAllGoobers);
    for (const Request& request : std::exchange(requests, {}))
        withdraw(request);
    if (currentStrip)
        std::exchange(currentStrip, nullptr)->cleanup();
    // The counts taken down on these strips are lost with them. Stickers that remain in the queue
    // are counted afresh when the next run starts.
    pendingStrips.clear();
    currentGoober = nullptr;
    // A sticker tapped while the last strip of its set was leaving is still queued but has no
    // strip, so a new run is started for it.
    if (!queued.empty())
        CollectionUIManager::startCollectingItems();
}

void showNextStrip() {
    // The old strip is let go without a cleanup here, because hiding or fading has already
    // arranged for that.
    currentStrip = nullptr;
    if (pendingStrips.empty())
        return cleanupSequence();
    currentStrip = pendingStrips.front();
    pendingStrips.erase(pendingStrips.begin());
    currentStrip->show(&animateNextGoober);
}

void onCollectionSetHidden() {
    showNextStrip();
    if (TitleScreen::hasNotificationStrip())
        TitleScreen::getNotificationStrip()->updateCollectionRewardCount();
}

void hideLastStrip() {
    // This is a delayed call, so the strip may have gone in the meantime.
    if (currentStrip)
        currentStrip->hide(&onCollectionSetHidden);
}

void handOverStrip() {
    // Unlike the last strip, which is followed up only once it is out, this one fades while the
    // next already drops in.
    if (currentStrip)
        currentStrip->fade();
    onCollectionSetHidden();
}

void collectItemsToNextSet() {
    if (!currentStrip)
        onCollectionSetHidden();
    else if (pendingStrips.empty())
        TimeMan::callAfter(&hideLastStrip, LAST_STRIP_PAUSE);
    else
        TimeMan::callAfter(&handOverStrip, HAND_OVER_PAUSE);
}

void onGooberHitsNotification() {
    // The strip reads the item id from the goober, so it has to be told before the cleanup, after
    // which the id would be 0.
    currentStrip->onGooberHits(*currentGoober);
    std::exchange(currentGoober, nullptr)->cleanup();
    animateNextGoober();
}

void animateNextGoober() {
    // Takes the first queued sticker of the set on show and passes over those of other sets. When
    // there is none, the strip's work is done.
    const auto next =
        std::find_if(queued.begin(), queued.end(), [](const auto& each) { return isShowingSet(each->collectionId()); });
    if (next == queued.end())
        return collectItemsToNextSet();
    currentGoober = *next;
    queued.erase(next);
    currentGoober->animateIconToDropDown(currentStrip->getLandingPosition(currentGoober->itemId()),
                                         &onGooberHitsNotification);
}

} // namespace

void CollectionUIManager::addItems(const std::vector<Ref<msg::CollectionItem>>& items) {
    std::set<int> directions;
    int shown = 0;
    bool needsFetch = false;
    for (const auto& item : items) {
        // A sticker of an unknown set is not shown; it only causes the collections to be fetched,
        // once for the whole batch.
        if (!Collections::getCollection(item->collectionId()))
            needsFetch = true;
        else if (const auto goober = makeGoober(item, pickDirection(directions)); goober->textureLoaded())
            spawned.emplace_back(goober)->show(SPAWN_INTERVAL * shown++);
    }
    TimeMan::callAfter(&startCollectingItems, AUTO_COLLECT_DELAY);
    watchClock();
    if (needsFetch)
        Collections::updateFromServer();
}

void CollectionUIManager::addTutorialGoober(const Ref<CollectionGoober>& goober) {
    // No timed collection is set off here, so this sticker waits for a tap or for a collection
    // that others start.
    spawned.push_back(goober);
    watchClock();
}

void CollectionUIManager::collectItem(const Ref<CollectionGoober>& goober) {
    // The tap's swell ends here even if the timed batch has queued the sticker or a cleanup has
    // emptied it in the meantime. Both cases are turned away.
    if (goober->isQueued || !goober->item())
        return;
    goober->isQueued = true;
    TimeMan::callAfter(&startCollectingItems, AUTO_COLLECT_DELAY);
    std::erase(spawned, goober);
    queued.push_back(goober);
    // If the set is on show, its strip will find the sticker in the queue by itself.
    if (!isShowingSet(goober->collectionId()))
        countOnStrip(*goober);
    requestTopBar();
}

void CollectionUIManager::startCollectingItems() {
    // A strip may still be on its way out.
    if (spawned.empty() && queued.empty())
        return;
    for (const auto& goober : std::exchange(spawned, {}))
        queued.emplace_back(goober)->isQueued = true;
    // A sticker that was cleaned up has no item and could not be matched to a strip.
    std::erase_if(queued, [](const auto& goober) { return !goober->item(); });
    // Going backwards puts the strip of the newest sticker first among those created here: with
    // sets 4 and 7 queued in that order and no strips yet, 7 is shown before 4.
    for (auto each = queued.rbegin(); each != queued.rend(); ++each) {
        const int setId = (*each)->collectionId();
        // A sticker may be marked as counted although its strip has since been dropped, so the
        // mark holds only while a strip of its set is pending or showing.
        if (!(*each)->notified || (!pendingStripOf(setId) && !isShowingSet(setId)))
            countOnStrip(**each);
    }
    // A strip still showing ends the sequence itself once it has gone.
    if (!queued.empty())
        requestTopBar();
    else if (!currentStrip)
        cleanupSequence();
}

void CollectionUIManager::removeAllGoobers() {
    // The timed steps go first, so that none fires on the emptied state. A delayed start of
    // collecting may stay, since it returns when both lists are empty.
    for (const auto step : {&animateNextGoober, &hideLastStrip, &handOverStrip})
        TimeMan::cancelCall(step);
    if (currentGoober)
        currentGoober->cleanup();
    for (auto* list : {&queued, &spawned})
        for (const auto& goober : std::exchange(*list, {}))
            goober->cleanup();
    // Comes after the lists are emptied; with stickers still queued it would start a new run
    // instead of ending.
    cleanupSequence();
}

} // namespace game_lib
