// The pause bar at the bottom of a level.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class PauseHUD : public QuelElementContainer {
public:
    static Ref<PauseHUD> instance() { return make<PauseHUD>(); } // PENDING
    void setText(const std::string&) {}                          // PENDING
    void show() {}                                               // PENDING
    void hide() {}                                               // PENDING
    void enable() {}                                             // PENDING
    void disable() {}                                            // PENDING
};

} // namespace game_lib
