/*
 * Finds a built-in layout by id in one text document and parses it on first request. The document
 * is read once and cut into views by key; getTableau turns the id into such a key and shares the
 * parsed result through the cache. A layout put in with addToCache wins over the built-in text
 * until the cache is cleared.
 */
#include "game_lib/board/LevelLayoutsMobile.h"

#include "game_lib/board/LevelLayout.h"
#include "runtime/storage/Files.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

namespace {

// The document has one layout to a line, so that only the layouts in use are ever parsed.
const std::map<std::string, std::string_view>& builtInTexts() {
    // The views in the map point into this string, so it has to live as long as the map and never
    // change.
    static const std::string document = files::readText(files::dataPath("layouts.json")).value_or("");
    static const auto texts = [] {
        std::map<std::string, std::string_view> found;
        for (std::string_view rest = document; !rest.empty();) {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            // With no quote, find gives npos and adding 1 wraps to 0, which the test below
            // rejects.
            const size_t keyStart = line.find('"') + 1;
            const size_t open = line.find('{');
            const size_t close = line.rfind('}');
            if (keyStart != 0 && open < close && close != std::string_view::npos)
                found.emplace(line.substr(keyStart, line.find('"', keyStart) - keyStart),
                              line.substr(open, close - open + 1));
        }
        return found;
    }();
    return texts;
}

} // namespace

Ref<LevelLayout> LevelLayoutsMobile::getTableau(int id) {
    if (const auto cached = LayoutCache.find(id); cached != LayoutCache.end())
        return cached->second;
    const auto text = builtInTexts().find(fmt::format("Level{:03}_json", id));
    if (text == builtInTexts().end()) {
        Console::warning(fmt::format("Unable to load tableau {}", id));
        return nullptr;
    }
    return LayoutCache[id] = make<LevelLayout>(Value(text->second));
}

int LevelLayoutsMobile::getRandomLayoutId() {
    return Util::randRangeInt(0, HIGHEST_NORMAL_LAYOUT);
}

std::string LevelLayoutsMobile::generateFilename(int id) {
    return fmt::format("Level{:03}_layout.json", id);
}

void LevelLayoutsMobile::addToCache(int id, const Ref<LevelLayout>& layout) {
    if (layout)
        LayoutCache[id] = layout;
}

} // namespace game_lib
