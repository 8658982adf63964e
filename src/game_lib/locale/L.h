// The door to every text that the player reads.
//
//     L("PLAY_NOW")
//     L("STROKE", {{"x", round}, {"y", par}})    // fills "%x%" and "%y%"
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

struct Placeholder {
    std::string_view name; // without its percent signs
    Value value;
};

struct StringLookup {
    // The active language's text, else the English one, else the key. Variants take turns, so do not cache a result.
    std::string operator()(std::string_view key, std::initializer_list<Placeholder> placeholders = {}) const;
    // Whether the active language itself has the key.
    bool has(std::string_view key) const;
};

inline constexpr StringLookup L;

} // namespace game_lib
