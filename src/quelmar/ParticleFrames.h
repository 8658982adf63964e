// A particle's look drawn in advance, in steps of its turn and of its age, so that an emitter can draw each particle
// as an upright quad without colours of its own. A software driver fills a tile on its fast path only while all that
// lies in it is drawn so; one turned or coloured particle sends the whole tile, and what lies beneath, to the slow one.
#pragma once

#include "quelmar/Prelude.h"
#include "quelmar/RenderTarget.h"
#include "runtime/core/Numbers.h"

namespace runtime {
class GpuTexture;
}

namespace quelmar {

class QuelEmitterConfig;
class QuelStage;
class QuelTexture;
class QuelTextureAtlas;
class RenderTextureSource;

class ParticleFrames : public Object {
public:
    struct Steps {
        int turns = 32;
        int ages = 8;
        // The turn after which the art looks the same again.
        double period = 2 * runtime::PI;
        // The art lies within the circle inside its box, so that no turn takes it beyond a square of its width.
        bool round = false;
        // The emitter itself turns, so that a particle may show at any turn: the frames go round the whole period.
        bool anyTurn = false;
    };

    // None when the particles' colours differ from one to the next, or their blending cannot be drawn as ordinary
    // premultiplied blending.
    static Ref<ParticleFrames> make(const Ref<QuelEmitterConfig>& config, const Ref<QuelTexture>& texture,
                                    const Steps& steps);

    ParticleFrames(const Ref<QuelEmitterConfig>& config, const Ref<QuelTexture>& texture, const Steps& steps);

    // Draws the frames when they are missing: the first time, after a lost GPU context, at a new screen density and
    // when the description's colours have changed. False while the particle's texture has yet to arrive.
    bool ready(QuelStage& stage);
    runtime::GpuTexture* texture() const;
    const Ref<QuelTextureAtlas>& atlas() const { return _target.atlas(); }
    // A particle of scale 1 covers a square of this side, in its texture's units, with its texture in the middle.
    double side() const { return _cell / _density; }
    int turnStep(double rotation) const;
    int ageStep(double lifeShare) const;
    // The frame's corners in the texture, as (left, top) and (right, bottom).
    std::pair<Point, Point> frame(int turn, int age) const;
    // The turn and the share of the life that a frame shows.
    double turnOf(int step) const;
    double ageOf(int step) const;
    const Steps& steps() const { return _steps; }
    // Whether the frames go round the whole period, so that any turn has one.
    bool wraps() const { return _wraps; }
    int drawings() const { return _drawings; }

    void dispose();

private:
    void fit(double density);
    void draw(QuelStage& stage);

    Ref<QuelEmitterConfig> _config;
    Ref<QuelTexture> _texture;
    Steps _steps;
    // The turns drawn, from the first on: a whole period, or the span that the description's turns reach.
    double _firstTurn = 0;
    double _turnSpan = 0;
    bool _wraps = true;
    // How far the turned art reaches, across and down, in its texture's units.
    double _reach = 0;
    int _columns = 1;
    // In the frames' texture.
    int _cell = 0;
    double _density = 0;
    RenderTarget _target;
    Ref<runtime::GpuTexture> _drawnInto;
    std::array<double, 8> _drawnColors{};
    int _drawings = 0;
};

} // namespace quelmar
