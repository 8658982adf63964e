// What the dialogs and widgets do to a clip on its way to becoming a texture.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace runtime {
class TextField;
}

namespace quelmar {
class QuelTexture;
}

namespace game_lib::clips {

// A fresh instance with every timeline stopped. Throws for an unknown clip or label.
Ref<Clip> createStopped(std::string_view clipName, const Frame& frame = 1);
// False, and no change, when the clip lacks the label.
bool tryShowFrame(Clip& clip, const Frame& frame);
// Whether the artist gave the instance a name.
bool isNamed(const DisplayObject& object);
// The instance of that name, else the one of that name, "_" and the frame.
DisplayObject* findForFrame(const Clip& clip, const std::string& name, const Frame& frame);
// The instance at a dotted path of at most five names, or null.
DisplayObject* getElementFromTagName(const Clip& clip, std::string_view path);
// Shrinks the field until its text fits the bounds, a sibling, and centres the text in them vertically.
void centerTextInBounds(TextField* field, DisplayObject* bounds, bool hideBounds = true);
// A texture in an atlas of its own, with outlines as thick on every screen. The object is used up.
Ref<QuelTexture> rasterise(const Ref<DisplayObject>& object);

} // namespace game_lib::clips
