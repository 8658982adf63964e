/*
 * Shows a placard with the stroke or level result, which rises from below the screen, stays for a
 * while and drops out again. show starts the rise, onArrived starts the rays and sheens, and the
 * end of the slow sheen calls hide; after the fall, done finishes the completions and cleanup
 * removes everything. CurrentProgress points to the placard in force, and the constructor hides
 * the previous one before taking its place. Closing marks a placard on its way out, so that late
 * steps do not start new animations.
 */
#include "game_lib/hud/LevelProgress_v2.h"

#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/RayEffectAnimation.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

// Split into a rise of 0.225 and a bob of 0.075 seconds; the exit is split likewise into 0.03 and
// 0.27.
constexpr double ENTER_TIME = 0.3;
constexpr double EXIT_TIME = 0.3;
constexpr double BOB_HEIGHT = 40;
constexpr double STAY_TIME = 2;
constexpr double RAY_TIME = 1.2;
constexpr double SURGE_DELAY = 0.6;
constexpr double QUICK_SHEEN_TIME = 0.6;
constexpr double SUBTITLE_SIZE = 45;

std::string randomLine(const std::vector<std::string>& keys) {
    // An empty list gives an empty line, which also keeps randUint from being asked for a choice
    // among none.
    return keys.empty() ? "" : L(keys[Util::randUint(static_cast<uint32_t>(keys.size()))]);
}

} // namespace

LevelProgress_v2::LevelProgress_v2(Completion<> onComplete) : OnComplete(std::move(onComplete)) {
    // Must come before CurrentProgress is set below, or this placard would hide itself.
    hideCurrent();
    interactive = false;
    ClickShield = make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0);
    ClickShield->setX(AppBase::VisibleOffset);
    ClickShield->alpha = 0;

    const Ref<GameBoard> board = GameRoot::currentBoard();
    CurrentRound = board->CurrentRound;
    // Rounds count from 0. With a par of 5, rounds 0 to 4 show strokes 1 to 5, and round 5 shows
    // the level as complete.
    const bool levelComplete = CurrentRound >= board->Level->par();
    // A level can be complete without success; it then gets the title alone, with no sound and no
    // subtitle.
    LevelCompletedSuccessfully = levelComplete && board->MetChallenge() && board->NumStarsEarned() > 0;
    if (LevelCompletedSuccessfully)
        SoundEffects::play("levelProgressComplete");

    addRays();
    const std::string title = levelComplete ? L("LEVEL_COMPLETE") : L("STROKE_PROGRESS", {{"x", CurrentRound + 1}});
    const std::string subtitle = chooseSubtitle(levelComplete);
    StrokeText = addChild(PlacardImages::buildDynamicPlacard(title, 0.8));
    StrokeText->setPosition(0, subtitle.empty() ? 10 : -10);
    if (!subtitle.empty())
        addSubtitle(subtitle);

    // A hidden copy of the title in the same place, shared by both sheens as their mask, so that
    // they shine only within its shape.
    const auto mask = addImage(StrokeText->texture(), 0, StrokeText->y());
    mask->visible = false;
    StrokeSheen = addSheen(mask, 50, 0.2);
    StrokeSheen2 = addSheen(mask, 25, 0.4);
    setPosition(AppBase::ScreenWidth / 2.0, hiddenY());
    CurrentProgress = this;
}

LevelProgress_v2::~LevelProgress_v2() = default;

Ref<LevelProgress_v2> LevelProgress_v2::showCurrent(Completion<> onComplete, Completion<> onShowComplete) {
    const auto placard = make<LevelProgress_v2>(std::move(onComplete));
    placard->show(std::move(onShowComplete));
    return placard;
}

void LevelProgress_v2::hideCurrent(bool animate, Completion<> onHideComplete) {
    if (CurrentProgress)
        CurrentProgress->hide(animate, std::move(onHideComplete));
}

std::string LevelProgress_v2::chooseSubtitle(bool levelComplete) const {
    if (levelComplete)
        return LevelCompletedSuccessfully ? randomLine(GameSettings::LevelCompleteSuccessStrings.texts()) : "";
    return CurrentRound == 0 ? L("GOOD_LUCK") : randomLine(GameSettings::LevelStrokeProgressStrings.texts());
}

void LevelProgress_v2::addRays() {
    RayAnim = addChild(RayEffectAnimation::createRewardAnimationFromStyle({.numRays = 15,
                                                                           .rotationRate = 60,
                                                                           .showEmitter = LevelCompletedSuccessfully,
                                                                           .ellipseHalfWidth = 100,
                                                                           .ellipseHalfHeight = 40,
                                                                           .horizontalScale = 2,
                                                                           .verticalScale = 1.2}));
}

void LevelProgress_v2::addSubtitle(const std::string& text) {
    const auto subtitle =
        make<QuelTextRendered>(300, 150, text, TextStyles::getTextFormat(TextStyles::YELLOW_GAME, SUBTITLE_SIZE));
    subtitle->setFilters(TextStyles::getTextFilters(TextStyles::YELLOW_GAME, SUBTITLE_SIZE));
    subtitle->center();
    addChild(subtitle)->setPosition(0, 55);
}

Ref<QuelImage> LevelProgress_v2::addSheen(const Ref<QuelImage>& mask, double width, double strength) {
    const QuelTexture& title = *StrokeText->texture();
    const auto sheen = addImage(Textures::SquareMask, -title.Width() / 2, StrokeText->y());
    sheen->center();
    // Twice the height of the title, so the strip still reaches past its upper and lower edge when
    // tilted.
    sheen->setScale(width / Textures::SquareMask->Width(), 2 * title.Height() / Textures::SquareMask->Height());
    sheen->setRotation(40);
    sheen->setColorTransform({.alphaMultiplier = strength, .redOffset = 255, .greenOffset = 255});
    sheen->setAdditive();
    sheen->setMask(mask);
    return sheen;
}

// A whole title height below the bottom edge: on a screen 768 high, a title 100 high waits at 868.
double LevelProgress_v2::hiddenY() const {
    return AppBase::ScreenHeight + StrokeText->texture()->Height();
}

Ref<GenericEaser> LevelProgress_v2::sweep(const Ref<QuelImage>& sheen, double seconds, Callback<> onDone) {
    // The title is centred on the placard's origin, so one 400 wide is crossed from -200 to 200.
    const double edge = StrokeText->texture()->Width() / 2;
    return GenericEaser::ease(sheen, seconds, {}, std::move(onDone))->addProp("x", -edge, edge);
}

Ref<GenericEaser> LevelProgress_v2::moveTo(double targetY, double seconds, const Easing& curve, Callback<> onDone) {
    // One vertical motion runs at a time; two would both write the position.
    if (InOutAnim)
        InOutAnim->terminate();
    return InOutAnim = GenericEaser::translateTo(this, x(), targetY, seconds, curve, std::move(onDone));
}

void LevelProgress_v2::show(Completion<> onShowComplete) {
    onShown = std::move(onShowComplete);
    const auto layer = GameRoot::GameStage->getLayerBase();
    // Added first, so the transparent shield lies beneath the placard.
    layer->addChild(ClickShield);
    layer->addChild(this);
    const double middle = AppBase::ScreenHeight / 2.0;
    const auto bob = [this, middle] {
        moveTo(middle, 0.25 * ENTER_TIME, GenericEaser::WAVE, method(this, &LevelProgress_v2::onArrived))->Reset = true;
    };
    // The rise goes 40 units past the middle, and the bob then brings the placard back to it.
    moveTo(middle - BOB_HEIGHT, 0.75 * ENTER_TIME, GenericEaser::ACCEL, closure(this, bob));
}

void LevelProgress_v2::onArrived() {
    onShown.finish();
    // Finishing onShown runs the caller's code, which may already have hidden the placard.
    if (Closing)
        return;
    RayAnim->start(true);
    TimeMan::callAfter(closure(this,
                               [this] {
                                   // cleanup sets RayAnim to null, and this delayed call may come
                                   // after it.
                                   if (RayAnim)
                                       RayAnim->stop(true);
                               }),
                       RAY_TIME);
    TimeMan::callAfter(method(this, &LevelProgress_v2::surge), SURGE_DELAY);
    // The slow sheen doubles as the timer of the stay: when it has crossed the title after 2
    // seconds, the placard hides.
    SheenAnim = sweep(StrokeSheen, STAY_TIME, closure(this, [this] { hide(); }));
}

void LevelProgress_v2::surge() {
    if (RayAnim)
        RayAnim->raySurge();
    if (!Closing)
        SheenAnim2 = sweep(StrokeSheen2, QUICK_SHEEN_TIME);
}

void LevelProgress_v2::hide(bool animate, Completion<> onHideComplete) {
    // Cleans up at once, even if the animated exit has already begun.
    if (!animate)
        return cleanup();
    if (Closing)
        return;
    // Stops the running tweens before the exit starts its own, as leave would otherwise terminate
    // the new motion too.
    leave();
    onHidden = std::move(onHideComplete);
    const auto fall = [this] {
        moveTo(hiddenY(), 0.9 * EXIT_TIME, GenericEaser::POWERIN, method(this, &LevelProgress_v2::done));
    };
    moveTo(y() - BOB_HEIGHT, 0.1 * EXIT_TIME, GenericEaser::POWERINOUT, closure(this, fall));
}

// Runs twice in an animated exit, from hide and again from cleanup, so each step must bear
// repeating.
void LevelProgress_v2::leave() {
    Closing = true;
    for (const Ref<GenericEaser>& tween : {SheenAnim, SheenAnim2, InOutAnim})
        if (tween)
            tween->terminate();
    // By the second run a newer placard may have taken over, and its pointer must stay.
    if (CurrentProgress == this)
        CurrentProgress = nullptr;
}

void LevelProgress_v2::done() {
    // Both are finished before cleanup, which empties them.
    onHidden.finish();
    OnComplete.finish();
    cleanup();
}

void LevelProgress_v2::cleanup() {
    leave();
    if (RayAnim)
        RayAnim->stop();
    ClickShield->removeFromParent();
    removeChildren();
    removeFromParent();
    RayAnim = nullptr;
    OnComplete = onShown = onHidden = {};
}

} // namespace game_lib
