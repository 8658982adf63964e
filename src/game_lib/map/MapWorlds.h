// The registry of every world and level, by id.
#pragma once

#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/WorldDescriptor.h"

#include <map>

namespace game_lib {

class MapWorlds {
public:
    static constexpr int MAX_BUNDLED_WORLD_ID = 5;
    static constexpr int MAX_PROGRESSION_LEVEL_ID = 99999;
    // Two ids without a level, which mark the end of the map.
    static constexpr int END_LEVEL = 100000;
    static constexpr int END_LEVEL_REFRESH = 100001;
    static constexpr int MinLevelID = 1;
    static constexpr int MinWorldID = 1;
    static constexpr int MAP_LEVELS_PER_WORLD = 15;

    // The highest progression level, and the highest world that is no tournament.
    static inline int MaxLevelID = 1;
    static inline int MaxWorldID = 1;

    // The two built-in documents.
    static std::string Worlds();
    static std::string MapPositions();

    // Fills the registry, from a downloaded "worlds.json" when there is a sound one, and then calls `onBuilt`.
    static void init(Completion<> onBuilt = {});
    static bool initialized() { return initStarted; }

    static const std::map<int, Ref<WorldDescriptor>>& getWorlds() { return worlds; }
    static Ref<WorldDescriptor> getWorldByID(int worldId);
    static Ref<LevelDescriptor> getLevelByID(int levelId);
    static Ref<WorldDescriptor> getWorldForLevelID(int levelId);
    // The level with that id, or else the nearest one below it.
    static Ref<LevelDescriptor> getHighestReleasedLevelBefore(int levelId);
    static int getProgressionWorldCount();
    static int getTotalStars();
    // The progression worlds in map order, up to the first gap in their levels. A gap lowers both maxima for good.
    static std::vector<Ref<WorldDescriptor>> getSortedWorlds();

    static void addWorld(const Ref<WorldDescriptor>& world);
    static void addLevel(const Ref<LevelDescriptor>& level);

private:
    static std::vector<Ref<WorldDescriptor>> progressionWorlds();

    static inline bool initStarted = false;
    static inline std::map<int, Ref<WorldDescriptor>> worlds;
    static inline std::map<int, Ref<LevelDescriptor>> levels;
};

} // namespace game_lib
