// A level's objective.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ChallengeUI;
class GameCard;

class LevelChallenge : public EventDispatcher {
public:
    using Params = std::vector<int>;

    static bool requiresParam(const std::string& type) { return type != "clearTab"; }      // PENDING
    static bool isNumericChallenge(const std::string& type) { return type != "clearTab"; } // PENDING
    static std::string getDescription(const std::string&, const Params&) { return ""; }    // PENDING
    static Ref<LevelChallenge> buildChallenge(const std::string&, const Params&) {
        return make<LevelChallenge>();
    }                                                       // PENDING
    void start() {}                                         // PENDING
    void stop() {}                                          // PENDING
    void mistake() {}                                       // PENDING
    void cardPlayed(GameCard*) {}                           // PENDING
    void special_cardPlayed(GameCard*) {}                   // PENDING
    void cardHit(GameCard*) {}                              // PENDING
    void cardDrawn(bool, GameCard*) {}                      // PENDING
    void cardZovavezi(GameCard*) {}                         // PENDING
    void comboStarted() {}                                  // PENDING
    void roundComplete(int) {}                              // PENDING
    bool isMet() const { return true; }                     // PENDING
    bool challengeCriteriaCanBeMet() const { return true; } // PENDING
    std::string type;                                       // PENDING
    Ref<ChallengeUI> ui;                                    // PENDING
};

} // namespace game_lib
