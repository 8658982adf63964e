/*
 * Draws the blaze from two rows of flame tiles and an image at each side, all standing on the
 * bottom edge of the screen, and brings them to life by stretching them. ignite and douse set
 * which way the fade runs; the frame update advances it, derives opacity and size from the heat,
 * and stops listening once a doused blaze has gone dark. Tinting swaps the textures and leaves the
 * animation untouched.
 */
#include "game_lib/effects/FireGlow.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/effects/TintBake.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr double FADE_TIME = 0.5;
// The two bands repeat at different widths, so that their tongues seldom line up.
constexpr double FRONT_TILE_WIDTH = 200;
constexpr double BACK_TILE_WIDTH = 264;
constexpr double FRONT_HEIGHT = 126;
constexpr double BACK_HEIGHT = 150;
constexpr double BACK_ALPHA = 0.6;
constexpr double SIDE_WIDTH = 66;
constexpr double SIDE_HEIGHT = 430;
// How much the band grows with the heat, and how fast and far it breathes.
constexpr double HEAT_GROWTH = 0.45;
constexpr double FLICKER = 0.08;
constexpr double FLICKER_RATE = 7.5;
// The flames before fire mode are dim; fire mode's own heat and above shine fully.
constexpr double FULL_HEAT = 0.45;
constexpr double DIM_GLOW = 0.3;

// Two sine waves of different speed keep the pulse from looking regular. The result stays within
// 0.88 and 1.12, and the phase keeps the bands and sides out of step.
double flicker(double time, double phase) {
    return 1 + FLICKER * (std::sin(time * FLICKER_RATE + phase) + 0.5 * std::sin(time * FLICKER_RATE * 2.3 + phase));
}

} // namespace

FireGlow::FireGlow()
    : _front{{}, FRONT_TILE_WIDTH, FRONT_HEIGHT, 0, 1}, _back{{}, BACK_TILE_WIDTH, BACK_HEIGHT, 2.1, BACK_ALPHA},
      _fireArt(paint({})) {
    name = "fireGlow";
    interactive = visible = false;
    alpha = 0;
    // The back band is built first so that it lies behind the front one, and starts 88 units
    // further left so that their seams differ at that edge.
    buildBand(_back, _fireArt.back, BACK_TILE_WIDTH / 3);
    buildBand(_front, _fireArt.front, 0);
    buildSides(_fireArt.side);
}

FireGlow::Art FireGlow::paint(const ColorTransform& tint) {
    return {tint, tint_bake::additiveCopy(*Particles::FireGlowTexture, tint),
            tint_bake::additiveCopy(*Particles::FireGlowTexture, tint, BACK_ALPHA),
            tint_bake::additiveCopy(*Particles::FireSideTexture, tint)};
}

// The texture's tongues repeat from edge to edge, so tiles join seamlessly, every other one mirrored.
void FireGlow::buildBand(Layer& layer, const Ref<QuelTexture>& texture, double shift) {
    const double width = layer.tileWidth;
    const double scale = width / texture->Width();
    const double left = AppBase::VisibleOffset - shift;
    for (int i = 0; left + i * width < AppBase::VisibleOffset + AppBase::VisibleWidth; ++i) {
        const bool mirrored = i % 2 == 1;
        // A mirrored tile extends leftwards from its x, so it is placed by its right edge. With a
        // width of 200 and no offset, tile 1 sits at 400 and covers 200 to 400.
        const double x = left + (mirrored ? i + 1 : i) * width;
        layer.tiles.push_back(addImage(texture, x, 0, mirrored ? -scale : scale));
    }
}

void FireGlow::buildSides(const Ref<QuelTexture>& texture) {
    for (const double inward : {1, -1}) {
        const double edge = inward > 0 ? AppBase::VisibleOffset : AppBase::VisibleOffset + AppBase::VisibleWidth;
        _sides.push_back(
            addImage(texture, edge, AppBase::ScreenHeight - SIDE_HEIGHT, inward, SIDE_HEIGHT / texture->Height()));
    }
}

void FireGlow::ignite() {
    // The fade is not reset, so a blaze lit again while dying down brightens from where it is.
    _lit = visible = true;
    TimeMan::frameListen(method(this, &FireGlow::onFrameUpdate));
}

void FireGlow::douse() {
    // Only the flag changes. The frame listener has to keep running to carry out the fade and then
    // hide the blaze.
    _lit = false;
}

void FireGlow::extinguish() {
    _lit = visible = false;
    alpha = _fade = 0;
    TimeMan::stopFrameListen(method(this, &FireGlow::onFrameUpdate));
}

void FireGlow::setTint(const ColorTransform& tint) {
    if (tint.isIdentity())
        return wear(_fireArt);
    // One tint is remembered, so asking for the same one again costs no repainting. An empty front
    // texture means that none has been painted yet.
    if (!_tintedArt.front || _tintedArt.tint != tint)
        _tintedArt = paint(tint);
    wear(_tintedArt);
}

void FireGlow::wear(const Art& art) {
    for (const Ref<QuelImage>& tile : _front.tiles)
        tile->setTexture(art.front);
    for (const Ref<QuelImage>& tile : _back.tiles)
        tile->setTexture(art.back);
    for (const Ref<QuelImage>& side : _sides)
        side->setTexture(art.side);
}

void FireGlow::onFrameUpdate(const UpdateEvent& event) {
    const double step = event.UpdateIdealDelta / FADE_TIME;
    _fade = _lit ? std::min(_fade + step, 1.0) : std::max(_fade - step, 0.0);
    // Checking the flag too keeps a blaze that was just lit from being put out by a frame of zero
    // length.
    if (_fade == 0 && !_lit)
        return extinguish();
    _time += event.UpdateIdealDelta;
    const double heat = std::clamp(_heat, 0.0, 1.0);
    // Opacity climbs from 0.3 without heat to full at a heat of 0.45: at 0.225 it is 0.65, before
    // the fade is applied.
    alpha = _fade * (DIM_GLOW + (1 - DIM_GLOW) * std::min(heat / FULL_HEAT, 1.0));
    const double growth = 1 + HEAT_GROWTH * heat;
    placeBand(_back, _back.height * growth * flicker(_time, _back.phase));
    placeBand(_front, _front.height * growth * flicker(_time, _front.phase));
    placeSides(SIDE_WIDTH * (0.8 + 0.4 * heat) * flicker(_time, 4.2));
}

void FireGlow::placeBand(const Layer& layer, double height) const {
    for (const Ref<QuelImage>& tile : layer.tiles) {
        // Height and position change together, which keeps the foot of the flames on the bottom
        // edge.
        tile->setScaleY(height / tile->texture()->Height());
        tile->setY(AppBase::ScreenHeight - height);
    }
}

void FireGlow::placeSides(double width) const {
    // The right side is mirrored by a negative scale, so the sign has to survive each new width.
    for (const Ref<QuelImage>& side : _sides)
        side->setScaleX(std::copysign(width / side->texture()->Width(), side->scaleX()));
}

} // namespace game_lib
