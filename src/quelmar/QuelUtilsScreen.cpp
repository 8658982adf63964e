/*
 * Rounds a size up to a power of two, and renders the current stage's viewport through a blur into
 * a new texture.
 */
#include "quelmar/QuelUtils.h"

#include "quelmar/BlurFilter.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureSource.h"
#include "zqf/AppBase.h"

#include <bit>
#include <cmath>

namespace quelmar {

// The cap at 2^31 is needed because bit_ceil is undefined when its result does not fit 32 bits. 0
// gives 1, and 5 gives 8.
uint32_t QuelUtils::getNextPowerOfTwo(uint32_t n) {
    return std::bit_ceil(std::min(n, 1u << 31));
}

Ref<QuelTexture> QuelUtils::getScreenShotTexture(int blur, double downscale) {
    const Ref<QuelStage> stage = QuelStage::current();
    const Rectangle viewport = stage->viewport();
    const auto source =
        make<RenderTextureSource>(std::ceil(viewport.width / downscale), std::ceil(viewport.height / downscale),
                                  viewport.height / AppBase::ScreenHeight);
    const Ref<QuelTexture> texture = QuelTexture::fromAtlas(make<QuelTextureAtlas>(source));
    texture->Atlas->bind(stage);
    BlurFilter(blur, blur).render(*stage, viewport, *source);
    return texture;
}

} // namespace quelmar
