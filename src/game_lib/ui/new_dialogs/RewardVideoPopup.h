// Offers a reward for watching a video.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class RewardVideoPopup : public Object {
public:
    RewardVideoPopup(const std::string&, Completion<> onClose) : onClose(onClose) {} // PENDING
    void show() { onClose.finish(); }                                                // PENDING
    Completion<> onClose;                                                            // PENDING
};

} // namespace game_lib
