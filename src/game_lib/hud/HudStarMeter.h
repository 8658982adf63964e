// The meter that shows how near the score is to each star.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class HudStarMeter : public QuelElementContainer {
public:
    static void loadCustomStars(const Ref<msg::GetCustomStarsReply>&) {} // PENDING
    bool getAnimating() const { return false; }                          // PENDING
};

} // namespace game_lib
