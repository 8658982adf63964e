/*
 * Lists what is visible by walking the GPU stage, if there is one, and then the display list, each
 * parent before its children. That is the order of drawing, so searches read the list backwards to
 * meet the topmost object first. An invisible object hides its whole subtree from the walk.
 */
#include "quelmar/QuelStage.h"
#include "rig/Device.h"

namespace rig {

namespace {

// Holds only a bare pointer and a view of the name, so a list of these must be used up before the
// objects can change or go away.
struct Shown {
    Object* object;
    std::string_view name;
    Point position;
    int depth;
};

void gather(DisplayObject& object, int depth, std::vector<Shown>& shown) {
    if (!object.visible())
        return;
    shown.push_back({&object, object.name(), {object.x(), object.y()}, depth});
    for (const Ref<DisplayObject>& child : object.shownChildren())
        gather(*child, depth + 1, shown);
}

void gather(QuelElement& element, int depth, std::vector<Shown>& shown) {
    if (!element.visible)
        return;
    shown.push_back({&element, element.name, element.position(), depth});
    if (const auto* container = dynamic_cast<QuelElementContainer*>(&element))
        for (const Ref<QuelElement>& child : container->children())
            gather(*child, depth + 1, shown);
}

std::vector<Shown> inDrawingOrder(Stage& stage) {
    std::vector<Shown> shown;
    if (const auto gpuStage = QuelStage::current())
        gather(*gpuStage, 0, shown);
    gather(stage, 0, shown);
    return shown;
}

} // namespace

std::vector<Ref<Object>> Device::everythingShown() const {
    const auto shown = inDrawingOrder(stage());
    std::vector<Ref<Object>> objects;
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
        objects.emplace_back(entry->object);
    return objects;
}

Ref<Object> Device::find(std::string_view name) const {
    const auto shown = inDrawingOrder(stage());
    // A class name matches as well as a name, and a child is met before its parent. When several
    // match, the one drawn last wins.
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
        if (entry->name == name || entry->object->className() == name)
            return entry->object;
    return nullptr;
}

std::string Device::outline(int maxDepth) const {
    std::string text;
    // Both roots have depth 0, so a maxDepth of 1 prints them and their direct children, indented
    // by two spaces a level.
    for (const Shown& entry : inDrawingOrder(stage()))
        if (entry.depth <= maxDepth)
            text += fmt::format("{:{}}{} {} ({:.0f}, {:.0f})\n", "", 2 * entry.depth, entry.object->className(),
                                entry.name, entry.position.x, entry.position.y);
    return text;
}

} // namespace rig
