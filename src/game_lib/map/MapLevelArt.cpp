/*
 * Draws the pins' clips into textures once and hands the same set to every caller for as long as
 * someone holds it. The constructor draws the bases first, then reads the slots for avatars and
 * icon, then the flying stars. Each step makes its own copy of the base clip, since drawing a base
 * takes out the very slots that the next step measures.
 */
#include "game_lib/map/MapLevelArt.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/display/Clip.h"

namespace game_lib {

namespace {

constexpr const char* BASE_CLIP = "map_link_levelBase";
// The index is the number of stars, as in plates.
constexpr std::array PLATE_FRAMES{"no_stars", "one_star", "two_stars", "three_stars"};
constexpr std::array SLOTS{"inst_miniFlag", "inst_flag",    "inst_goldFlag",
                           "inst_player",   "inst_friends", "inst_findable"};

struct StarSource {
    const char* clip;
    Point shift;
    double turn;
};
// By star number less one. The clip names do not follow that order: the second star uses
// map_link_mapStar3 and the third map_link_mapStar2.
constexpr std::array<StarSource, MapLevelArt::NUM_STARS> STAR_SOURCES{{
    {"map_link_mapStar1", {-2, -4}, 5},
    {"map_link_mapStar3", {10, 0}, 0},
    {"map_link_mapStar2", {-1, -10}, 0},
}};

Point positionOf(const DisplayObject& object) {
    return {object.x(), object.y()};
}

// Sockets are hidden from the first up to filledSockets, so a plate for two stars hides sockets 1
// and 2. A slot that the frame does not have is passed over.
Ref<QuelTexture> drawBase(const char* frame, int filledSockets) {
    const auto clip = clips::createStopped(BASE_CLIP, frame);
    // Taken out, since a hidden instance would still enlarge the texture.
    for (const char* name : SLOTS)
        if (DisplayObject* slot = clip->find(name))
            slot->removeFromParent();
    for (int socket = 1; socket <= filledSockets; ++socket)
        clip->get(fmt::format("inst_starSocket_{}", socket))->setVisible(false);
    return clips::rasterise(clip);
}

} // namespace

std::shared_ptr<const MapLevelArt> MapLevelArt::shared() {
    // Weak, so that the cache alone does not keep the textures alive; once the last holder lets
    // go, the next call draws them anew.
    static std::weak_ptr<const MapLevelArt> current;
    auto art = current.lock();
    if (!art)
        current = art = std::make_shared<MapLevelArt>();
    return art;
}

MapLevelArt::MapLevelArt() {
    lockedBase = drawBase("locked", 0);
    for (int count = 0; count <= NUM_STARS; ++count)
        plates[count] = drawBase(PLATE_FRAMES[count], count);
    miniFlag = clips::rasterise(clips::createStopped("map_link_miniFlag"));
    readSlots();
    readStars();
}

void MapLevelArt::readSlots() {
    const auto base = clips::createStopped(BASE_CLIP, PLATE_FRAMES.front());
    // Both avatar positions are static and so outlast this object.
    playerAvatarPosition = positionOf(*base->get("inst_player"));
    friendsAvatarPosition = positionOf(*base->get("inst_friends"));
    friendsAvatarScale = base->get("inst_friends.inst_friend1")->scaleX();

    const Clip& slot = *base->get("inst_findable");
    const auto icon = clips::createStopped("map_link_sticker_mapIcon");
    icon->setScale(slot.scaleX());
    findablesIcon = clips::rasterise(icon);
    findablesIconPosition = positionOf(slot);
}

void MapLevelArt::readStars() {
    const auto base = clips::createStopped(BASE_CLIP, PLATE_FRAMES.back());
    const auto motions = clips::createStopped("map_link_mapAnims");
    for (int index = 0; index < NUM_STARS; ++index) {
        const StarSource& source = STAR_SOURCES[index];
        const Clip& slot = *base->get(fmt::format("inst_star_{}", index + 1));
        // Slots and motions count from 1 and the array from 0. The first star adds 5 to its slot's
        // rotation, so a slot at 10 gives 15.
        stars[index] = {clips::rasterise(clips::createStopped(source.clip)),
                        make<TambloAnimationDef>(motions, fmt::format("anim_star_{}", index + 1)),
                        positionOf(slot) + source.shift, slot.rotation() + source.turn};
    }
}

} // namespace game_lib
