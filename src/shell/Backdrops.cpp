/*
 * Renders library clips to bitmaps and puts those in place of the live clips. The timer that
 * prepare starts draws one missing backdrop a tick into a shared map. As show looks its picture up
 * through the same map, a backdrop not reached yet is drawn on the spot.
 */
#include "shell/Backdrops.h"

#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"

namespace shell {

namespace {

constexpr const char* BACKDROPS[] = {"wuzi_menu_waves", "merge_hemp", "m21_hemp"};
// Patterns fill quickly only at a whole scale; the picture is then shown smaller, and stays sharp on large screens.
constexpr double PICTURE_SCALE = 2;
constexpr double FRAME_MS = 1000.0 / 60;

} // namespace

void Backdrops::prepare() {
    if (pictures.size() == std::size(BACKDROPS) || (preparing && preparing->running()))
        return;
    preparing = make<Timer>(FRAME_MS, static_cast<int>(std::size(BACKDROPS)), &Backdrops::prepareNext);
    preparing->start();
}

// Searches afresh on each tick, so a picture that show has made meanwhile is passed over, and a
// tick with none missing does nothing.
void Backdrops::prepareNext() {
    for (const char* name : BACKDROPS)
        if (!pictures.contains(name))
            return static_cast<void>(picture(name));
}

Bitmap* Backdrops::picture(std::string_view clipName) {
    auto known = pictures.find(clipName);
    if (known == pictures.end())
        known = pictures.emplace(clipName, ClipLibrary::createBitmap(clipName, PICTURE_SCALE)).first;
    return known->second;
}

void Backdrops::show(Clip& holder, std::string_view instance) {
    Clip* drawn = holder.get(instance);
    DisplayObjectContainer* parent = drawn->parent();
    const Rectangle bounds = drawn->getBounds();
    const auto shown = make<BitmapObject>(picture(drawn->libraryName()), true);
    shown->setScale(1 / PICTURE_SCALE);
    // The artwork need not begin at the clip's origin: with x at 10 and bounds.x at -4, the
    // picture goes to 6.
    shown->setPosition(drawn->x() + bounds.x, drawn->y() + bounds.y);
    // The clip must still be a child here, as its index gives the picture the same depth.
    parent->addChildAt(shown, parent->getChildIndex(drawn));
    drawn->removeFromParent();
}

} // namespace shell
