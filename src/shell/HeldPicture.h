// The GPU stage under the minigame hub, held as a picture. The hub's veil shows little of it, and drawing the whole
// map each frame behind the veil took as long as drawing the hub: while the hub is open the stage stays hidden and
// this picture stands in its place, just below the hub.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/BitmapObject.h"

namespace shell {

class HeldPicture {
public:
    // Takes the picture and hides the GPU stage; nothing happens when the stage is already hidden or has no context.
    static void holdBelow(DisplayObject& cover);
    // Shows the GPU stage again and lets the picture go.
    static void release();

private:
    static Ref<BitmapObject> takePicture();

    static inline Ref<BitmapObject> shown;
};

} // namespace shell
