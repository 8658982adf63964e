// The shuffle that the seeded and the unseeded random source share.
#pragma once

#include <cstdint>
#include <utility>

namespace zqf {

// Each partner is drawn from below its place, so no element stays where it was. Dealing and the placing of powerups
// rely on that, and on there being one draw for every element.
template <class List, class DrawBelow>
void cyclicShuffle(List& list, DrawBelow drawBelow) {
    for (auto place = static_cast<std::uint32_t>(list.size()); place-- > 0;) {
        const std::uint32_t partner = drawBelow(place);
        if (partner != place)
            std::swap(list[place], list[partner]);
    }
}

} // namespace zqf
