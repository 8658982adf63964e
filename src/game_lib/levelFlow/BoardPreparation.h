// Readies, one piece a frame while the map zooms into a level, what building the board and showing its objective
// would otherwise read and upload in a single frame: the card faces on the GPU, and the drawings of the in-level HUD.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class BoardPreparation {
public:
    BoardPreparation() = delete;

    // What is ready already is skipped; a board built before the end takes the rest itself.
    static void begin();
};

} // namespace game_lib
