/*
 * Gives the top of the screen to one message at a time while the others wait in order of arrival.
 * A frame listener either adds to the current message's time or counts down the gap after the last
 * one, and then check decides whether to end the current message or start the next. Callbacks may
 * add, remove or clear messages while they run, so the code compares `current` again after calling
 * them.
 */
#include "game_lib/root/TopBarMessageQueue.h"

#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

using Queue = TopBarMessageQueue;

constexpr double LONG_TIME_SHOWING = 5 * Queue::MIN_TIME_SHOWING;

struct Message {
    int id;
    Completion<> show;
    Completion<> hide;
    int priority;
    // A message without a show callback is current without showing: it refuses none, is not cut into, and a clear
    // does not hide it.
    bool showing = false;
    double timeShown = 0;
};

// Shared, since a callback may take its own message out of the list while it runs.
std::vector<std::shared_ptr<Message>> messages;
std::shared_ptr<Message> current;
double gap = 0;
int clearCount = 0;

void check();

void startNext() {
    // The local copy keeps the message alive even if its callback removes it from the list.
    const auto message = current = messages.front();
    if (!message->show)
        return;
    message->show();
    // The callback may already have removed its own message, which must then not be marked as
    // showing.
    if (current != message)
        return check();
    message->showing = true;
    message->timeShown = 0;
}

bool isShowing() {
    return current && current->showing;
}

void endCurrent() {
    const auto message = current;
    gap = Queue::MAX_DELAY;
    message->hide.finish();
    // If hide has cleared the queue and added a message, the old id may belong to the new one, so
    // removal by id is right only while this message is still current.
    if (current == message)
        Queue::removeFromQueue(message->id);
    if (!current && !messages.empty())
        startNext();
}

bool isOutranked() {
    return std::any_of(messages.begin(), messages.end(),
                       [](const auto& message) { return message->priority > current->priority; });
}

bool hasHadItsTurn() {
    // The current message is itself in the list, so fewer than two means nobody is waiting and it
    // may stay.
    if (messages.size() < 2 || current->priority >= Queue::HIGH_PRIORITY)
        return false;
    // Low and medium priority give way after 1.5, medium-high after 7.5.
    return current->timeShown >
           (current->priority < Queue::MED_HIGH_PRIORITY ? Queue::MIN_TIME_SHOWING : LONG_TIME_SHOWING);
}

void check() {
    if (current && ((current->showing && isOutranked()) || (gap <= 0 && hasHadItsTurn())))
        endCurrent();
    else if (!current && gap <= 0 && !messages.empty())
        startNext();
}

void update(UpdateEvent& event) {
    if (current) {
        // The cap lies far above both limits, so it does not affect whose turn it is.
        current->timeShown = std::min(current->timeShown + event.UpdateIdealDelta, Queue::MAX_TIME);
        check();
    } else {
        gap -= event.UpdateIdealDelta;
        if (gap < 0) {
            gap = 0;
            check();
        }
    }
}

} // namespace

void TopBarMessageQueue::init() {
    messages.clear();
    current.reset();
    TimeMan::frameListen(&update, true);
}

void TopBarMessageQueue::cleanup() {
    clearQueue();
    TimeMan::stopFrameListen(&update, true);
}

int TopBarMessageQueue::addToQueue(Completion<> show, Completion<> hide, int priority) {
    // A low message is refused while a medium one shows, but a medium-high one is queued even
    // behind a high one.
    if (isShowing() && current->priority > priority && priority < MED_HIGH_PRIORITY)
        return REFUSED;
    // One past the last id keeps ids distinct within the list; an empty list starts at 0.
    const int id = messages.empty() ? 0 : messages.back()->id + 1;
    messages.push_back(std::make_shared<Message>(Message{id, std::move(show), std::move(hide), priority}));
    check();
    return id;
}

void TopBarMessageQueue::removeFromQueue(int id) {
    if (isQueueObjectShowing(id)) {
        gap = MAX_DELAY;
        current.reset();
    }
    std::erase_if(messages, [id](const auto& message) { return message->id == id; });
}

bool TopBarMessageQueue::isQueueObjectShowing(int id) {
    return current && current->id == id;
}

int TopBarMessageQueue::timesCleared() {
    return clearCount;
}

void TopBarMessageQueue::clearQueue() {
    if (isShowing()) {
        current->hide.finish();
        gap = MAX_DELAY;
    }
    ++clearCount;
    messages.clear();
    current.reset();
}

} // namespace game_lib
