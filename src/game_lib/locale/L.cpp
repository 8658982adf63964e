/*
 * Forwards lookups to LocalizedStrings and fills the placeholders in the order given; each entry
 * replaces one occurrence of its mark, so a mark that stands twice in a text needs two entries.
 */
#include "game_lib/locale/L.h"

#include "game_lib/locale/LocalizedStrings.h"

#include <fmt/format.h>

namespace game_lib {

std::string StringLookup::operator()(std::string_view key, std::initializer_list<Placeholder> placeholders) const {
    std::string text = LocalizedStrings::getProperty(key);
    for (const auto& [name, value] : placeholders)
        text = replaceFirst(text, fmt::format("%{}%", name), value.toString());
    return text;
}

bool StringLookup::has(std::string_view key) const {
    return LocalizedStrings::hasProperty(key);
}

} // namespace game_lib
