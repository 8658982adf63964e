// The registry of collections.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LevelDescriptor;
class PlayerCollection;

class Collections {
public:
    static void clear() {}                                                                                    // PENDING
    static void onGiveCollectionItemReply(const ErrorEvent*, const Ref<Object>&, std::nullptr_t) {}           // PENDING
    static bool hasFindablesForLevel(const Ref<LevelDescriptor>&) { return false; }                           // PENDING
    static bool hasUnseenFindables() { return false; }                                                        // PENDING
    static int getNumUnclaimedRewards() { return 0; }                                                         // PENDING
    static void giveCollectionItemForStar(int) {}                                                             // PENDING
    static std::vector<Ref<PlayerCollection>> getFindablesByLevel(const Ref<LevelDescriptor>&) { return {}; } // PENDING
    static std::vector<int> getFindableWorlds() { return {}; }                                                // PENDING
    static void init(Completion<> onComplete = {}) { onComplete(); }                                          // PENDING
    static void giveCollectionItemForClearingTableau() {}                                                     // PENDING
};

} // namespace game_lib
