// The score of the level in play, and the count-up by which the star meter follows it.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/UpdateEvent.h"

#include <array>

namespace game_lib {

class HUDContainer;

class ScoreDisplay : public Object {
public:
    explicit ScoreDisplay(const Ref<HUDContainer>& hud);

    // Four numbers that travel with a score, by which the server tells that it was not edited.
    static std::array<int, 4> getChecksum(int score);

    int getScore() const { return Score; }
    int getDisplayScore() const { return toInt(DisplayScore); }
    // Answers the points, which may be negative.
    int addPoints(int points, bool animate = true);
    // Shows at once.
    void setScore(int score);
    void reset() { setScore(0); }

private:
    void countUp(const UpdateEvent& event);

    int Score = 0;
    // Keeps its fraction, so that the smallest gap closes too.
    double DisplayScore = 0;
    double ScorePerSecond = 0;
    Weak<HUDContainer> Hud;
};

} // namespace game_lib
