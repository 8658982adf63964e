/*
 * Builds stage elements from clip art. A subclass fills in hooks that `constructed` runs, records
 * where the named instances of a layout clip stand, and then makes images placed by those records.
 * The dotted path ties the two steps together: storeTransforms writes `_transforms` under it and
 * createImage looks it up there, so a layout has to be recorded before images are placed from it.
 */
#include "game_lib/ui/ContainerBase.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"

namespace game_lib {

void ContainerBase::constructed() {
    create();
    display();
}

void ContainerBase::add(const Ref<QuelElement>& element) {
    if (element)
        addChild(element);
}

void ContainerBase::remove(const Ref<QuelElement>& element) {
    if (element)
        element->removeFromParent();
}

Ref<Clip> ContainerBase::createMc(std::string_view clipName, const Frame& frame) {
    return clips::createStopped(clipName, frame);
}

Ref<QuelImage> ContainerBase::createImage(std::string_view clipName, std::string_view path, bool positionOnly,
                                          const Frame& frame) {
    const Ref<Clip> clip = clips::createStopped(clipName);
    // A frame that can't be shown is traced, and the picture is made all the same from the clip as
    // it then stands. A path without a record gives null below, which leaves the image unplaced.
    if (!clips::tryShowFrame(*clip, frame))
        trace("ContainerBase.createImage: Error setting frame");
    const auto image = make<QuelImage>(clips::rasterise(clip));
    (positionOnly ? setPositionFromInfo : setTransformFromInfo)(getTransformFromProperty(path), image);
    return image;
}

DisplayObject* ContainerBase::getElement(Clip* clip, std::string_view path) {
    DisplayObject* reached = clip;
    std::string walked;
    for (const std::string& segment : split(path, ".")) {
        walked += segment + ".";
        // An object that is not a clip has no members, so a path that goes on past it fails like
        // an unknown name.
        const auto* holder = dynamic_cast<Clip*>(reached);
        reached = holder ? holder->member(segment) : nullptr;
        if (!reached) {
            trace("Error acquiring element: " + walked);
            return nullptr;
        }
    }
    return reached;
}

bool ContainerBase::setElementVisibility(Clip* clip, std::string_view path, bool visible) {
    DisplayObject* element = getElement(clip, path);
    if (element)
        element->setVisible(visible);
    return element != nullptr;
}

void ContainerBase::storeTransforms(Clip* clip, int frame, const std::string& prefix) {
    if (!clip)
        return;
    // The frame comes first, because it decides which children the clip has and where they stand.
    clip->gotoAndStop(frame);
    for (const Ref<DisplayObject>& child : clip->children()) {
        // An unnamed child has no key, so it is left out together with whatever is nested in it.
        if (!clips::isNamed(*child))
            continue;
        const std::string key = prefix.empty() ? child->name() : prefix + "." + child->name();
        _transforms[key] = NewDialogElementInfo::of(*child);
        // An "icon" inside "panel" is recorded as "panel.icon". A child that is not a clip is
        // passed on as null, which ends the descent.
        storeTransforms(child.as<Clip>(), frame, key);
    }
}

const NewDialogElementInfo* ContainerBase::getTransformFromProperty(std::string_view path) const {
    // The result points into `_transforms`, so it lasts no longer than its entry.
    const auto found = _transforms.find(path);
    return found != _transforms.end() ? &found->second : nullptr;
}

void ContainerBase::setTransform(const DisplayObject* instance, QuelElement* element) {
    if (instance && element)
        NewDialogElementInfo::of(*instance).applyTo(*element);
}

void ContainerBase::setPositionFromInfo(const NewDialogElementInfo* info, QuelElement* element) {
    if (info && element)
        element->setPosition(info->position());
}

void ContainerBase::setTransformFromInfo(const NewDialogElementInfo* info, QuelElement* element) {
    if (info && element)
        info->applyTo(*element);
}

void ContainerBase::setSizeFromInfo(const NewDialogElementInfo* info, QuelImage* image) {
    if (!info || !image || !image->texture())
        return;
    info->applyTo(*image);
    // Set after `applyTo`, so this scale is the one that stands. Bounds 200 wide over a texture
    // 100 wide give a scale of 2.
    image->setScale(info->bounds.width / image->texture()->Width(), info->bounds.height / image->texture()->Height());
}

} // namespace game_lib
