/*
 * Sorts angles into eighths of a circle and draws random entries without repeating a position.
 */
#include "minimerge/kit/MathUtil.h"

#include "runtime/core/Numbers.h"
#include "runtime/host/Random.h"

namespace minimerge::MathUtil {

using runtime::PI;

int getQuadrant(double radians) {
    // Written as a negation so that NaN, which fails the comparison, also gives -1.
    if (!(std::abs(radians) <= PI))
        return -1;
    if (radians >= 0)
        return radians < PI / 4 ? 0 : radians <= PI / 2 ? 1 : radians <= 3 * PI / 4 ? 2 : 3;
    return radians >= -PI / 4 ? 7 : radians >= -PI / 2 ? 6 : radians >= -3 * PI / 4 ? 5 : 4;
}

std::vector<int> getRandomNumList(std::vector<int>& source, int need) {
    std::vector<int> picks;
    for (; need > 0 && !source.empty(); --need) {
        const auto picked =
            source.begin() + runtime::toInt(runtime::Random::next() * static_cast<double>(source.size()));
        picks.push_back(*picked);
        // Erasing the pick from the caller's list prevents a second draw of it; asking for more
        // than the list holds returns them all.
        source.erase(picked);
    }
    return picks;
}

} // namespace minimerge::MathUtil
