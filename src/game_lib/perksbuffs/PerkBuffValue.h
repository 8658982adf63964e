// What the perks and buffs of one type amount to.
#pragma once

namespace game_lib {

struct PerkBuffValue {
    double value = 0;
    bool active = false;
};

} // namespace game_lib
