/*
 * Runs the board's mode effects: background tint, flames, smoke, flawless frame and stars,
 * placards, sounds and the HUD's light, as well as the bonus for a completed challenge. The start
 * and end methods set targets such as tint, flame colours and gravity, and frame listeners carry
 * the tint fade, the background copy and the blaze towards them. Fire and fever share one flame
 * emitter, whose gravity sets the heat of the glow and decides when the blaze goes out. stop still
 * uses the elements that cleanup drops, so it has to be called first.
 */
#include "game_lib/effects/GameBoardEffects.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/FireGlow.h"
#include "game_lib/effects/TintBake.h"
#include "game_lib/effects/placards/GameBoardEffectModePlacard.h"
#include "game_lib/effects/placards/GameBoardEffectSuperComboPlacard.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelOffscreenLayer.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureSource.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double TINT_FADE_TIME = 0.5;
constexpr double VIGNETTE_FADE_TIME = 0.5;
constexpr double SMOKE_DEPTH = 60;
constexpr double SMOKE_TIME = 2;
constexpr double CONVERSION_STAGGER = 0.3;
// The blaze's sides reach 430 up from the bottom edge, and the flames at their highest about 350.
constexpr double FIRE_BAND = 440;
constexpr double FIRE_RESOLUTION = 0.5;

constexpr double FRAME_TOP = 45;
constexpr double FRAME_HEIGHT = 724;
constexpr double FRAME_SIDE_WIDTH = 71;
constexpr double CLOCK_HEIGHT = 40;

constexpr ColorTransform FEVER_FRAME_TINT{.greenMultiplier = 0.5, .redOffset = 64};
constexpr ColorArgb FIRE_START{1, 0.23, 0.03, 1};
constexpr ColorArgb FIRE_END{1, 0.15, 0, 0};
constexpr ColorArgb FEVER_START{1, 0.2, 0.9, 1};
constexpr ColorArgb FEVER_END{0.9, 0.1, 1, 0};
// Turns the blaze's yellows pink and its oranges magenta.
constexpr ColorTransform FEVER_GLOW_TINT{.redMultiplier = 0.95, .greenMultiplier = 0.3, .blueOffset = 200};

// Visible width as a multiple of the design width: 1.25 when a quarter more is visible. The flames
// and the flawless frame are stretched by it to span the visible width. The cast keeps the
// division from being cut to a whole number.
double screenStretch() {
    return static_cast<double>(AppBase::VisibleWidth) / AppBase::ScreenWidth;
}

// The flame's art has nothing but empty columns in the outer eighth of each side; a quad without them is a quarter
// cheaper to fill, and the flames' sizes in their description are those of the trimmed width.
Ref<QuelTexture> trimmedFlame() {
    const Ref<QuelTextureSource>& source = Particles::FlameTexture->Atlas->TextureSource;
    const auto atlas = make<QuelTextureAtlas>(source);
    const double width = source->width();
    // From a source 64 wide this takes the 48 columns that start at 8.
    return atlas->addTexture("default", width / 8, 0, width * 3 / 4, source->height());
}

// Turned and coloured in advance, the stars and flames draw as plain upright quads: a software driver then fills the
// tiles they touch, and the background and cards beneath them, on its fast path. The flames lean no more than 30
// degrees either way, so a few turns cover them.
constexpr ParticleFrames::Steps FLAME_FRAMES{.turns = 12, .ages = 8};
// A card's trail turns with its flight. Both it and the burst at the take-off live a third of a second and shrink as
// they go, so fewer steps serve.
constexpr ParticleFrames::Steps TRAIL_FRAMES{.turns = 16, .ages = 4, .anyTurn = true};
constexpr ParticleFrames::Steps TAKE_OFF_FRAMES{.turns = 8, .ages = 4};

// Builds an emitter centred across the screen that stays invisible until its mode shows it.
// Without steps in `frames` it gets no frames prepared in advance.
Ref<QuelEmitter> hiddenEmitter(const Ref<QuelEmitterConfig>& config, double y, const Ref<QuelTexture>& texture = {},
                               const std::optional<ParticleFrames::Steps>& frames = {}) {
    const auto emitter = make<QuelEmitter>(config, texture);
    if (frames)
        emitter->drawFrom(ParticleFrames::make(config, emitter->mTexture, *frames));
    emitter->setPosition(AppBase::ScreenWidth / 2.0, y);
    emitter->visible = false;
    return emitter;
}

// Turns a tint such as 0xFF8000 into multipliers of 1, about 0.5 and 0, so that the baked copy
// gets the colour that setTintMult gives the live picture.
ColorTransform multiplying(uint32_t color) {
    const ColorArgb channels = ColorArgb::fromRgb(color);
    return {.redMultiplier = channels.red, .greenMultiplier = channels.green, .blueMultiplier = channels.blue};
}

} // namespace

GameBoardEffects::GameBoardEffects(GameBoard* board) : _board(board) {
    _flawlessEmitter = hiddenEmitter(Particles::FlawlessVignetteConfig, AppBase::ScreenHeight / 2.0,
                                     Particles::StarTexture, Particles::StarFrames);
    // The configuration is cloned because setFlameColors writes into it, and the shared one must
    // keep its own colours.
    _fireEmitter =
        hiddenEmitter(Particles::FireWideConfig->clone(), AppBase::ScreenHeight, trimmedFlame(), FLAME_FRAMES);
    _flawlessEmitter->name = "flawlessStars";
    _fireEmitter->name = "flames";
    _fireEmitter->setScaleX(screenStretch());
    _smokeEmitter = hiddenEmitter(Particles::SmokeConfig, AppBase::ScreenHeight + SMOKE_DEPTH);
    _smokeEmitter->name = "smoke";
    _fireGlow = make<FireGlow>();
    buildFlawlessFrame();

    // Later children draw over earlier ones, so the smoke lies under the frame and stars, and the
    // fire added below lies over them all.
    board->UnderCards->addChild(_smokeEmitter);
    board->UnderCards->addChild(_flawlessFrame);
    board->UnderCards->addChild(_flawlessEmitter);
    // The blaze and the flames are soft light, drawn at half the resolution into a band along the bottom edge.
    if (_fireEmitter->frames()) {
        // The band takes its left edge and width from the visible area, not the design screen, so
        // that the stretched flames are not cut off at the sides.
        const Rectangle band{double(AppBase::VisibleOffset), AppBase::ScreenHeight - FIRE_BAND,
                             double(AppBase::VisibleWidth), FIRE_BAND};
        _fireLayer = make<QuelOffscreenLayer>(band, FIRE_RESOLUTION);
        _fireLayer->name = "fireLayer";
        board->UnderCards->addChild(_fireLayer);
    }
    // Without prepared frames there is no offscreen layer, and the fire goes directly under the
    // cards. The glow is added first so that the flames draw over it.
    QuelElementContainer& fire = _fireLayer ? *_fireLayer : *board->UnderCards;
    fire.addChild(_fireGlow);
    fire.addChild(_fireEmitter);
    _trailFrames = ParticleFrames::make(Particles::FlameTrailConfig, Particles::FlameTexture, TRAIL_FRAMES);
    _takeOffFrames =
        ParticleFrames::make(Particles::FlameTrailExplosionConfig, Particles::FlameTexture, TAKE_OFF_FRAMES);
    // The frames are drawn as the level starts, rather than in the frame in which the mode does.
    if (const Ref<QuelStage> stage = board->UnderCards->stage())
        for (const Ref<ParticleFrames>& frames :
             {_flawlessEmitter->frames(), _fireEmitter->frames(), _trailFrames, _takeOffFrames})
            if (frames)
                frames->ready(*stage);
}

// Two strips, mirrored into each of the four corners.
void GameBoardEffects::buildFlawlessFrame() {
    _flawlessFrame = make<QuelElementContainer>();
    _flawlessFrame->name = "flawlessFrame";
    _flawlessFrame->interactive = _flawlessFrame->visible = false;
    _flawlessFrame->alpha = 0;
    _flawlessFrame->setX(AppBase::VisibleOffset);
    _flawlessFrame->setScaleX(screenStretch());
    _frameArt = {Textures::MiscGame->getTexture("FlawlessVert"), Textures::MiscGame->getTexture("FlawlessHoriz")};
    const auto& [side, top] = _frameArt;
    // `down` and `inward` serve both as mirror signs and as directions. With both at 1, the side
    // strip sits at x = -1, y = 45 and the top strip at x = 71. With both at -1, y becomes 45 +
    // 724 = 769, and x is counted back from the right edge of the design screen.
    for (const double down : {1, -1}) {
        const double y = down > 0 ? FRAME_TOP : FRAME_TOP + FRAME_HEIGHT;
        for (const double inward : {1, -1}) {
            const double edge = inward > 0 ? 0 : AppBase::ScreenWidth;
            _flawlessFrame->addImage(side, edge - inward, y, inward, down, 0, false);
            _flawlessFrame->addImage(top, edge + inward * FRAME_SIDE_WIDTH, y, inward, down, 0, false);
        }
    }
}

void GameBoardEffects::announce(Placard& placard, const Ref<QuelTexture>& title, const Ref<QuelTexture>& subtext) {
    // The placard is built at the first announcement and queued again at later ones, so title and
    // subtext matter only that first time.
    if (!placard)
        placard = make<GameBoardEffectModePlacard>(title, subtext);
    placard->queue();
}

void GameBoardEffects::withdraw(const Placard& placard) {
    if (placard)
        placard->hide(true);
    // The HUD is refreshed even if no placard was ever made, since the end methods rely on this
    // call to update its lights.
    updateHUDLight();
}

void GameBoardEffects::setBackgroundTint(uint32_t color) {
    // Asking again for the colour already aimed at must not restart the fade. Several end methods
    // set the tint in turn, so this happens often.
    if (color == _tintColor)
        return;
    _tintColorStart = std::exchange(_tintColor, color);
    _tintPct = 0;
    TimeMan::frameListen(method(this, &GameBoardEffects::onTintFrameUpdate));
}

void GameBoardEffects::onTintFrameUpdate(const UpdateEvent& event) {
    // A frame of 0.05 seconds adds 0.1. The cap makes the last step land on exactly 1, which the
    // equality tests below depend on.
    _tintPct = std::min(_tintPct + event.UpdateIdealDelta / TINT_FADE_TIME, 1.0);
    if (_tintPct == 1)
        TimeMan::stopFrameListen(method(this, &GameBoardEffects::onTintFrameUpdate));
    // Only the last step counts as lasting, so no copy is baked for the colours passed through on
    // the way.
    showTint(Util::interpolateColor(_tintColorStart, _tintColor, _tintPct), _tintPct == 1);
}

// Tints the live picture at once and, for a lasting colour, starts baking a tinted copy that
// onCopyFrameUpdate later puts in its place. The cover and any unfinished baking are dropped
// first, because they belong to an earlier colour.
void GameBoardEffects::showTint(uint32_t color, bool lasting) {
    uncoverBackground();
    TimeMan::stopFrameListen(method(this, &GameBoardEffects::onCopyFrameUpdate));
    const Ref<QuelImage>& picture = Background::BackgroundImg;
    if (!picture)
        return;
    picture->setTintMult(color);
    const Ref<QuelStage> stage = picture->stage();
    if (!lasting || color == NO_TINT || !stage || !picture->parent())
        return;
    // A copy is reused for as long as the background keeps its texture; a new texture needs a new
    // copy, and the old one is disposed of first. If none can be made, the tinted picture simply
    // stays in view.
    if (!_backgroundCopy || _backgroundCopy->original() != picture->texture()) {
        if (const Ref<tint_bake::TintedCopy> old = std::exchange(_backgroundCopy, nullptr))
            old->dispose();
        _backgroundCopy = tint_bake::TintedCopy::make(*stage, picture->texture());
        if (!_backgroundCopy)
            return;
    }
    // The tinted picture shows until its copy is whole, a few frames later.
    _backgroundCopy->restart(multiplying(color));
    TimeMan::frameListen(method(this, &GameBoardEffects::onCopyFrameUpdate));
}

void GameBoardEffects::onCopyFrameUpdate(const UpdateEvent&) {
    const Ref<QuelImage>& picture = Background::BackgroundImg;
    const bool current = picture && _backgroundCopy && _backgroundCopy->original() == picture->texture();
    // Each frame draws one more band, and the listener stays until drawBand reports the copy
    // finished. If the background has changed in the meantime, the listener ends without covering
    // anything.
    if (current && !_backgroundCopy->drawBand())
        return;
    TimeMan::stopFrameListen(method(this, &GameBoardEffects::onCopyFrameUpdate));
    const Ref<QuelElementContainer> parent = current ? picture->parent() : nullptr;
    if (!parent)
        return;
    // The copy is as opaque as the picture and covers it exactly, so that the picture itself need not be drawn.
    uncoverBackground();
    if (!_tintedBackground) {
        _tintedBackground = make<QuelImage>(_backgroundCopy->copy());
        _tintedBackground->name = "tintedBackground";
        _tintedBackground->interactive = false;
    }
    _tintedBackground->setTexture(_backgroundCopy->copy());
    // The copy takes over the picture's transform and visibility and goes directly above it in the
    // same parent, so whatever lay over the picture still lies over the copy.
    _tintedBackground->applyMatrix2D(picture->getLocalTransform());
    _tintedBackground->visible = picture->visible;
    parent->addChildAt(_tintedBackground, parent->getChildIndex(picture) + 1);
    _coveredPicture = picture;
    // Alpha 0 keeps the picture from being drawn while it holds its place among the children. The
    // old alpha is kept for uncoverBackground to restore.
    _coveredAlpha = std::exchange(picture->alpha, 0);
}

// Takes the copy away and gives the picture its alpha back. It has to run before a new cover is
// laid, or the alpha saved then would be the 0 left by the old one. Clearing _coveredPicture means
// that a second call restores nothing.
void GameBoardEffects::uncoverBackground() {
    if (_tintedBackground)
        _tintedBackground->removeFromParent();
    if (const Ref<QuelImage> picture = std::exchange(_coveredPicture, nullptr).get())
        picture->alpha = _coveredAlpha;
}

void GameBoardEffects::startFireMode() {
    SoundEffects::play("firemode");
    SoundEffects::play("firemodevoice");
    startFireEmitter();
    // This has to follow startFireEmitter, which resets the gravity to FlameGravityMin when the
    // flames were not yet running.
    flameGravity() = FlameGravitySpike;
    setBackgroundTint(GameSettings::FireTint);
    announce(_firePlacard, PlacardImages::FireMode, PlacardImages::FireSubtext);
}

// The flames are not stopped here; onFireFrameUpdate lets them die down. endFeverMode picks the
// tint again from the board's fire mode, so the board must have left that mode already for the
// background to lose its tint.
void GameBoardEffects::endFireMode() {
    setBackgroundTint(NO_TINT);
    endFeverMode();
    withdraw(_firePlacard);
}

// While the flames burn, a further call leaves them and their gravity alone. The sound is tested
// separately because stopFireSound can silence it without putting the flames out.
void GameBoardEffects::startFireEmitter() {
    if (!_fireEmitter->running()) {
        flameGravity() = FlameGravityMin;
        _fireEmitter->visible = true;
        _fireEmitter->start(QuelEmitter::ENDLESS, false);
        _fireGlow->ignite();
        TimeMan::frameListen(method(this, &GameBoardEffects::onFireFrameUpdate));
    }
    if (!_fireSoundChannel)
        _fireSoundChannel = SoundEffects::play("fire", 1, 0, 0, true);
}

// Leaves the emitter's `visible` as it is, whereas stop hides the emitters at once.
void GameBoardEffects::stopFireEmitter() {
    _fireEmitter->stop();
    _fireGlow->douse();
    stopFireSound();
    setBackgroundTint(NO_TINT);
    TimeMan::stopFrameListen(method(this, &GameBoardEffects::onFireFrameUpdate));
}

void GameBoardEffects::stopFireSound() {
    // Emptying the channel lets the next startFireEmitter play the sound again.
    SoundEffects::stop(std::exchange(_fireSoundChannel, nullptr));
}

void GameBoardEffects::onFireFrameUpdate(const UpdateEvent& event) {
    redrawLostCopies();
    double& gravity = flameGravity();
    const double easing = -FireBurstFade * event.UpdateIdealDelta;
    // In fire mode the gravity moves on from its spike until it reaches FlameGravityMax. Outside
    // it, a long drive at least half-way to fire sets the gravity directly. Otherwise the blaze
    // dies down with smoke until the gravity is back at FlameGravityMin, and then it is put out.
    if (_board->fireMode()) {
        if (gravity < FlameGravityMax)
            gravity += easing;
    } else if (const double nearness = _board->Longdrive->getFireNearness(); nearness >= 0.5) {
        // Maps the upper half of the nearness onto the whole range: 0.5 gives FlameGravityMin,
        // 0.75 the middle and 1 FlameGravityMax.
        gravity = FlameGravityMin + (FlameGravityMax - FlameGravityMin) * (2 * nearness - 1);
    } else if (gravity < FlameGravityMin) {
        gravity += easing;
        puffSmoke();
    } else {
        stopFireEmitter();
    }
    // The heat is 0 at FlameGravityMin and 1 at FlameGravitySpike, so the glow flares when a mode
    // starts and fades with the flames.
    _fireGlow->setHeat((gravity - FlameGravityMin) / (FlameGravitySpike - FlameGravityMin));
}

void GameBoardEffects::puffSmoke() {
    // Called on every frame while the blaze dies down, so a puff still running must not be started
    // afresh.
    if (_smokeEmitter->running())
        return;
    _smokeEmitter->visible = true;
    _smokeEmitter->start(SMOKE_TIME, false);
}

// Flames drawn from frames take the new colours at once; others get their colours when the emitter joins the stage,
// so it has to join again.
void GameBoardEffects::setFlameColors(const ColorArgb& start, const ColorArgb& end, const ColorTransform& glowTint) {
    QuelEmitterConfig& config = *_fireEmitter->getConfig();
    // The glow's tint is changed only together with these colours, so equal colours mean that it
    // is right as well. endFeverMode relies on this return when fever was not on.
    if (config.mStartColor == start && config.mEndColor == end)
        return;
    config.mStartColor = start;
    config.mEndColor = end;
    _fireGlow->setTint(glowTint);
    if (_fireEmitter->frames())
        return;
    const Ref<QuelElementContainer> layer = _fireEmitter->parent();
    // The index is taken before the removal so that the emitter returns to its place above the
    // glow.
    const int index = layer->getChildIndex(_fireEmitter);
    layer->addChildAt(layer->removeChild(_fireEmitter), index);
}

// Recolours the blaze and sends its gravity back to the spike, but does not start the emitter;
// that is left to startFireEmitter.
void GameBoardEffects::startFeverMode() {
    setBackgroundTint(GameSettings::FeverTint);
    announce(_feverPlacard, PlacardImages::FeverMode, PlacardImages::FeverSubtext);
    tintFlawlessFrame(true);
    setFlameColors(FEVER_START, FEVER_END, FEVER_GLOW_TINT);
    flameGravity() = FlameGravitySpike;
}

void GameBoardEffects::endFeverMode() {
    // cleanup empties this pointer, so a call that comes after it ends here. The endings of fire
    // mode and flawless mode both pass through this method, whether or not fever was on.
    if (!_fireEmitter)
        return;
    // Fever can end while fire mode goes on, and the background then returns to the fire tint.
    setBackgroundTint(_board->fireMode() ? GameSettings::FireTint : NO_TINT);
    tintFlawlessFrame(false);
    setFlameColors(FIRE_START, FIRE_END, {});
    withdraw(_feverPlacard);
}

// Fever's colours are drawn into copies of the strips the first time, which then draw as plainly as the originals.
void GameBoardEffects::tintFlawlessFrame(bool fever) {
    const Ref<QuelStage> stage = _flawlessFrame->stage();
    // Copies are wanted only for fever and need a stage to be drawn on. Without one, the colour
    // transform further down does the tinting.
    for (size_t strip = 0; strip < _frameArt.size() && fever && stage; ++strip) {
        Ref<tint_bake::TintedCopy>& copy = _feverFrameArt[strip];
        if (!copy) {
            copy = tint_bake::TintedCopy::make(*stage, _frameArt[strip]);
            if (copy)
                copy->restart(FEVER_FRAME_TINT);
        }
        // This also covers a copy made in an earlier call that is not whole yet.
        if (copy)
            copy->drawWhole();
    }
    // Both strips must be whole before either copy is used, so that the frame does not mix copied
    // and transformed strips.
    const bool copied = std::ranges::all_of(_feverFrameArt, [](const auto& copy) { return copy && copy->whole(); });
    for (const Ref<QuelElement>& child : _flawlessFrame->children()) {
        const auto strip = child.as<QuelImage>();
        // The images carry no mark of which strip they show, so the texture tells. It may be the
        // original or the fever copy, depending on what the previous call left there.
        const bool side =
            strip->texture() == _frameArt[0] || (_feverFrameArt[0] && strip->texture() == _feverFrameArt[0]->copy());
        const size_t which = side ? 0 : 1;
        strip->setTexture(fever && copied ? _feverFrameArt[which]->copy() : _frameArt[which]);
        // A copy has the fever colours in its pixels already, so the transform is cleared for it;
        // otherwise the tint would be applied twice.
        strip->setColorTransform(fever && !copied ? FEVER_FRAME_TINT : ColorTransform{});
    }
}

// Called on each frame of the blaze. A lost background copy is baked again band by band, with the
// live tinted picture showing meanwhile, while the strips are redrawn in one go.
void GameBoardEffects::redrawLostCopies() {
    if (_tintedBackground && _backgroundCopy && _backgroundCopy->lost())
        showTint(_tintColor, true);
    // A strip's copy may have to wait for its original's pixels to come back.
    for (const Ref<tint_bake::TintedCopy>& copy : _feverFrameArt)
        if (copy && (copy->lost() || !copy->whole()))
            copy->drawWhole();
}

void GameBoardEffects::startFlawlessMode() {
    showFlawlessVignette(1);
    SoundEffects::play("flawless");
    SoundEffects::play("flawlessvoice");
    if (!_flawlessEmitter->running())
        _flawlessEmitter->start(QuelEmitter::ENDLESS, false);
    _flawlessEmitter->visible = true;
    announce(_flawlessPlacard, PlacardImages::Flawless, PlacardImages::FlawlessSubtext);
}

void GameBoardEffects::endFlawlessMode() {
    if (!_flawlessEmitter)
        return;
    // Fever ends with whichever of fire and flawless mode ends first, so both endings call this.
    endFeverMode();
    showFlawlessVignette(0);
    _flawlessEmitter->stop();
    _flawlessEmitter->visible = false;
    withdraw(_flawlessPlacard);
}

void GameBoardEffects::showFlawlessVignette(double alpha) {
    if (!_flawlessFrame)
        return;
    // A fade that has only just begun would otherwise carry the frame away from an alpha that is right already.
    if (_easer)
        _easer->terminate();
    if (_flawlessFrame->alpha == alpha)
        return;
    // The easer is made once and then restarted with new end points.
    if (!_easer)
        _easer = GenericEaser::ease(_flawlessFrame, VIGNETTE_FADE_TIME, GenericEaser::LINEAR);
    // Starting from the present alpha avoids a jump when the fade is reversed: a frame caught at
    // 0.6 fades from 0.6 to 0.
    _easer->addProp("alpha", _flawlessFrame->alpha, alpha)->restart();
    // Fading out leaves `visible` set, so the frame is fitted to the screen only the first time it
    // shows.
    if (alpha > 0 && !std::exchange(_flawlessFrame->visible, true)) {
        const bool untimed = _board->TimeKeeper->Untimed;
        // On a screen 768 high, say, a timed level gives a scale of 728 / 724, about 1.006, and
        // the frame runs from about y = 40, just below the clock, to 768. An untimed level gives
        // about 1.061, and with y at -48 the frame runs from about 0 to 768.
        _flawlessFrame->setScaleY((AppBase::ScreenHeight - (untimed ? 0 : CLOCK_HEIGHT)) / FRAME_HEIGHT);
        _flawlessFrame->setY(untimed ? -48 : -5);
    }
}

// Reads all three modes afresh, so a mode must already be changed on the board, or in
// FlawlessMode, when its end method gets here.
void GameBoardEffects::updateHUDLight() {
    const bool fire = _board->fireMode();
    const bool flawless = FlawlessMode::isFlawlessOrSuperFlawless();
    const bool fever = _board->feverMode();
    HUDContainer& hud = *_board->NewHUD;
    hud.setFevermode(fever);
    hud.setFiremode(fire);
    hud.setFlawless(flawless);
    hud.starMeter->setBonus(fire, flawless, fever);
}

void GameBoardEffects::startSuperCombo(int totalCombo, bool filled) {
    // The test for a level has to come before the lock test, which reads the level's id.
    if (GameSettings::GreatShotBonusType() == "GreatShotNone" || !_board->Level ||
        PremiumItems::isLockedFromLevel(PremiumItems::ITEMID_GREATSHOT, _board->Level->id))
        return;
    make<GameBoardEffectSuperComboPlacard>(PlacardImages::SuperCombo)->triggerBonus(totalCombo, filled);
}

void GameBoardEffects::triggerChallengeComplete() {
    if (_board->GameOver)
        return;
    const Ref<QuelImage> placard = PlacardImages::buildPlacard(PlacardImages::ChallengeComplete);
    placard->setPosition(AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0);
    PlacardImages::showFlyUpFade(placard);

    // The placard has been shown by now, so a rule set without the bonus still announces the
    // completed challenge.
    const bool classicRules = _board->shouldUse52CardDeckRules();
    if (classicRules && GameSettings::Setting52Card_NoChallengeCompleteBonus)
        return;
    const int levelId = _board->Level->id;
    // A level under dynamic difficulty gets a computed number of helper cards, and any other level
    // the fixed number from the settings.
    const int count = DynamicDifficulty::shouldDynamicallyTuneLevel(levelId)
                          ? DynamicDifficulty::computeDynamicDifficultyCritterCardCount(levelId)
                          : GameSettings::NumHelperCardsGivenChallengeComplete;
    const bool copies = classicRules && GameSettings::Setting52Card_ChallengeCompleteAddToDraw;
    TimeMan::callAfter(closure(this, [this, count, copies] { convertCardsToBonus(count, copies); }),
                       CONVERSION_STAGGER);
}

void GameBoardEffects::convertCardsToBonus(int count, bool copiesToDrawPile) {
    // The board clear check is handed over as a callback rather than called here, as the
    // conversion is spread out by the stagger.
    _board->convertRandomCardsToHelper(count, copiesToDrawPile, CONVERSION_STAGGER, {},
                                       method(_board, &GameBoard::checkBoardClear));
}

void GameBoardEffects::stop() {
    endFireMode();
    endFlawlessMode();
    stopFireEmitter();
    // The endings above may have begun a tint fade. Its listener is removed only after them, and
    // the next line then clears the tint at once instead of over half a second.
    TimeMan::stopFrameListen(method(this, &GameBoardEffects::onTintFrameUpdate));
    showTint(NO_TINT, true);
    for (const Ref<QuelEmitter>& emitter : {_smokeEmitter, _fireEmitter, _flawlessEmitter}) {
        emitter->stop();
        emitter->visible = false;
    }
    _fireGlow->extinguish();
}

void GameBoardEffects::cleanup() {
    // Pointers to the members are listed, not copies, so that the exchange empties the members
    // themselves. They are used without a null test, so cleanup can run only once for each set of
    // effects.
    for (Ref<QuelEmitter>* emitter : {&_smokeEmitter, &_fireEmitter, &_flawlessEmitter})
        std::exchange(*emitter, nullptr)->removeFromParent();
    std::exchange(_flawlessFrame, nullptr)->removeFromParent();
    // This needs _tintedBackground to take the copy off the screen, so it comes before that
    // pointer is cleared and before the copy's pixels are disposed of.
    uncoverBackground();
    TimeMan::stopFrameListen(method(this, &GameBoardEffects::onCopyFrameUpdate));
    _tintedBackground = nullptr;
    if (const Ref<tint_bake::TintedCopy> copy = std::exchange(_backgroundCopy, nullptr))
        copy->dispose();
    for (Ref<tint_bake::TintedCopy>& copy : _feverFrameArt)
        if (copy)
            std::exchange(copy, nullptr)->dispose();
    std::exchange(_fireGlow, nullptr)->removeFromParent();
    if (_fireLayer)
        std::exchange(_fireLayer, nullptr)->removeFromParent();
    _trailFrames = _takeOffFrames = nullptr;
}

} // namespace game_lib
