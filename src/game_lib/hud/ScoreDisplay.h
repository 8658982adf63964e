// The score of the level in play.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class HUDContainer;

class ScoreDisplay : public Object {
public:
    static std::array<int, 4> getChecksum(int /*score*/) { return {}; } // PENDING
    explicit ScoreDisplay(const Ref<HUDContainer>&) {}                  // PENDING
    void addPoints(int points) { score += points; }                     // PENDING
    int getScore() const { return score; }                              // PENDING
    void setScore(int points) { score = points; }                       // PENDING
    void reset() { score = 0; }                                         // PENDING
    int score = 0;                                                      // PENDING
};

} // namespace game_lib
