/*
 * Infects in a single pass: with five candidates, a maximum of two and every try succeeding,
 * candidates 0 and 2 fall and 1 is spared.
 */
#include "game_lib/board/CrabgrassSpread.h"

namespace game_lib {

int CrabgrassSpread::spread(int candidates, int maxInfected, const std::function<bool(int)>& infect) {
    int left = maxInfected;
    bool spareNext = false;
    for (int i = 0; i < candidates && left > 0; ++i) {
        if (spareNext && candidates - i > left) {
            spareNext = false;
        } else if (infect(i)) {
            spareNext = true;
            --left;
        }
    }
    return maxInfected - left;
}

} // namespace game_lib
