// A sunburst behind a reward: two sets of twinkling rays that turn against each other, starting from an ellipse.
#pragma once

#include "game_lib/effects/NewRayEffectStyle.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

// It is built invisible, and must join a layer in the same frame, or its rays stop twinkling.
class RayEffectAnimation : public QuelElementContainer {
public:
    static constexpr double FADE_INOUT_TIME = 0.4;
    static constexpr double DEFAULT_ELLIPSE_HALFWIDTH = 160;
    static constexpr double DEFAULT_ELLIPSE_HALFHEIGHT = 80;

    static Ref<RayEffectAnimation> createRewardAnimationFromStyle(const NewRayEffectStyle& style);

    // The rate is in degrees a second. A half size of 0 gives the default ellipse, and no glow.
    explicit RayEffectAnimation(const Ref<QuelTexture>& rayTexture = {}, int numRays = 15, double rotationRate = 30,
                                double ellipseHalfWidth = DEFAULT_ELLIPSE_HALFWIDTH,
                                double ellipseHalfHeight = DEFAULT_ELLIPSE_HALFHEIGHT, bool showEmitter = true);

    void start(bool fadeIn = false);
    // Every ray stretches and comes back.
    void raySurge();
    // The effect leaves its parent, and cannot be used again.
    void stop(bool fadeOut = false);

    // The scale is that of the rays. The emitter takes the mean, so that its particles stay round.
    double scaleX() const override { return _rayContainer->scaleX(); }
    double scaleY() const override { return _rayContainer->scaleY(); }
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;

private:
    Ref<QuelImage> addRay(QuelElementContainer& set, const Ref<QuelTexture>& texture, double angle, double maxAlpha);
    void addGlow(double halfWidth, double halfHeight);
    void scaleEmitter();
    void onFrameUpdate(const UpdateEvent& event);
    void turn(QuelElementContainer& set, double degrees) const;
    void cleanup();

    Ref<QuelElementContainer> _rayContainer;
    // Each holds a turned container for each ray, with the ray's image in it.
    Ref<QuelElementContainer> _rays;
    Ref<QuelElementContainer> _raysCCW;
    Ref<QuelEmitter> _emitter;
    std::vector<Ref<GenericEaser>> _fadeEasers;
    Ref<GenericEaser> _fadeInOutAnim;
    double _rotationRate;
    double _ellipseHalfWidth;
    double _ellipseHalfHeight;
};

} // namespace game_lib
