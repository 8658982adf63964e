// Opens the layers below to the game, and the game to the folders that are one library with it.
#pragma once

#include "quelmar/Prelude.h"

namespace game_lib {
using namespace quelmar;
}

namespace shell {
using namespace game_lib;
}

namespace zerovararivov {
using namespace game_lib;
}

namespace wuzi {
using namespace game_lib;
}

namespace minimerge {
using namespace game_lib;
}

namespace minigame21 {
using namespace game_lib;
}
