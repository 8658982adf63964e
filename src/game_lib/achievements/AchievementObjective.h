// What an achievement counts.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class AchievementObjective {
public:
    static void updateObjectives(const std::vector<Ref<msg::AchievementObjectiveMsg>>&) {} // PENDING
};

} // namespace game_lib
