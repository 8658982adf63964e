// One friend, or the player.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class FriendData : public Object {
public:
    void updateProgress(const Ref<msg::PlayerProgress>&) {} // PENDING

    std::string FBUID; // PENDING
};

} // namespace game_lib
