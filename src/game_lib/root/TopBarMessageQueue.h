// Makes the short messages at the top of the screen take turns. It runs in real time, also while the game is paused.
//
// The owner of a message hides it when it is done and then removes it; the queue calls the hide callback only when it
// ends a message itself.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class TopBarMessageQueue {
public:
    static constexpr int LOW_PRIORITY = 0;
    static constexpr int MEDIUM_PRIORITY = 1;
    static constexpr int MED_HIGH_PRIORITY = 2;
    static constexpr int HIGH_PRIORITY = 3;

    static constexpr int REFUSED = -1;

    static constexpr double MIN_TIME_SHOWING = 1.5;
    static constexpr double MAX_DELAY = 0.5;
    static constexpr double MAX_TIME = 1000;

    TopBarMessageQueue() = delete;

    static void init();
    static void cleanup();

    // The message's id, or REFUSED while a more important one shows. An idle queue shows it before returning.
    static int addToQueue(Completion<> show, Completion<> hide = {}, int priority = LOW_PRIORITY);
    static void removeFromQueue(int id);
    static bool isQueueObjectShowing(int id);
    static void clearQueue();
    // Ids start again after `clearQueue`: one is good only while this is what it was when the id was given.
    static int timesCleared();
};

} // namespace game_lib
