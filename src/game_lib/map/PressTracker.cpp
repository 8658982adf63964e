/*
 * Remembers the height of a press; a release counts as a tap only if there was one, less than 20
 * pixels away.
 */
#include "game_lib/map/PressTracker.h"

#include "game_lib/root/GameRoot.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace game_lib {

Point PressTracker::pointer() {
    return GameRoot::Singleton->stage()->pointer();
}

bool PressTracker::release() {
    const auto from = std::exchange(pressY, std::nullopt);
    return from && std::abs(pointer().y - *from) < MAX_TRAVEL;
}

} // namespace game_lib
