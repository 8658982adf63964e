/*
 * Keeps a render texture's source and its atlas as a pair, both null until make() and again after
 * release().
 */
#include "quelmar/RenderTarget.h"

#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/gpu/GpuContext.h"

namespace quelmar {

void RenderTarget::make(double width, double height, double density) {
    _source = runtime::make<RenderTextureSource>(width, height, density, true);
    _atlas = runtime::make<QuelTextureAtlas>(_source);
}

bool RenderTarget::bind(const QuelStage& stage) {
    // The order matters: a null atlas stops the test before _source is used, and the texture is
    // examined only after binding, which may replace it.
    return _atlas && _atlas->bind(stage) && _source->texture() && !_source->texture()->isDisposed();
}

RenderTextureSource* RenderTarget::source() const {
    return _source.get();
}

void RenderTarget::release() {
    if (_atlas)
        _atlas->dispose();
    _atlas = nullptr;
    _source = nullptr;
}

} // namespace quelmar
