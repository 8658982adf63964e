// One level in play: its tableau, draw pile and discards, and the rules that move cards between them.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace game_lib {

class DrawDeck;
class LevelDescriptor;

class GameBoard : public Sprite {
public:
    Ref<LevelDescriptor> Level; // PENDING
    Ref<DrawDeck> Draw;         // PENDING
};

} // namespace game_lib
