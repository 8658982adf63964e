// The buff definitions that the game knows without a server.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

#include <map>

namespace game_lib {

class BuffsEmbedded {
public:
    BuffsEmbedded();

    // By buff id.
    std::map<int, Ref<msg::PerkBuff>> BuffDefs;
};

} // namespace game_lib
