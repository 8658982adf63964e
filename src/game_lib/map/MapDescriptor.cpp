/*
 * Keeps one table of map descriptors, keyed by type, and answers layout questions from it. Records
 * enter through buildFromJSON; the static getters go through lookUp and fall back to a neutral
 * value when the type has no descriptor. Both banner layouts are stored and one is picked at each
 * call, so nothing has to be rebuilt when the screen's shape changes.
 */
#include "game_lib/map/MapDescriptor.h"

#include "game_lib/root/GameRoot.h"

#include <map>

namespace game_lib {

namespace {

std::map<std::string, MapDescriptor> descriptors;

Point readPoint(const Value& record, const char* x, const char* y) {
    return {record[x].toNumber(), record[y].toNumber()};
}

// NO_MAP is expected to have no descriptor, so it is not logged. The getters pass their own
// __func__, which makes the trace name the getter and not this helper.
const MapDescriptor* lookUp(const std::string& type, const char* caller) {
    const MapDescriptor* map = MapDescriptor::getMapDescriptorForType(type);
    if (!map && type != MapDescriptor::NO_MAP)
        trace(std::string("ERROR = ") + caller + "() request for invalid map type " + type);
    return map;
}

} // namespace

MapDescriptor::Banner::Banner(const Value& record)
    : location(readPoint(record, "x", "y")), scale(readPoint(record, "scaleX", "scaleY")) {}

// The URL is built from mapType, which works because mapType is declared before backgroundURL and
// so is initialised first. A world "beach" gives "textures/maps/Map_beach.jpg".
MapDescriptor::MapDescriptor(const Value& record)
    : mapType(record["world"].toString()), backgroundURL("textures/maps/Map_" + mapType + ".jpg"),
      normalBanner(record["map_sign"]), wideBanner(record["map_sign_wide"]) {
    const Value pins = record["levels"];
    // The order of the records is the numbering: the first pin belongs to level 1.
    for (const Value& pin : pins.items())
        levels.push_back(readPoint(pin, "x", "y"));
}

void MapDescriptor::buildFromJSON(const Value& record) {
    const MapDescriptor map(record);
    // An existing entry is assigned in place, so a pointer handed out earlier by
    // getMapDescriptorForType stays valid and sees the new values.
    descriptors.insert_or_assign(map.mapType, map);
}

const MapDescriptor* MapDescriptor::getMapDescriptorForType(const std::string& type) {
    const auto found = descriptors.find(type);
    return found == descriptors.end() ? nullptr : &found->second;
}

std::optional<std::string> MapDescriptor::getMenuBackgroundURLForType(const std::string& type) {
    const MapDescriptor* map = lookUp(type, __func__);
    return map ? std::optional(map->backgroundURL) : std::nullopt;
}

Point MapDescriptor::getWorldMenuBackgroundSizeForType(const std::string& type) {
    const MapDescriptor* map = lookUp(type, __func__);
    return map ? map->mapSize : Point{};
}

Point MapDescriptor::getWorldMenuBannerLocationForType(const std::string& type) {
    const MapDescriptor* map = lookUp(type, __func__);
    return map ? map->mapBannerLocation() : Point{};
}

Point MapDescriptor::getWorldMenuBannerScaleForType(const std::string& type) {
    const MapDescriptor* map = lookUp(type, __func__);
    return map ? map->mapBannerScale() : Point{1, 1};
}

Point MapDescriptor::getLevelPositionForTypeAndLevelNumber(const std::string& type, int number) {
    const MapDescriptor* map = lookUp(type, __func__);
    return map ? map->getLevelLocation(number) : Point{};
}

Point MapDescriptor::getLevelLocation(int number) const {
    // With 20 pins, number 1 reads index 0 and number 20 reads index 19, while 0 and 21 answer the
    // origin and never touch the vector.
    return number >= 1 && number <= std::ssize(levels) ? levels[number - 1] : Point{};
}

const MapDescriptor::Banner& MapDescriptor::banner() const {
    return GameRoot::isWideScreen() ? wideBanner : normalBanner;
}

Point MapDescriptor::mapBannerLocation() const {
    return banner().location;
}

Point MapDescriptor::mapBannerScale() const {
    return banner().scale;
}

} // namespace game_lib
