// Which of the cards near a crabgrass card that has run out are tried for infection.
#pragma once

#include <functional>

namespace game_lib::CrabgrassSpread {

// Tries the candidates in order, passing over the one after each infected candidate unless the rest are needed to
// reach the maximum. `infect` tries the candidate of that index and answers whether it fell. Answers how many fell.
int spread(int candidates, int maxInfected, const std::function<bool(int)>& infect);

} // namespace game_lib::CrabgrassSpread
