// A texture that the GPU draws into, with the atlas that binds it to a stage.
#pragma once

#include "quelmar/Prelude.h"

namespace quelmar {

class QuelStage;
class QuelTextureAtlas;
class RenderTextureSource;

class RenderTarget {
public:
    // At the given density, so that the texture has the pixels laid out for it. It is kept until released.
    void make(double width, double height, double density);
    // Whether there is a texture to draw into. Binding gives a lost context's target a new, empty texture.
    bool bind(const QuelStage& stage);
    void release();

    RenderTextureSource* source() const;
    const Ref<QuelTextureAtlas>& atlas() const { return _atlas; }

private:
    Ref<RenderTextureSource> _source;
    Ref<QuelTextureAtlas> _atlas;
};

} // namespace quelmar
