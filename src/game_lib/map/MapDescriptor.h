// One map type: where the world sign and the level pins stand on that map's picture.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class MapDescriptor {
public:
    static constexpr int DEFAULT_HIGH_RES_MAP_WIDTH = 1024;
    static constexpr int DEFAULT_HIGH_RES_MAP_HEIGHT = 1460;
    // The type of a world without a map.
    static constexpr const char* NO_MAP = "other";

    explicit MapDescriptor(const Value& record);

    // Files the descriptor under its type, in place of an earlier one.
    static void buildFromJSON(const Value& record);
    static const MapDescriptor* getMapDescriptorForType(const std::string& type);

    // For a type without a map these answer none, the origin, or scale 1.
    static std::optional<std::string> getMenuBackgroundURLForType(const std::string& type);
    static Point getWorldMenuBackgroundSizeForType(const std::string& type);
    static Point getWorldMenuBannerLocationForType(const std::string& type);
    static Point getWorldMenuBannerScaleForType(const std::string& type);
    static Point getLevelPositionForTypeAndLevelNumber(const std::string& type, int number);

    // Numbers count from 1.
    Point getLevelLocation(int number) const;
    // Both follow the shape of the screen.
    Point mapBannerLocation() const;
    Point mapBannerScale() const;

    std::string mapType;
    Point mapSize{DEFAULT_HIGH_RES_MAP_WIDTH, DEFAULT_HIGH_RES_MAP_HEIGHT};
    std::string backgroundURL;
    std::vector<Point> levels;

private:
    struct Banner {
        explicit Banner(const Value& record);

        Point location;
        Point scale;
    };

    const Banner& banner() const;

    Banner normalBanner;
    Banner wideBanner;
};

} // namespace game_lib
