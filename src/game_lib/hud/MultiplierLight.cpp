/*
 * Stacks a glowing image on a plain one and pulses the upper one for as long as the lamp is lit.
 * Switching on shows the lamp at once and starts glowOnce, which calls itself again after each
 * pulse; switching off fades the whole lamp and then hides it.
 */
#include "game_lib/hud/MultiplierLight.h"

#include "game_lib/assets/Textures.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double FADE_TIME = 0.2;
constexpr double GLOW_TIME = 1;
constexpr double GLOW_LOW = 0.3;

} // namespace

MultiplierLight::MultiplierLight(const std::string& texturePrefix) {
    addImage(Textures::MiscGame->getTexture(texturePrefix + "0001"));
    glow = addImage(Textures::MiscGame->getTexture(texturePrefix + "0002"));
    setOffset(glow->texture()->Width() / 2, glow->texture()->Height() / 2);
    name = texturePrefix;
    visible = false;
}

void MultiplierLight::activate(bool on) {
    if (std::exchange(_isOn, on) == on)
        return;
    // A fade still running would go on dimming the lamp, and then hide it, after it was switched
    // on again.
    if (_fadeAnim)
        _fadeAnim->terminate();
    if (!on) {
        _fadeAnim = GenericEaser::fadeOut(this, FADE_TIME, closure(this, [this] { visible = false; }));
        return;
    }
    alpha = 1;
    visible = true;
    glowOnce();
    if (const auto holder = parent())
        holder->addChild(this);
}

void MultiplierLight::glowOnce() {
    if (glowAnim)
        glowAnim->terminate();
    // This is where the chain of pulses ends, once the lamp is hidden or off the stage.
    if (!visible || !isOnStage())
        return;
    glowAnim = GenericEaser::ease(glow, GLOW_TIME, GenericEaser::WAVE, method(this, &MultiplierLight::glowOnce))
                   ->addProp("alpha", 1, GLOW_LOW);
    glowAnim->Reset = true;
}

} // namespace game_lib
