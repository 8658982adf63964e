// The GPU stage under the minigame hub, held as a picture. The hub's veil shows little of it, and drawing the whole
// map each frame behind the veil took as long as drawing the hub: while the hub is open the stage stays hidden and
// this picture stands in its place, just below the hub. The hub's own backdrop, the veil and the sheet that never
// change while it is open, is painted into the picture too, so that each frame fills the screen once for both.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/BitmapObject.h"

namespace shell {

class HeldPicture {
public:
    // Takes the picture, paints the backdrop into it and hides the GPU stage; nothing happens when the stage is
    // already hidden or has no context. The backdrop, a part of the cover, is then left undrawn but still takes taps.
    static void holdBelow(DisplayObject& cover, DisplayObject* backdrop = nullptr);
    // Shows the GPU stage and the backdrop again and lets the picture go.
    static void release();

private:
    static Ref<BitmapObject> takePicture();
    static void paint(BitmapObject& picture, DisplayObject& backdrop);

    static inline Ref<BitmapObject> shown;
    static inline Weak<DisplayObject> painted;
    static inline double paintedAlpha = 1;
};

} // namespace shell
