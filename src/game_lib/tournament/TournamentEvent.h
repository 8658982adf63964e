// A tournament event, and the registry of them.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LevelDescriptor;

class Tournament;
class WorldDescriptor;

class TournamentEvent : public Object {
public:
    static bool hasPlayerQualifiedForEvents() { return false; }           // PENDING
    static Ref<TournamentEvent> getEventForWorld(int) { return nullptr; } // PENDING
    static void init(const Value& /*events*/) {}                          // PENDING
    static Ref<TournamentEvent> getCurrentEvent() { return nullptr; }     // PENDING
    static Ref<TournamentEvent> getLastEvent() { return nullptr; }        // PENDING
    static int getCurrentTournamentID() { return 0; }                     // PENDING
    static int getTicketArtFrame() { return 1; }                          // PENDING
    static int getTicketLimit() { return 0; }                             // PENDING
    static double getTicketRegenTime() { return 0; }                      // PENDING

    void initializeEvent() {}                                        // PENDING
    Ref<WorldDescriptor> world() const { return nullptr; }           // PENDING
    Ref<Tournament> getCurrentTournament() const { return nullptr; } // PENDING
    Ref<Tournament> getLastTournament() const { return nullptr; }    // PENDING

    int id = 0;                                                                        // PENDING
    static int getTicketCost(const Ref<LevelDescriptor>&) { return 0; }                // PENDING
    static int getTicketRetryCost(const Ref<LevelDescriptor>&) { return 0; }           // PENDING
    static void makeNextLevelFree(const Ref<LevelDescriptor>&) {}                      // PENDING
    static void clearFreeLevel(const Ref<LevelDescriptor>&) {}                         // PENDING
    static int getMedalBonusForLevel(const Ref<LevelDescriptor>&) { return 0; }        // PENDING
    static Value getAvailablePrizeForLevel(const Ref<LevelDescriptor>&) { return {}; } // PENDING
    bool isProgressive() const { return false; }                                       // PENDING
};

} // namespace game_lib
