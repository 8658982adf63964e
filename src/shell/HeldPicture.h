// The GPU stage under the minigame hub, held as a picture. The hub's veil shows little of it, and drawing the whole
// map each frame behind the veil took as long as drawing the hub: while the hub is open the stage stays hidden and
// this picture stands in its place, just below the hub. The hub's own backdrop, the veil and the sheet that never
// change while it is open, is painted into the picture too, so that each frame fills the screen once for both.
//
// The backdrop is painted and the map copied on the GPU as the frame in which the hub opens is drawn; the backdrop is
// laid over the copy as the next frame is drawn, and the picture stands in from then on.
// Where the screen is not drawn, or the copy fails, the stage is drawn into a texture and read back instead, which
// takes far longer.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/host/Compositor.h"

#include <optional>

namespace runtime {
class BitmapObject;
class Timer;
} // namespace runtime

namespace quelmar {
class QuelStage;
}

namespace shell {

class HeldPicture {
public:
    // Has the picture taken, with the backdrop painted into it, then hides the GPU stage; nothing happens when the
    // stage is already hidden or has no context. The backdrop, a part of the cover, is then left undrawn but still
    // takes taps.
    static void holdBelow(DisplayObject& cover, DisplayObject* backdrop = nullptr);
    // Shows the GPU stage and the backdrop again and lets the picture go.
    static void release();

private:
    static void standIn();
    static void holdReadBack();
    static Ref<BitmapObject> readBack(QuelStage& stage);
    static void place(DisplayObject& picture, Point corner);
    static void hideBackdrop();
    static void showBackdrop();

    static inline Ref<DisplayObject> shown;
    static inline Weak<DisplayObject> cover;
    static inline Weak<DisplayObject> painted;
    // The backdrop's own alpha, while the picture shows it instead.
    static inline std::optional<double> paintedAlpha;
    static inline Ref<Timer> waiting;
};

} // namespace shell
