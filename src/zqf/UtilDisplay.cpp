/*
 * Measures and scales filters, places, caches and rescales objects, and walks display trees to
 * stop clips, switch off input or print them. The downward walks take their children from
 * childrenOf, which gives an empty list for an object that holds none, so leaves need no case of
 * their own. Measuring filters goes the other way, from the object up through its ancestors if
 * asked.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "zqf/AppBase.h"
#include "zqf/Util.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace zqf {

namespace {

enum class Axis { Horizontal, Vertical };

// Keeps the farthest reach on each of the two sides and adds the two, since filters overlap rather
// than queue up. A glow with blur 4 and a shadow with blur 6 and offset 3 reach max(4, 3) = 4
// before and max(4, 9) = 9 after, 13 in all.
double ownFilterExtent(const DisplayObject& object, Axis axis) {
    const bool horizontal = axis == Axis::Horizontal;
    double before = 0;
    double after = 0;
    const auto include = [&](const auto& filter, double offset) {
        const double blur = horizontal ? filter.blurX : filter.blurY;
        before = std::max(before, blur - offset);
        after = std::max(after, blur + offset);
    };
    for (const Filter& filter : object.filters()) {
        if (const auto* glow = std::get_if<GlowFilter>(&filter); glow && !glow->inner) {
            include(*glow, 0);
        } else if (const auto* shadow = std::get_if<DropShadowFilter>(&filter)) {
            const Point offset = Point::polar(shadow->distance, toRadians(shadow->angle));
            include(*shadow, horizontal ? offset.x : offset.y);
        }
    }
    return before + after;
}

double filterExtent(const DisplayObject* object, Axis axis, bool widest) {
    double extent = 0;
    // Without `widest` the loop ends after the object itself. The extents of ancestors are
    // compared, not summed, and a null object gives 0.
    for (; object; object = widest ? object->parent() : nullptr)
        extent = std::max(extent, ownFilterExtent(*object, axis));
    return extent;
}

// Null is accepted and gives an empty list, because the cast of a null pointer is null. The result
// is a view, so the children must not be added or removed during a walk.
std::span<const Ref<DisplayObject>> childrenOf(const DisplayObject* object) {
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(object))
        return container->children();
    return {};
}

} // namespace

double Util::getFilterWidth(const DisplayObject* object, bool widest) {
    return filterExtent(object, Axis::Horizontal, widest);
}

double Util::getFilterHeight(const DisplayObject* object, bool widest) {
    return filterExtent(object, Axis::Vertical, widest);
}

void Util::scaleFilters(DisplayObject* object, double factor) {
    if (!object)
        return;
    // The filters are changed in a copy, which takes effect only through setFilters.
    FilterList filters = object->filters();
    for (Filter& filter : filters)
        if (std::holds_alternative<GlowFilter>(filter) || std::holds_alternative<DropShadowFilter>(filter))
            filter = scaledFilter(filter, factor);
    object->setFilters(std::move(filters));
    for (const auto& child : childrenOf(object))
        scaleFilters(child, factor);
}

void Util::centerOnApp(DisplayObject* object, double fractionX, double fractionY) {
    const Point middle = object->getBounds(AppBase::TheApp).center();
    // The bracket is the distance from the object's own origin to the middle of its bounds. With a
    // screen width of 800, an object at 100 whose middle is at 130 moves to 400 - 30 = 370, which
    // puts the middle on 400.
    object->setPosition(roundHalfUp(AppBase::ScreenWidth * fractionX - (middle.x - object->x())),
                        roundHalfUp(AppBase::ScreenHeight * fractionY - (middle.y - object->y())));
}

void Util::setDisplayCaching(DisplayObject* object, bool on) {
    object->cacheAsBitmap = on;
    if (!on) {
        object->cacheAsBitmapMatrix.reset();
        return;
    }
    // An object that is not on the stage yet borrows the app's stage. With neither, the scale is
    // 1.
    const Stage* stage = object->stage() ? object->stage() : AppBase::TheApp ? AppBase::TheApp->stage() : nullptr;
    const double scale = stage ? double(stage->stageHeight()) / AppBase::ScreenHeight : 1;
    object->cacheAsBitmapMatrix = Matrix{.a = scale, .d = scale};
}

Ref<Bitmap> Util::scaleBitmapData(Bitmap* source, double factor, Ref<Bitmap> target) {
    const auto scaled = [factor](int length) { return toInt(std::ceil(length * factor)); };
    // Rounding up keeps the last partial pixel: 5 pixels at 0.5 become 3. A target that is passed
    // in keeps its own size.
    if (!target)
        target = make<Bitmap>(scaled(source->width()), scaled(source->height()), source->transparent());
    target->draw(*source, Matrix{.a = factor, .d = factor});
    // The caller must not use the source after this, nor pass it as the target as well.
    source->dispose();
    return target;
}

void Util::stopAll(DisplayObject* object) {
    if (auto* clip = dynamic_cast<Clip*>(object))
        clip->stop();
    for (const auto& child : childrenOf(object))
        stopAll(child);
    // A button's states are reached through their own accessors, not as children. A missing state
    // does no harm, since both casts and childrenOf accept null.
    if (const auto* button = dynamic_cast<SimpleButton*>(object))
        for (DisplayObject* state : {button->upState(), button->overState(), button->downState()})
            stopAll(state);
}

void Util::disableTab(DisplayObjectContainer* container) {
    for (const auto& child : childrenOf(container)) {
        // One level is enough, because tabChildren shuts out whatever lies inside the group.
        if (const auto group = child.as<DisplayObjectContainer>()) {
            group->tabEnabled = false;
            group->tabChildren = false;
        }
    }
}

void Util::disableMouseAll(DisplayObject* object) {
    if (auto* interactive = dynamic_cast<InteractiveObject*>(object))
        interactive->mouseEnabled = false;
    for (const auto& child : childrenOf(object))
        disableMouseAll(child);
}

void Util::dumpDisplayObject(const DisplayObject* object, const std::string& indent, const std::string& prefix) {
    if (!object)
        return;
    // Measuring from the root makes the positions of objects at different depths comparable.
    const Rectangle bounds = object->getBounds(object->root());
    std::string line = fmt::format("{}{}{} {} (x={}, y={}, w={}, h={})", indent, prefix, object->className(),
                                   object->name(), bounds.x, bounds.y, bounds.width, bounds.height);
    if (const auto* field = dynamic_cast<const TextField*>(object))
        line += " '" + field->text() + "'";
    if (const auto* clip = dynamic_cast<const Clip*>(object))
        line += fmt::format(" frames: {}", clip->totalFrames());
    trace(line);

    int index = 0;
    for (const auto& child : childrenOf(object))
        dumpDisplayObject(child, indent + "    ", fmt::format("child {}: ", index++));
}

} // namespace zqf
