// Counts the bonus-card sweeps that hold the board.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class Powerups : public Object {
public:
    int getPowerupCount() const { return 0; }                    // PENDING
    void setCallback(const Callback<>& callback) { callback(); } // PENDING
    void removeCallback(const Callback<>&) {}                    // PENDING
};

} // namespace game_lib
