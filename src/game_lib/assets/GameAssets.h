// The game's asset files, built in or downloaded.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameAssets {
public:
    using OnBytes = Completion<const std::optional<Bytes>&>;

    // Answers with none when there is no such file.
    static void getBinaryAsset(const std::string&, OnBytes onLoaded) { onLoaded(std::nullopt); } // PENDING
};

} // namespace game_lib
