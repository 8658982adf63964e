/*
 * Plays the opening scene and then keeps it on screen as a flat picture with a turning windmill.
 * The static Instance is the shared intro: constructed() sets it, and Close and Cleanup clear it.
 * Callbacks at fixed frames start the sound effect and the music, and stop a short intro early.
 * When playback completes, the two windmill parts are saved, the scene is captured, the parts are
 * unloaded and the picture takes their place. Close skips that conversion and goes to Cleanup, at
 * once or after a fade.
 */
#include "game_lib/intro/IntroAnimation.h"

#include "game_lib/audio/Music.h"
#include "game_lib/audio/PauseableSoundEffect.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/NewMapManager.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/ClipLibrary.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

// Lower than both sound frames, 90 and 130, so a short intro is stopped ahead of their callbacks.
constexpr int SHORT_INTRO_END_FRAME = 71;
constexpr int INTRO_SFX_START_FRAME_B = 90;
constexpr int INTRO_MUSIC_START_FRAME = 130;
constexpr double SILENCE_AFTER_MUSIC = 1;
constexpr double WINDMILL_TURN_TIME = 30;
// From the middle of the nose.
constexpr Point WINDMILL_AXLE{3, 4};

InstanceNamedAnimation::Names partNames() {
    return {"inst_sky",    "inst_clouds",  "inst_mountains", "inst_volcano",        "inst_mgOn",
            "inst_mgOff",  "inst_gateOn",  "inst_gateOff",   "inst_wallOn",         "inst_wallOff",
            "inst_signOn", "inst_signOff", "inst_fg",        "inst_windmillBlades", "inst_windmillNose"};
}

// The sign's clip has one frame label per language in upper case, so "en" selects "EN". A part of
// the wrong type or a label that throws is only traced, and the intro plays on without the
// translation.
Callback<DisplayObject&> signTranslator(const char* state) {
    return closure([state](DisplayObject& part) {
        try {
            dynamic_cast<Clip&>(part).get("inst_sign")->gotoAndStop(asciiUpper(LocalizedStrings::Language));
        } catch (const std::exception& error) {
            trace(fmt::format("Exception setting Sign {} frame: {}", state, describe(error)));
        }
    });
}

// Asks about the map when the silence is over, not when the intro music starts, because the player
// may have moved on by then.
void resumeUsualMusic() {
    if (NewMapManager::mapShowing())
        Music::play(Music::Title);
    else
        Music::playGameLoop();
}

// Uses free functions only, so the usual music returns even if the intro has been closed in the
// meantime.
void startMusic() {
    Music::play(Music::Intro, false, [] { TimeMan::callAfter(&resumeUsualMusic, SILENCE_AFTER_MUSIC); });
}

} // namespace

IntroAnimation::IntroAnimation(const std::string& type)
    : InstanceNamedAnimation(
          ClipLibrary::create("ts_link_intro_anim"), partNames(),
          {.instanceCallbacks = {{"inst_signOn", signTranslator("On")}, {"inst_signOff", signTranslator("Off")}}}) {
    interactive = true;
    setAnimType(type);
    CallFunctionAtFrame(method(this, &IntroAnimation::startSound), INTRO_SFX_START_FRAME_B);
    CallFunctionAtFrame(&startMusic, INTRO_MUSIC_START_FRAME);
}

void IntroAnimation::constructed() {
    InstanceNamedAnimation::constructed();
    Instance = QuelStage::current()->getLayerBase()->addChild(this);
}

// An existing intro is returned with the type it has; the argument counts only for a new one.
Ref<IntroAnimation> IntroAnimation::CreateIntroAnimation(const std::string& type) {
    return Instance ? Instance : make<IntroAnimation>(type);
}

void IntroAnimation::CloseAnimation(bool fade) {
    if (Instance)
        Instance->Close(fade);
}

// An unchanged type returns early, so the stop callback is not registered twice. Going from short
// to full has to name the same method and frame as the registration, or the intro would still stop
// at frame 71.
void IntroAnimation::setAnimType(const std::string& type) {
    if (type.empty() || type == _introType)
        return;
    _introType = type;
    if (type == INTRO_TYPE_SHORT)
        CallFunctionAtFrame(method(this, &IntroAnimation::Stop), SHORT_INTRO_END_FRAME);
    else
        RemoveCallbackAtFrame(method(this, &IntroAnimation::Stop), SHORT_INTRO_END_FRAME);
}

// While waitsFor answers true nothing is started, neither the mascots nor the scene, so they begin
// together. onStarted is moved only after that check, which still needs it.
void IntroAnimation::Play(Completion<> onStarted) {
    if (waitsFor(_zindleAnims, onStarted))
        return;
    for (const auto& mascot : _zindleAnims)
        addChild(mascot)->Play();
    Animation::Play(std::move(onStarted));
}

void IntroAnimation::Stop() {
    stopSound();
    for (const auto& mascot : _zindleAnims)
        mascot->Stop();
    Animation::Stop();
}

void IntroAnimation::startSound() {
    stopSound();
    _soundEffect = SoundEffects::play("introanimsfx2");
}

// Empties the field before stopping the effect, so a second call finds nothing to stop.
void IntroAnimation::stopSound() {
    if (_soundEffect)
        SoundEffects::stop(std::exchange(_soundEffect, nullptr));
}

void IntroAnimation::Complete() {
    Animation::Complete();
    // There are no parts when it has been converted already, or closed by the callback.
    if (!GetElements().empty())
        convertToStill();
}

// The order matters. Blades and nose leave first, so that they are not in the picture and survive
// the unloading; the picture is taken while the other parts still exist.
void IntroAnimation::convertToStill() {
    _windmillBlades = takePart("inst_windmillBlades");
    _windmillNose = takePart("inst_windmillNose");
    const Ref<QuelTexture> picture = QuelUtils::getScreenShotTexture();
    unload();
    Screenshot = addChild(make<QuelImage>(picture));
    Screenshot->setX(AppBase::VisibleOffset);
    if (_windmillBlades && _windmillNose)
        turnWindmill();
}

// Striking the texture from the disposal list keeps it alive through unload. From then on Cleanup
// has to dispose of it.
Ref<QuelImage> IntroAnimation::takePart(std::string_view partName) {
    const auto part = removeChild(getChildByName(partName)).as<QuelImage>();
    if (part)
        std::erase(_texturesToDispose, part->texture());
    return part;
}

void IntroAnimation::turnWindmill() {
    QuelImage& blades = *addChild(_windmillBlades);
    const QuelImage& nose = *addChild(_windmillNose);
    // Read first: setting any placement value discards the pose's matrix.
    const double rotation = blades.mRotation();
    const Point scale{blades.mScaleX(), blades.mScaleY()};
    // The blades turn about the middle of their texture, which is placed on the axle. With the
    // nose at (100, 50) and its texture's centre at (20, 10), the blades go to (123, 64).
    const Point middle = blades.texture()->getBounds().center();
    blades.setOffset(middle.x, middle.y);
    blades.setPosition(nose.mPosition() + nose.texture()->getBounds().center() + WINDMILL_AXLE);
    blades.setScale(scale.x, scale.y);
    // A full turn ends at the angle where it began, for example from 15 to 375, so the repeat
    // shows no jump.
    _windmillAnim = GenericEaser::ease(&blades, WINDMILL_TURN_TIME)->addProp("rotation", rotation, rotation + 360);
    _windmillAnim->Repeat = true;
}

// Calls the base Cleanup by name, since the override would also take the intro off the stage,
// where the still has yet to appear. It runs again at the final Cleanup, by which time the mascot
// list is empty.
void IntroAnimation::unload() {
    interactive = false;
    for (const auto& mascot : std::exchange(_zindleAnims, {}))
        mascot->Cleanup();
    InstanceNamedAnimation::Cleanup();
}

void IntroAnimation::Close(bool fade) {
    forgetInstance();
    // The base version, not the override, so the completion is reported without building a still
    // that is about to go.
    Animation::Complete();
    if (fade)
        GenericEaser::fadeOut(this, FADE_TIME, method(this, &IntroAnimation::Cleanup), true);
    else
        Cleanup();
}

void IntroAnimation::Cleanup() {
    forgetInstance();
    _soundEffect = nullptr;
    if (_windmillAnim)
        std::exchange(_windmillAnim, nullptr)->terminate();
    // These images own their textures since convertToStill, outside the base class's disposal
    // list. Each field is emptied as it is disposed of, so a repeated Cleanup skips it.
    for (Ref<QuelImage>* image : {&Screenshot, &_windmillBlades, &_windmillNose})
        if (*image)
            std::exchange(*image, nullptr)->texture()->Atlas->dispose();
    removeFromParent();
    unload();
}

// A new intro may have been made while this one faded.
void IntroAnimation::forgetInstance() {
    if (Instance == this)
        Instance = nullptr;
}

} // namespace game_lib
