/*
 * Cuts a ring and a caption out of one clip, turns each into an image of its own, and spins the
 * ring until `cleanup` is called.
 */
#include "game_lib/ui/NewLoadingSpinner.h"

#include "game_lib/locale/L.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

NewLoadingSpinner::NewLoadingSpinner(double period) {
    const Ref<Clip> art = clips::createStopped("link_LoadingSpinner");
    const Ref<Clip> captionArt = art->get("inst_loadingTxt");
    // Noted before the caption's text is replaced, so the image gets the designed place.
    const Point captionAt{captionArt->x(), captionArt->y()};
    Util::setMaskText(captionArt, L("LOADING"));

    ring = addChild(make<QuelImage>(clips::rasterise(art->get("inst_spinnerRing"))));
    caption = addChild(make<QuelImage>(clips::rasterise(captionArt)));
    caption->setPosition(captionAt);
    turning = GenericEaser::ease(ring, period)->addProp("rotation", 0, 360);
    // Repeating is seamless, because 360 degrees and 0 look the same.
    turning->Repeat = turning->Reset = turning->ActualTime = true;
}

void NewLoadingSpinner::cleanup() {
    // The tween stops and the images leave the container before their atlases are disposed. Taking
    // the spinner off its parent is left to the caller.
    turning->stop();
    removeChildren();
    ring->texture()->Atlas->dispose();
    caption->texture()->Atlas->dispose();
}

} // namespace game_lib
