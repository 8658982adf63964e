// A timed competition on the tournament world, and the registry of those that the server has announced.
//
// The static operations work on the current event, and answer 0, false or none without one unless they say otherwise.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/tournament/Tournament.h"
#include "vux/messages/Forward.h"

#include <map>

namespace game_lib {

class LevelDescriptor;
class WorldDescriptor;

class TournamentEvent : public Object {
public:
    using Handle = Ref<TournamentEvent>;
    using Level = Ref<LevelDescriptor>;
    using Tournaments = std::vector<Ref<Tournament>>;

    static constexpr int WORLD_ID = 1000005;
    static constexpr int FIRST_LEVEL_ID = 1000011;
    static constexpr int NUM_LEVELS = 9;

    // One event: TournamentEvent.cpp

    // Throws for a record that cannot be built.
    explicit TournamentEvent(const Value& record);

    int id;
    int worldID;
    int minLevelID;
    std::optional<std::string> entryCode;
    bool sanctioned;
    Date startTime;
    Date endTime;
    int ticketArtIndex;
    // By level index; empty for an event without bonuses.
    std::vector<int> progressiveBonus;
    // Earliest start first.
    Tournaments tournamentList;
    bool hasSeenSplash = false;

    std::string name() const { return {}; }
    // None while that world is not registered.
    Ref<WorldDescriptor> world() const;
    bool locked() const;
    bool isActive() const;
    bool isPast() const;
    bool isFuture() const;
    bool canQualify() const;
    bool canPlay() const { return canQualify() && isActive(); }
    bool isProgressive() const { return true; }
    int getSecondsRemaining() const;
    int getSecondsUntilStart() const;

    Ref<Tournament> getCurrentTournament() const;
    Ref<Tournament> getFirstTournament() const;
    Ref<Tournament> getLastTournament() const;
    Ref<Tournament> getNextTournament() const;
    Ref<Tournament> getTournament(int tournamentId) const;
    // From 1; 0 for a tournament of another event.
    int getTournamentOrdinal(int tournamentId) const;

    int getProgressiveBonusForLevelIndex(int index) const;
    // Places count from 0.
    Value::List getPrizesForPlace(int place) const { return _prizes[place].items(); }
    Value::List getPrizes() const { return _prizes.items(); }
    const std::vector<int>& getTournamentThresholds() const { return _tournamentThresholds; }
    // By key, in the player's language.
    const Value& localizedStrings() const { return _localizedStrings; }

    // Builds the tournament world, and applies the event's changes to levels and settings.
    void initializeEvent();
    bool showSummary(bool skipTicketsRefresh = false);
    std::string toString() const;

    // The registry: TournamentEventRegistry.cpp

    // Replaces the registry. When an event cannot be built it throws, and those before it stay.
    static void init(const Value& events);
    static Handle getCurrentEvent();
    static Handle getLastEvent();
    static Handle getNextEvent();
    static Handle getEventForWorld(int worldId);
    static Handle getEventForTournament(int tournamentId);
    static std::vector<Handle> findEventsMeetingCriteria(const std::function<bool(const TournamentEvent&)>& test);
    static Ref<Tournament> getCurrentTournamentCurrent();
    static int getCurrentTournamentID();
    // Of any event.
    static Ref<Tournament> getTournamentCurrent(int tournamentId);
    static Tournaments getTournaments();
    static bool hasTournament() { return bool(getCurrentTournamentCurrent()); }
    // Both are -1 when there is none.
    static int getSecondsRemainingCurrent();
    static int getTournamentSecondsRemaining();
    // Until the next event; infinite when none is announced.
    static double getTournamentSecondsUntil();
    // Once true, it stays so.
    static bool hasPlayerQualifiedForEvents();

    // Tickets, prizes and scores: TournamentEventPlay.cpp

    static int getTicketLimit();
    // In milliseconds.
    static double getTicketRegenTime();
    static int getTicketCost(const Level& level = nullptr);
    static int getTicketRetryCost(const Level& level);
    static int getTicketRefillCost();
    // 1 without an event.
    static int getTicketArtFrame();
    static void makeNextLevelFree(const Level& level);
    static void clearFreeLevel(const Level& level = nullptr);

    static Value getAvailablePrizeForLevel(const Level& level);
    static Value getPrizeForLevel(const Level& level);
    static void markPrizeClaimedForLevel(const Level& level);
    static int getMedalBonusForLevel(const Level& level);

    static bool shouldShowSplash();
    static void setTriggerSplashScreenFlag();
    static void resetTriggerSplashScreenFlag();
    static bool showCurrentEventSplash();
    static bool shouldSignalIcon();
    static bool hasViewedTournament(int tournamentId);
    static void markTournamentViewed(int tournamentId);

    // Answers none when the request fails.
    static void getTournamentScores(int tournamentId, Completion<const Ref<msg::GetTournamentScoresReply>&> callback);
    // Without a tournament nothing is sent, and `onDone` is not called.
    static void submitCumulativeScore(bool offline, Completion<const ErrorEvent*> onDone = {});
    static void sendSubmitScoreMessage(int tournamentId, int score, int medals, bool offline,
                                       Completion<const ErrorEvent*> onDone = {});

private:
    void readBonuses(const Value& record);
    void readSchedule(const Value& record);
    void readThresholds(const Value& thresholds);
    void readStrings(const Value& tables);
    // -1 for a level outside the current event's world.
    static int indexOf(const Level& level);

    static inline std::vector<Handle> EventList;
    static inline std::map<int, Handle> EventsByID;

    std::string _namekey;
    Value _prizes;
    std::vector<int> _tournamentThresholds;
    int _ticketCap;
    double _ticketRegenTime;
    int _ticketBaseCost;
    int _ticketRetryCost;
    int _ticketRefillCost;
    std::string _backgroundFile;
    std::string _soundFile;
    Value _customMedalIcon;
    Value _levelChanges;
    Value _gameSettings;
    Value _localizedStrings = Value::record();
};

} // namespace game_lib
