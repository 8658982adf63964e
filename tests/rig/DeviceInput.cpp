/*
 * Turns taps, drags and key presses into the stage's pointer and key events, with steps between
 * them so that the game runs while a button or key is down. A tap on an object first searches a
 * grid for a point where the hit test ends at that object or inside it, so a target that is
 * covered or absent raises an Error instead of being pressed. GPU elements and display objects are
 * hit-tested separately, and a display object lying over an element blocks it.
 */
#include "quelmar/QuelStage.h"
#include "rig/Device.h"

#include <fmt/format.h>

namespace rig {

namespace {

using Probe = std::function<bool(Point)>;

// Of the points of the area that `covers`, the most central one that is also `reachable`.
std::optional<Point> aim(const Rectangle& area, const Probe& covers, const Probe& reachable) {
    // The coarse grid keeps the search cheap: a 1024 by 768 area has 1376 points at a spacing of
    // 24, but 21888 at 6. The fine one is tried only when no coarse point will do, as with a
    // target that slips between them.
    for (const double spacing : {24.0, 6.0}) {
        std::vector<Point> points;
        Point sum;
        for (double y = area.y + spacing / 2; y < area.bottom(); y += spacing)
            for (double x = area.x + spacing / 2; x < area.right(); x += spacing)
                if (covers({x, y}))
                    sum = sum + points.emplace_back(Point{x, y});
        // With no points the divisor is 1 rather than 0, and the search then finds nothing.
        const Point middle = sum * (1.0 / static_cast<double>(std::max<size_t>(points.size(), 1)));
        std::sort(points.begin(), points.end(),
                  [&](Point a, Point b) { return Point::distance(a, middle) < Point::distance(b, middle); });
        if (const auto found = std::find_if(points.begin(), points.end(), reachable); found != points.end())
            return *found;
    }
    return std::nullopt;
}

template <class Node>
bool isWithin(const Node* node, const Node* ancestor) {
    // A node counts as within itself. A null ancestor is never matched, so the walk runs off the
    // root and the answer is false.
    while (node && node != ancestor)
        node = node->parent();
    return node != nullptr;
}

Rectangle areaOf(const Stage& stage) {
    return {0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
}

Point reachedOrThrow(const std::optional<Point>& point, const Object* target) {
    if (!point)
        throw Error(
            fmt::format("a player cannot tap {}", target ? "this " + target->className() : "what is not there"));
    return *point;
}

} // namespace

void Device::tap(Point at) {
    stage().pointerMove(at.x, at.y);
    stage().pointerDown(at.x, at.y);
    step(2);
    stage().pointerUp(at.x, at.y);
    step();
}

void Device::tap(QuelElement* element) {
    tap(reachedOrThrow(reach(element), element));
}

void Device::tap(DisplayObject* object) {
    const auto reachable = [&](Point at) { return isWithin<DisplayObject>(stage().targetAt(at), object); };
    // A null object gets an empty area, which yields no grid points and so ends in the Error
    // below.
    const Rectangle area = object ? object->getBounds(&stage()).intersection(areaOf(stage())) : Rectangle();
    tap(reachedOrThrow(aim(
                           area, [](Point) { return true; }, reachable),
                       object));
}

void Device::tap(std::string_view name) {
    const Ref<Object> found = find(name);
    if (!found)
        throw Error(fmt::format("nothing called {} is shown", name));
    found.as<QuelElement>() ? tap(found.as<QuelElement>().get()) : tap(found.as<DisplayObject>().get());
}

std::optional<Point> Device::reach(QuelElement* element) const {
    if (!element || !element->stage())
        return std::nullopt;
    const Matrix toElement = element->getInverseGlobalTransform();
    const auto covers = [&](Point at) {
        const Point local = toElement.transformPoint(at);
        return element->hitTest(local.x, local.y) != nullptr;
    };
    // The point must fall through the whole display list to the stage itself before the topmost
    // element there counts.
    const auto reachable = [&](Point at) {
        // The GPU stage's own hit test stops at the stage.
        const Point inLayers = element->stage()->globalToLocal(at);
        QuelElement* hit = element->stage()->QuelElementContainer::hitTest(inLayers.x, inLayers.y);
        return stage().targetAt(at) == &stage() && isWithin<QuelElement>(hit, element);
    };
    return aim(areaOf(stage()), covers, reachable);
}

void Device::drag(Point from, Point to, double seconds) {
    stage().pointerMove(from.x, from.y);
    stage().pointerDown(from.x, from.y);
    // Half a second at 60 frames a second gives 30 moves. Even a drag of no length in time makes
    // one, so the pointer reaches the end before it is released.
    const int frames = std::max(1, toInt(seconds * stage().frameRate));
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        const Point at = from + (to - from) * (static_cast<double>(frame) / frames);
        stage().pointerMove(at.x, at.y);
    }
    stage().pointerUp(to.x, to.y);
    step();
}

void Device::pressKey(int keyCode, int charCode) {
    stage().keyDown(keyCode, charCode);
    step();
    stage().keyUp(keyCode, charCode);
    step();
}

Point Device::design(double x, double y) const {
    // Design coordinates are 1024 by 768, scaled by height and centred across. On a stage of 1366
    // by 768 the scale is 1 and x = 0 lands at 683 - 512 = 171.
    const double scale = stage().stageHeight() / 768.0;
    return {stage().stageWidth() / 2.0 + (x - 512) * scale, y * scale};
}

} // namespace rig
