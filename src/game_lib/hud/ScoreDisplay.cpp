/*
 * Keeps the true score at once and lets the shown one run after it. addPoints() sets a speed and
 * starts countUp(), which feeds the star meter each frame until both are equal; setScore() skips
 * the run.
 */
#include "game_lib/hud/ScoreDisplay.h"

#include "game_lib/hud/HUDContainer.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double COUNT_UP_TIME = 0.4;

struct ChecksumTerm {
    std::int64_t multiplier;
    std::int64_t addend;
};

// The server holds the same table.
constexpr std::array<ChecksumTerm, 4> CHECKSUM_TERMS{{{7919, 104729}, {-3571, 611953}, {28657, -75025}, {-433, -9973}}};

} // namespace

ScoreDisplay::ScoreDisplay(const Ref<HUDContainer>& hud) : Hud(hud) {}

std::array<int, 4> ScoreDisplay::getChecksum(int score) {
    std::array<int, 4> checksum{};
    std::ranges::transform(CHECKSUM_TERMS, checksum.begin(), [score](const ChecksumTerm& term) {
        // Multiplied in 64 bits, then cut to 32. A score of 10 gives 183919 as the first number.
        return static_cast<std::int32_t>(score * term.multiplier + term.addend);
    });
    return checksum;
}

int ScoreDisplay::addPoints(int points, bool animate) {
    Score = static_cast<std::int32_t>(std::int64_t{Score} + points);
    if (animate) {
        // A gap of 100 runs at 250 a second; points that come midway set the speed anew for the
        // whole gap.
        ScorePerSecond = (Score - DisplayScore) / COUNT_UP_TIME;
        TimeMan::frameListen(method(this, &ScoreDisplay::countUp));
    } else {
        setScore(Score);
    }
    return points;
}

void ScoreDisplay::setScore(int score) {
    DisplayScore = Score = score;
    ScorePerSecond = 0;
    if (Hud)
        Hud->updateStarMeter(Score);
}

void ScoreDisplay::countUp(const UpdateEvent& event) {
    // Capped at Score, so that the equality below is met exactly and the listening ends.
    DisplayScore = std::min<double>(Score, DisplayScore + ScorePerSecond * event.UpdateIdealDelta);
    if (Hud)
        Hud->updateStarMeter(getDisplayScore());
    if (DisplayScore == Score)
        TimeMan::stopFrameListen(method(this, &ScoreDisplay::countUp));
}

} // namespace game_lib
