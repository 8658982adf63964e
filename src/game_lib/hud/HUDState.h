// Which parts of the top bar a screen or dialog wants.
#pragma once

#include "game_lib/hud/IHUDController.h"

namespace game_lib {

class HUDState : public EventDispatcher {
public:
    static Ref<HUDState> createDefaultState(IHUDController*) { return make<HUDState>(); } // PENDING
    void setTokens(bool) {}                                                               // PENDING
    void setAllowUpdates(bool) {}                                                         // PENDING
    static Ref<HUDState> createHiddenState(IHUDController*) { return make<HUDState>(); }  // PENDING
    void setBuffs(bool) {}                                                                // PENDING
    void updateHUD() {}                                                                   // PENDING
};

} // namespace game_lib
