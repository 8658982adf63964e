/*
 * Takes down where a display object lies, with its scale, rotation, text size and parent's name,
 * and later puts position, scale and rotation onto an element.
 */
#include "game_lib/ui/new_dialogs/NewDialogElementInfo.h"

#include "quelmar/QuelElement.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"

namespace game_lib {

NewDialogElementInfo NewDialogElementInfo::of(const DisplayObject& object) {
    const auto* clip = dynamic_cast<const Clip*>(&object);
    // An object that isn't a clip, has no inst_textField or gives no default size ends up with
    // fontSize 0.
    const TextField* field = clip ? clip->find<TextField>("inst_textField") : nullptr;
    return {
        .bounds = {object.x(), object.y(), object.width(), object.height()},
        .recordedScale = {object.scaleX(), object.scaleY()},
        .rotation = object.rotation(),
        .fontSize = field ? toInt(field->defaultTextFormat().size.value_or(0)) : 0,
        .parent = object.parent() ? object.parent()->name() : "",
    };
}

void NewDialogElementInfo::applyTo(QuelElement& element) const {
    element.setPosition(position());
    element.setScale(scale().x, scale().y);
    element.setRotation(rotation);
}

} // namespace game_lib
