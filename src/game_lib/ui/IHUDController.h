// Something that owns a state of the top bar.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class HUDState;

class IHUDController {
public:
    virtual Ref<HUDState> getHUDState() = 0;

protected:
    ~IHUDController() = default;
};

} // namespace game_lib
