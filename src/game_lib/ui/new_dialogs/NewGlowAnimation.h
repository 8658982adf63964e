// A picture with a shadow and a glowing rim made from its own pixels. It can be dimmed, and can pulse.
#pragma once

#include "game_lib/ui/new_dialogs/NewGlowStyle.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

// It is centred on its origin, and invisible until the texture's pixels have arrived. The texture stays the caller's.
class NewGlowAnimation : public QuelElementContainer {
public:
    NewGlowAnimation(const Ref<QuelTexture>& texture, const NewGlowStyle& glowStyle,
                     const NewGlowAnimStyle& animStyle = {}, bool autoStart = true, int textureScale = 1,
                     Completion<NewGlowAnimation*> onLoaded = {});

    const Ref<QuelTexture>& getTexture() const { return _texture; }
    double getBaseWidth() const { return _baseImage ? _baseImage->texture()->Width() : 0; }
    double getBaseHeight() const { return _baseImage ? _baseImage->texture()->Height() : 0; }
    int width() const;
    int height() const;

    void setDimmed(bool dimmed);
    void startAnimation();
    void stopAnimation();
    void cleanup();

    // It is hit as one rectangle, that of the texture.
    QuelElement* hitTest(double x, double y) override;
    QuelElement* handleMouseEvent(MouseEvent& event, double x, double y) override;

protected:
    void constructed() override;

private:
    void buildLayers(const Ref<Bitmap>& pixels);
    Ref<QuelImage> makeGlowLayer(const Bitmap& pixels, int blur) const;
    Ref<QuelImage> makeStrokeLayer(const Bitmap& pixels) const;
    Point halfSize() const { return {_texture->Width() / 2, _texture->Height() / 2}; }

    Ref<QuelTexture> _texture;
    NewGlowStyle _glowStyle;
    NewGlowAnimStyle _animStyle;
    bool _autoStartAnimation;
    int textureScale;
    Completion<NewGlowAnimation*> onLoaded;
    Ref<QuelImage> _baseImage;
    Ref<QuelImage> _glowOverlay;
    Ref<QuelImage> _strokeOverlay;
    std::vector<Ref<GenericEaser>> pulses;
    bool _dimmed = false;
};

} // namespace game_lib
