// The body of fire mode's blaze: a band of flame tongues along the bottom of the screen and heat up both sides. A few
// large images draw it, so that the emitter in front needs only a few small flames for the flicker. The images add
// light; their art is kept in the form that ordinary blending adds, in fire's colours and in the last tint asked for,
// with each band's own alpha drawn in, so that while the blaze burns fully nothing needs a colouring program.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelImage.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class FireGlow : public QuelElementContainer {
public:
    FireGlow();

    // Fades in, or out and then hides.
    void ignite();
    void douse();
    // Hides at once.
    void extinguish();
    bool burning() const { return _lit; }
    // From 0, the flames that come before fire mode, to 1, the burst at its start; fire mode itself holds about 0.45.
    void setHeat(double heat) { _heat = heat; }
    // Recolours the running blaze; the identity gives fire's own colours back.
    void setTint(const ColorTransform& tint);

private:
    struct Layer {
        std::vector<Ref<QuelImage>> tiles;
        double tileWidth;
        double height;
        double phase;
        double alpha;
    };
    // The art of the bands and the sides under one tint.
    struct Art {
        ColorTransform tint;
        Ref<QuelTexture> front;
        Ref<QuelTexture> back;
        Ref<QuelTexture> side;
    };
    static Art paint(const ColorTransform& tint);
    void wear(const Art& art);

    void buildBand(Layer& layer, const Ref<QuelTexture>& texture, double shift);
    void buildSides(const Ref<QuelTexture>& texture);
    void onFrameUpdate(const UpdateEvent& event);
    void placeBand(const Layer& layer, double height) const;
    void placeSides(double width) const;

    Layer _front;
    Layer _back;
    std::vector<Ref<QuelImage>> _sides;
    Art _fireArt;
    Art _tintedArt;
    bool _lit = false;
    double _fade = 0;
    double _heat = 0;
    double _time = 0;
};

} // namespace game_lib
