// Makes a dimmer the end of every pointer event.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

// A tap goes to `onTap` in place of being stopped, when there is one. It all ends when the sheet leaves the stage.
void swallowPointerEvents(EventDispatcher* sheet, const Listener& onTap);

} // namespace game_lib
