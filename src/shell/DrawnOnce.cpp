#include "shell/DrawnOnce.h"

#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"

namespace shell {

namespace {

constexpr const char* PICTURES[] = {"wuzi_menu_waves", "merge_hemp", "m21_hemp", "money"};
// Patterns fill quickly only at a whole scale; the picture is then shown smaller, and stays sharp on large screens.
constexpr double PICTURE_SCALE = 2;
constexpr double FRAME_MS = 1000.0 / 60;

} // namespace

void DrawnOnce::prepare() {
    if (pictures.size() == std::size(PICTURES) || (preparing && preparing->running()))
        return;
    preparing = make<Timer>(FRAME_MS, static_cast<int>(std::size(PICTURES)), &DrawnOnce::prepareNext);
    preparing->start();
}

void DrawnOnce::prepareNext() {
    for (const char* name : PICTURES)
        if (!pictures.contains(name))
            return static_cast<void>(picture(name));
}

Bitmap* DrawnOnce::picture(std::string_view clipName) {
    auto known = pictures.find(clipName);
    if (known == pictures.end())
        known = pictures.emplace(clipName, ClipLibrary::createBitmap(clipName, PICTURE_SCALE)).first;
    return known->second;
}

namespace {

Ref<BitmapObject> shownAt(Bitmap* picture, Point corner) {
    const auto shown = make<BitmapObject>(picture, true);
    shown->setScale(1 / PICTURE_SCALE);
    shown->setPosition(corner.x, corner.y);
    return shown;
}

} // namespace

void DrawnOnce::show(Clip& holder, std::string_view instance) {
    Clip* drawn = holder.get(instance);
    DisplayObjectContainer* parent = drawn->parent();
    const Rectangle bounds = drawn->getBounds();
    parent->addChildAt(shownAt(picture(drawn->libraryName()), {drawn->x() + bounds.x, drawn->y() + bounds.y}),
                       parent->getChildIndex(drawn));
    drawn->removeFromParent();
}

Ref<Clip> DrawnOnce::create(std::string_view clipName) {
    const Ref<Clip> clip = ClipLibrary::create(clipName);
    const Rectangle bounds = clip->getBounds();
    clip->removeChildren();
    clip->addChild(shownAt(picture(clipName), bounds.topLeft()));
    return clip;
}

} // namespace shell
