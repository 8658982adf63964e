// The world map screen.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class LevelDescriptor;

class NewMapManager : public QuelElementContainer {
public:
    static inline bool _testForActiveServerSession = false; // PENDING

    static Ref<NewMapManager> instance() { return nullptr; }               // PENDING
    static bool mapShowing() { return false; }                             // PENDING
    static void show(Completion<> onShown = {}) { onShown(); }             // PENDING
    static void update(bool /*rebuild*/ = false) {}                        // PENDING
    static void showDialogs(Completion<> onDone = {}) { onDone(); }        // PENDING
    static bool levelSummaryOpen() { return false; }                       // PENDING
    static void showLevelSummary(const Ref<LevelDescriptor>& = nullptr) {} // PENDING
    static void closeLevelSummary() {}                                     // PENDING

    void showMapRefresh(bool /*update*/ = false) {} // PENDING
    void portPlayerToLevel(int /*levelId*/) {}      // PENDING
    void setPlayerAtLevel(int) {}                   // PENDING
};

} // namespace game_lib
