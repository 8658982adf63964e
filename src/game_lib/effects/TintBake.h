// Pictures kept under a colouring that holds for many frames. A software driver fills a plain textured quad faster than
// one whose colours a program changes as it draws, and an opaque one faster still, so a lasting tint is drawn once into
// a copy, which then draws plainly.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelTexture.h"

namespace runtime {
class GpuTexture;
}

namespace quelmar {
class QuelStage;
class RenderTextureSource;
} // namespace quelmar

namespace game_lib::tint_bake {

// A copy of a texture under a tint, drawn by the GPU at the texture's own resolution and with its placement, a band of
// rows at a time, so that no one frame need pay for all of it. The copy of an opaque texture is opaque. Its texture is
// kept for the next tint, and freed with `dispose`.
class TintedCopy : public Object {
public:
    static constexpr int BANDS = 4;

    // None when the stage or the texture cannot draw yet.
    static Ref<TintedCopy> make(QuelStage& stage, const Ref<QuelTexture>& texture);

    const Ref<QuelTexture>& original() const { return _original; }
    // Whole only once `drawBand` has answered true since the last `restart`.
    const Ref<QuelTexture>& copy() const { return _copy; }
    void restart(const ColorTransform& tint);
    // Draws the next band under the tint; true once the copy is whole.
    bool drawBand();
    void drawWhole();
    bool whole() const { return _drawn == BANDS; }
    // Whether a lost GPU context has taken the drawn copy with it, after which it must be drawn again.
    bool lost() const;
    void dispose();

    TintedCopy(QuelStage& stage, const Ref<QuelTexture>& texture, const Ref<QuelTexture>& copy,
               const Ref<RenderTextureSource>& target);

private:
    Weak<QuelStage> _stage;
    Ref<QuelTexture> _original;
    Ref<QuelTexture> _copy;
    Ref<RenderTextureSource> _target;
    ColorTransform _tint;
    int _drawn = 0;
    Ref<GpuTexture> _drawnInto;
};

// A copy of additive art that ordinary blending adds to what lies beneath, as additive blending adds the original:
// the colour channels keep the light, premultiplied, while alpha is 0, so that nothing beneath is darkened. The
// transform and the alpha apply first. Drawn so, the art needs neither a colouring program nor additive blending,
// which a software driver fills more slowly.
Ref<QuelTexture> additiveCopy(QuelTexture& texture, const ColorTransform& tint = {}, double alpha = 1);

} // namespace game_lib::tint_bake
