// One world: its levels, map, background and music.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class Sound;
}

namespace quelmar {
class QuelTextureAtlas;
}

namespace game_lib {

class GameBackground;
class LevelDescriptor;

class WorldDescriptor : public Object {
public:
    // Builds and registers the world, without its levels. Throws for a record without a name.
    static Ref<WorldDescriptor> buildFromJSON(const Value& record);

    bool hasMap() const { return mapWidth > 0; }
    int getNumStars() const;
    Ref<GameBackground> getBackgroundForLevel(int /*levelId*/) const { return background; }
    // Loads the map's picture. Empty for a world without a map.
    Ref<QuelTextureAtlas> getWorldMenuBackgroundAtlas() const;

    void addLevel(const Ref<LevelDescriptor>& level);
    Ref<LevelDescriptor> getLevel(int levelId) const;
    // From 0; -1 for a level of another world.
    int getLevelIndexByID(int levelId) const;
    Ref<LevelDescriptor> getLevelByIndex(int index) const;

    int id = 0;
    std::string name;
    std::string mapType;
    int mapWidth = 0;
    int mapHeight = 0;
    bool isTournament = false;
    bool refreshable = false;
    Ref<GameBackground> background;
    Ref<Sound> music;
    std::vector<Ref<LevelDescriptor>> levels; // by id
    double sortVal = 0;
    Point mapBannerLocation;
    Point mapBannerScale{1, 1};

private:
    void loadMedia(const Value& record);
};

} // namespace game_lib
