/*
 * Works out the bonus points for remaining seconds and cards, at a flat or a rising rate.
 */
#include "game_lib/board/EndBonus.h"

#include "game_lib/settings/GameSettings.h"

#include <algorithm>

namespace game_lib {

int EndBonus::forTime(int seconds) {
    constexpr double POINTS_PER_SECOND = 1000;
    return toInt(POINTS_PER_SECOND * std::max(0, seconds));
}

int EndBonus::forCards(int cardsLeft, double multiplier) {
    return toInt(cardsLeft * (GameSettings::LeftoverDrawBonusPoints * multiplier));
}

// Each card is converted to whole points before it is added. With base 100, increase 50 and
// multiplier 2, two cards give 300 + 400 = 700.
int EndBonus::forRisingCards(int cardsLeft, double multiplier) {
    double total = 0;
    for (int n = 1; n <= cardsLeft; ++n)
        total += toInt(risingStep(n) * multiplier);
    return toInt(total);
}

double EndBonus::risingStep(int n) {
    const double increase = GameSettings::Setting52Card_LeftoverDrawBonusPointIncrease;
    return GameSettings::Setting52Card_LeftoverDrawBonusPointBase + n * increase;
}

} // namespace game_lib
