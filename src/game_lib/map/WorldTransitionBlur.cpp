/*
 * Covers the map with a still picture of the screen and times the change of worlds by its fades.
 * `fadeIn` takes the picture if there is none and `fadeOut` ends by freeing it. One easer, one
 * direction and one callback are kept at a time, so starting a fade first stops the one before.
 */
#include "game_lib/map/WorldTransitionBlur.h"

#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"

namespace game_lib {

namespace {

constexpr int BLUR_PASSES = 1;
constexpr double DOWNSCALE = 4;
constexpr double BRIGHTNESS = 0.6;

} // namespace

WorldTransitionBlur::WorldTransitionBlur(double fadeTime) : _fadeTime(fadeTime) {
    interactive = false;
}

void WorldTransitionBlur::fadeIn(Completion<> onDone) {
    if (_disabled || fade == Fade::In)
        return;
    if (!_blurImage)
        takePicture();
    startFade(Fade::In, 1, std::move(onDone));
}

void WorldTransitionBlur::fadeOut(Completion<> onDone) {
    if (!_disabled && fade != Fade::Out)
        startFade(Fade::Out, 0, std::move(onDone));
}

void WorldTransitionBlur::takePicture() {
    const auto texture = QuelUtils::getScreenShotTexture(BLUR_PASSES, DOWNSCALE);
    // Without a screenshot there is nothing to show, but the fade still runs and calls back.
    if (!texture)
        return;
    // The screen's corners are converted to local coordinates, so the reduced picture is stretched
    // over the whole stage wherever this container sits.
    const Point corner = globalToLocal({0, 0});
    const Point size = globalToLocal({GameRoot::StageWidth, GameRoot::StageHeight}) - corner;
    _blurImage = addImage(texture, corner.x, corner.y, size.x / texture->Width(), size.y / texture->Height());
    QuelUtils::setObjectColor(_blurImage, BRIGHTNESS, BRIGHTNESS, BRIGHTNESS);
}

void WorldTransitionBlur::startFade(Fade direction, double toAlpha, Completion<> onDone) {
    stopFade();
    fade = direction;
    onFadeEnded = std::move(onDone);
    // Alpha starts at 1 in both directions. Fading in thus goes from 1 to 1 and serves as a timer.
    easer = GenericEaser::ease(this, _fadeTime, GenericEaser::LINEAR, method(this, &WorldTransitionBlur::onFaded))
                ->addProp("alpha", 1, toAlpha);
}

void WorldTransitionBlur::stopFade() {
    fade = Fade::None;
    if (easer)
        std::exchange(easer, nullptr)->terminate();
}

void WorldTransitionBlur::onFaded() {
    // The direction is cleared before the callback, so a new fade can be started from there.
    if (std::exchange(fade, Fade::None) == Fade::Out)
        remove();
    onFadeEnded.finish();
}

void WorldTransitionBlur::remove() {
    if (!_blurImage)
        return;
    // A fade-out runs on, since its end is what ends the world change.
    if (fade == Fade::In)
        stopFade();
    _blurImage->texture()->Atlas->dispose();
    removeChild(std::exchange(_blurImage, nullptr));
}

// `remove` leaves a fade-out running, so `stopFade` has to follow it.
void WorldTransitionBlur::cleanup() {
    remove();
    stopFade();
    onFadeEnded = {};
}

} // namespace game_lib
