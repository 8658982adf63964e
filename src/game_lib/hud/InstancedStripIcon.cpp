/*
 * Turns a frame of a clip into a scaled, tappable picture with some parts kept as separate images.
 * constructed fixes the order: fill in the texts, measure, take the separate parts out, rasterise
 * the rest, then add the parts on top. Subclasses add parts of their own by extending
 * hideComponents and generateComponents in pairs.
 */
#include "game_lib/hud/InstancedStripIcon.h"

#include "game_lib/locale/L.h"
#include "game_lib/root/Platform.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

namespace game_lib {

InstancedStripIcon::InstancedStripIcon(std::string frame, Callback<> onTap, StripIconOptions options)
    : StripIcon(options.location), onTap(std::move(onTap)), options(std::move(options)) {
    name = std::move(frame);
}

void InstancedStripIcon::constructed() {
    const Ref<Clip> clip = prepareClip();
    // Measured while the parts are still in place, because without inst_bounds the bounds are
    // those of the whole clip and would change with the badge gone.
    measure(*clip);
    hideComponents(*clip);
    createImage(clips::rasterise(clip), onTap);
    generateComponents(*clip);
}

Ref<Clip> InstancedStripIcon::prepareClip() const {
    const Ref<Clip> clip = clips::createStopped("link_hudArray", name);
    // The inner picture is named after the frame it stands on: on frame 4 it is inst_icon4.
    if (auto* inner = clip->find<Clip>(fmt::format("inst_icon{}", clip->currentFrame()));
        inner && options.baseFrame > 0)
        inner->gotoAndStop(options.baseFrame);
    if (auto* label = clip->find<TextField>("inst_bundle.inst_text"); label && !options.label.empty())
        Util::setText(label, options.label);
    if (auto* badge = clip->find<TextField>("inst_new"))
        Util::setText(badge, L("NEW_STR"));
    return clip;
}

void InstancedStripIcon::measure(const Clip& clip) {
    const Value& layout = *clip.record(Platform::isSmallDevice ? "layout_phone" : "layout_tablet");
    const double iconScale = layout["icon_scale"].toNumber();
    const double halfPadding = layout["icon_padding"].toNumber() / 2;
    const DisplayObject* box = clip.find("inst_bounds");
    const Rectangle bounds = box ? box->getBounds(&clip) : clip.getBounds();
    setScale(iconScale);
    // With bounds from -50 to 50, a scale of 0.5 and a padding of 10, each side gets 5 + 25 = 30.
    spaceLeft = halfPadding - bounds.left() * iconScale;
    spaceRight = halfPadding + bounds.right() * iconScale;
    rowOffset = {layout[isLeft() ? "icon_offset_left" : "icon_offset_right"].toNumber(),
                 layout["icon_offset_y"].toNumber() + bounds.bottom() * iconScale};
}

void InstancedStripIcon::hideComponents(Clip& clip) {
    takeOut(clip, "inst_new");
}

void InstancedStripIcon::generateComponents(Clip& clip) {
    newBadge = addPartImage(clip, "inst_new");
    // The badge starts hidden and appears only through toggleNewText.
    toggleNewText(false);
}

void InstancedStripIcon::toggleNewText(bool show) {
    if (newBadge)
        newBadge->visible = show;
}

void InstancedStripIcon::takeOut(Clip& clip, std::string_view part) {
    if (DisplayObject* object = clip.member(part))
        object->removeFromParent();
}

Ref<QuelImage> InstancedStripIcon::addPartImage(Clip& clip, std::string_view part) {
    DisplayObject* object = clip.member(part);
    if (!object)
        return nullptr;
    // Read before the part moves to the origin, since the new image takes over this position.
    const Point place{object->x(), object->y()};
    object->setPosition(0, 0);
    return addImage(clips::rasterise(object), place.x, place.y);
}

void DailyStripIcon::hideComponents(Clip& clip) {
    InstancedStripIcon::hideComponents(clip);
    takeOut(clip, "inst_check");
}

void DailyStripIcon::generateComponents(Clip& clip) {
    InstancedStripIcon::generateComponents(clip);
    // No reference is kept, so the check mark stays shown, unlike the badge.
    addPartImage(clip, "inst_check");
}

} // namespace game_lib
