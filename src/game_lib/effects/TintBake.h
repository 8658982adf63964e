// Pictures kept under a colouring that holds for many frames. A software driver fills a plain textured quad several
// times faster than one whose colours a program changes as it draws, so a lasting tint is drawn once into a copy,
// which then draws plainly.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelTexture.h"

namespace quelmar {
class QuelStage;
}

namespace game_lib::tint_bake {

// The texture's pixels under the transform, at the texture's own resolution and with its placement, drawn now by the
// GPU. The copy of an opaque texture is opaque. None when the stage or the texture cannot draw yet.
Ref<QuelTexture> drawTinted(QuelStage& stage, const Ref<QuelTexture>& texture, const ColorTransform& tint);

// A copy of additive art that ordinary blending adds to what lies beneath, as additive blending adds the original:
// the colour channels keep the light, premultiplied, while alpha is 0, so that nothing beneath is darkened. The
// transform and the alpha apply first. Drawn so, the art needs no blending of its own, which a software driver fills
// far faster.
Ref<QuelTexture> additiveCopy(QuelTexture& texture, const ColorTransform& tint = {}, double alpha = 1);

} // namespace game_lib::tint_bake
