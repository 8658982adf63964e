// Construction, fitting the design screen to the stage, and the start-up chain.
#include "game_lib/root/GameRoot.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/GameAssets.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/Music.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/Input.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/loading/LoadingScreen.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/Platform.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentMonitor.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelSymbolTextRendered.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/storage/Digests.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"
#include "zqf/res/ResLoader.h"

namespace game_lib {

namespace {

constexpr const char* ROOT_FONT = "Berlin Sans FB Bold";
constexpr const char* START_CLIP = "ts_link_intro_anim_short";
constexpr double WIDE_SCREEN_ASPECT = 1.7;
constexpr double VERSION_TEXT_WIDTH = 300;
constexpr double VERSION_TEXT_MARGIN = 20;

// One frame's share of start-up. After its work it may wait for something, which then calls back.
struct StartUpStep {
    // Called through guarded, before any wait of the same step.
    void (*work)() = nullptr;
    // Has to call the completion it is given, or start-up stays at this step.
    void (*wait)(Completion<>) = nullptr;
};

void initAfterUnzip() {
    TextStyles::init();
    TournamentMonitor::init();
}

void initPlayer() {
    FriendsList::init();
    PlayerItems::init();
}

template <class Target>
void fitContent(Target& target, double scale, int offset) {
    target.setScale(scale);
    target.setX(offset);
}

} // namespace

// Singleton is set first because static methods reach the root through it. Everything that needs
// the stage waits for the first ENTER_FRAME event.
GameRoot::GameRoot() {
    Singleton = this;
    addEventListener(Event::ENTER_FRAME, method(this, &GameRoot::loaded));
    ServerTime = make<TimeSync>();
    ServerTime->ResyncTimeFunction = [](TimeSync&) { return resyncServerTime(); };
    // Needs ServerTime, so it comes after the clock is made.
    SessionStart = ServerTime->getCurrentDate();
}

// Takes its own listener off first, so start-up begins once and not on each frame. When canRun()
// refuses, no QuelStage is made and the chain ends here.
void GameRoot::loaded() {
    removeEventListener(Event::ENTER_FRAME, method(this, &GameRoot::loaded));
    setUncaughtErrorHook(&onUncaughtError);
    TimeMan::onCaughtError = &onCaughtError;
    trace("GameRoot.loaded()");
    if (canRun())
        GameStage = make<QuelStage>(stage(), method(this, &GameRoot::onGameStageReady));
}

// The order matters. The strings come first because the "not supported" text is already localized,
// and fitToStage() must precede texturesInit(), which places the background by the scale and
// offset set there. Without a Context neither the frame loop nor init() is started.
void GameRoot::onGameStageReady() {
    LocalizedStrings::init(GameSettings::Locale);
    if (!GameStage->Context) {
        showDeviceNotSupported();
        return;
    }
    fitToStage();
    consoleInit();
    Platform::init();
    showStartClip();
    stage()->addEventListener(Event::ENTER_FRAME, method(this, &GameRoot::frameUpdate));
    texturesInit();
    LoadingScreen::show(true);
    init();
    // The settings request sent by init() may be answered before or after this. Either way the
    // text is right, as createVersionText() ends with an update of its own.
    createVersionText();
    GpuSlot::primary().addEventListener(GpuSlot::CONTEXT_CREATED, &onContextRecreated);
}

void GameRoot::showDeviceNotSupported() {
    const auto text = make<TextField>();
    text->setDefaultTextFormat({.font = ROOT_FONT, .size = 32, .color = 0xFFFFFF});
    text->setMultiline(true);
    text->setAutoSize(TextFieldAutoSize::Left);
    text->selectable = false;
    text->setText(L("DEVICE_NOT_SUPPORTED"));
    // The field sizes itself to its text, so its width can be used for centring only after
    // setText().
    text->setPosition((ScreenWidth - text->width()) / 2, 200);
    addChild(text);
    stage()->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &GameRoot::exit));
}

// Fits by height and centres the rest. If the design screen were 1024 by 768, a stage of 1920 by
// 1080 would give a scale of 1080 / 768 = 1.40625, a width of 1440 and an offset of (1920 - 1440)
// / 2 = 240. On a stage narrower than the design the offset is negative and both sides are cut.
void GameRoot::fitToStage() {
    StageWidth = stage()->stageWidth();
    StageHeight = stage()->stageHeight();
    GameStage->updateViewport({0, 0, StageWidth, StageHeight});
    measureVisibleArea(StageWidth, StageHeight);

    const double scale = StageHeight / ScreenHeight;
    const int offset = toInt((StageWidth - ScreenWidth * scale) / 2);
    ModalOverlay = make<Sprite>();
    // The overlay hangs on the stage and not on the root, so it does not inherit the root's scale
    // and offset and is given the same ones below.
    stage()->addChild(ModalOverlay);
    QuelSymbolTextRendered::MeasuringOverlay = ModalOverlay;
    fitContent(*this, scale, offset);
    fitContent(*GameStage, scale, offset);
    fitContent(*ModalOverlay, scale, offset);
    QuelUtils::ScreenPixelDensity = GameStage->ContentScaleFactor * scale;
    QuelUtils::RenderQuality = stage()->quality = "high";
}

// A missing clip is reported and start-up goes on without it, so IntroObject may stay empty.
void GameRoot::showStartClip() {
    if (!ClipLibrary::has(START_CLIP)) {
        reportMissing("clip", START_CLIP);
        return;
    }
    const auto clip = ClipLibrary::create(START_CLIP);
    clip->gotoAndStop(1);
    const std::string language = asciiUpper(LocalizedStrings::Language);
    // A language without a label of its own leaves the sign on the frame it already shows.
    if (Clip* sign = clip->find<Clip>("inst_signOff.inst_sign"); sign && sign->hasLabel(language))
        sign->gotoAndStop(language);
    IntroObject = clip;
    addChild(clip);
}

void GameRoot::texturesInit() {
    Textures::init();
    GameBackground = GameStage->getLayerBase()->addChild(make<Background>());
    // The layer's zero is the left edge of the design screen. With an offset of 240 and a scale of
    // 1.40625, leftEdge() is about -170.7, which brings the picture to the edge of the stage.
    GameBackground->setX(leftEdge());
    Background::init();
}

void GameRoot::createVersionText() {
    VersionText = make<TextField>();
    VersionText->setName("VersionText");
    VersionText->setDefaultTextFormat(
        {.font = ROOT_FONT, .size = 20, .color = 0xFFFFFF, .bold = true, .align = TextAlign::Right});
    VersionText->setBoxSize(VERSION_TEXT_WIDTH, 30);
    VersionText->setAlpha(0.4);
    // The text is aligned right in its box, whose right side thus ends 20 points before the edge
    // of the visible area.
    VersionText->setX(VisibleOffset + VisibleWidth - VERSION_TEXT_WIDTH - VERSION_TEXT_MARGIN);
    VersionText->selectable = VersionText->mouseEnabled = false;
    addChild(VersionText);
    updateVersionText();
}

// With client version 1.2, build 345 and server version 9, "prod" shows "1.2 / 9", while an
// environment called "qa" shows "1.2-345 / qa-9". Until the server's version is known, the part
// from the slash on is left out.
void GameRoot::updateVersionText() {
    // A settings reply can get here before the field has been made.
    if (!VersionText)
        return;
    const bool live = Environment == "prod";
    std::string text = CLIENT_VERSION;
    if (!live)
        text += "-" + std::to_string(CLIENT_BUILD);
    if (!ServerVersion.empty())
        text += " / " + (live ? "" : Environment + "-") + ServerVersion;
    VersionText->setText(text);
}

void GameRoot::init() {
    // The exchange sets the flag and yields its old value, so a second call is logged and changes
    // nothing.
    if (std::exchange(Initialized, true)) {
        Console::error("init called twice");
        return;
    }
    Console::info("Quenvary client launching");
    Console::info("Client build " + std::to_string(CLIENT_BUILD));
    Console::info("Locale: " + GameSettings::Locale);
    Console::info("Target FPS: " + numberToString(stage()->frameRate));
    TimeMan::init(stage()->frameRate);

    LocalStorage::init();
    GameAssets::init();
    GameSettings::init();
    LocalStorage::takeLaunchPushChance();
    LocalizedStrings::addStringsFromFile(GameSettings::StringsFile);
    Settings::init();
    // The start-up steps begin when this request is answered, with an error or without. The lines
    // below do not wait for that.
    loadGameSettings(closure(this, [this] { runStartUpStep(0); }));
    TopBarMessageQueue::init();
    PerkBuffManager::init();
    LocalStorage::setCurrentRateClient(CLIENT_BUILD);
}

// Runs one step and passes on the index of the next, so the table's order is the order of
// start-up. An index past the last entry means that all steps are done, and sign-in follows.
void GameRoot::runStartUpStep(size_t index) {
    static const StartUpStep STEPS[] = {
        // The player's current level is clamped to the worlds, so they must be complete before it loads.
        {.wait = &MapWorlds::init},
        {.wait = [](Completion<> onDone) { GameAssets::unzipDownloadedFiles(onDone, true); }},
        {&initAfterUnzip},
        {[] { ResLoader::init(""); }},
        {.wait = &Textures::createGameTextures},
        {&Textures::setupFonts, &PlacardImages::init},
        {&Particles::init},
        {&CardImages::init},
        {&SoundEffects::init},
        {&Music::init},
        {&initPlayer},
        {&Input::init},
        {[] { Singleton->listenForStageFocus(); }},
    };
    if (index == std::size(STEPS)) {
        startSignIn();
        return;
    }
    const Completion<> nextStep = closure(this, [this, index] { runStartUpStep(index + 1); });
    // The next step is handed to the loading screen and not called directly, so the screen can
    // move on between two steps.
    const Completion<> advance = closure([nextStep] { LoadingScreen::advance(nextStep); });
    const StartUpStep& step = STEPS[index];
    // Work comes before the wait: fonts are set up before PlacardImages::init is called. A step
    // without a wait advances at once.
    if (step.work)
        guarded(step.work);
    if (step.wait)
        step.wait(advance);
    else
        advance();
}

void GameRoot::listenForStageFocus() {
    stage()->addEventListener(Event::ACTIVATE, method(this, &GameRoot::onStageActivated));
    stage()->addEventListener(Event::DEACTIVATE, method(this, &GameRoot::onStageDeactivated));
}

// Without a Rave login the friends list starts from an empty list. The sign-in to the server is
// tried in both cases.
void GameRoot::startSignIn() {
    if (!LoginHelper::isLoggedInWithRave())
        FriendsList::initFriends(Value::list());
    serverSignIn();
}

// 1920 by 1080 gives 1.78 and counts as wide, 1024 by 768 gives 1.33 and does not. Before
// fitToStage() the answer rests on the default size.
bool GameRoot::isWideScreen() {
    return StageWidth / StageHeight >= WIDE_SCREEN_ASPECT;
}

std::string GameRoot::base64En(std::string_view text) {
    return base64Encode(asBytes(text));
}

// Text that cannot be decoded gives an empty string, so callers cannot tell it from an encoded
// empty one.
std::string GameRoot::base64De(std::string_view text) {
    return std::string(asText(base64Decode(text).value_or(Bytes())));
}

} // namespace game_lib
