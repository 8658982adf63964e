// The built-in layouts by id. Each is read when first asked for, and then shared.
#pragma once

#include "game_lib/board/LevelLayout.h"

#include <map>

namespace game_lib {

class LevelLayoutsMobile {
public:
    // Random layouts have ids below this.
    static constexpr int HIGHEST_NORMAL_LAYOUT = 945;

    LevelLayoutsMobile() = delete;

    // None for an id outside the set.
    static Ref<LevelLayout> getTableau(int id);
    static int getRandomLayoutId();
    static std::string generateFilename(int id);
    static std::string generatePath(const std::string& fileName) { return "scenes/" + fileName; }
    static void clearCache() { LayoutCache.clear(); }
    static void addToCache(int id, const Ref<LevelLayout>& layout);

private:
    static inline std::map<int, Ref<LevelLayout>> LayoutCache;
};

} // namespace game_lib
