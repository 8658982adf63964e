// The body of fire mode's blaze: a band of flame tongues along the bottom of the screen and heat up both sides. A few
// large images draw it, so that the emitter in front needs only a few small flames for the flicker.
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
    };

    void buildBand(Layer& layer, double shift, double alpha);
    void buildSides();
    void onFrameUpdate(const UpdateEvent& event);
    void placeBand(const Layer& layer, double height) const;
    void placeSides(double width) const;

    Layer _front;
    Layer _back;
    std::vector<Ref<QuelImage>> _sides;
    bool _lit = false;
    double _fade = 0;
    double _heat = 0;
    double _time = 0;
};

} // namespace game_lib
