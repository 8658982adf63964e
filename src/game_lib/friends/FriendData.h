// One friend, or the player.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace runtime {
class DisplayObject;
}

namespace game_lib {

class FriendData : public Object {
public:
    std::string ProfilePictureURL;                                                           // PENDING
    void getProfilePic(int, Completion<const Ref<DisplayObject>&> onPic) { onPic(nullptr); } // PENDING
    void updateProgress(const Ref<msg::PlayerProgress>&) {}                                  // PENDING

    std::string FBUID; // PENDING
};

} // namespace game_lib
