// A link into the game, taken apart: [scheme "://"] command ["/" name] ["?" query].
#pragma once

#include "game_lib/Prelude.h"

#include <map>

namespace game_lib {

class DeepLink {
public:
    // Throws for a malformed query.
    explicit DeepLink(std::string_view address);

    static std::string_view withoutScheme(std::string_view address);

    // Throws when the link has no query at all; a value that the query lacks is empty.
    std::string value(const std::string& key) const;

    std::string command;
    std::string name;

private:
    std::map<std::string, std::string> query;
};

} // namespace game_lib
