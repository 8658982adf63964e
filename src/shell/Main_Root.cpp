// The shell's share of start-up, and the application's life cycle.
#include "shell/Main_Root.h"

#include "com/zerovararivov/KochavaInterface.h"
#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/Music.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/gameServices/LocalNotification.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/core/Timer.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Clock.h"
#include "runtime/host/System.h"
#include "runtime/storage/Files.h"
#include "shell/ShellButtons.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <cmath>

namespace shell {

namespace {

constexpr double SPLASH_SECONDS = 3.5;
constexpr int LARGE_SPLASH_MIN_WIDTH = 1600;
constexpr double DESIGN_WIDTH = 1024;
constexpr const char* SPLASH_WORDS = "splash_words";
constexpr int LOW_FRAME_RATE = 30;
constexpr double RESUME_BOARD_DELAY = 1;

// Gives null when neither file exists, and the splash is then plain black. A stage 1600 wide takes
// Ipad2X, one of 1599 Ipad1X; a .png goes before a .jpg of the same name.
Ref<Bitmap> loadSplashBitmap(int stageWidth) {
    const std::string name = stageWidth >= LARGE_SPLASH_MIN_WIDTH ? "Ipad2X" : "Ipad1X";
    for (const char* extension : {".png", ".jpg"})
        if (const std::string path = files::dataPath("textures/splash/" + name + extension); files::exists(path))
            return Bitmap::load(path);
    reportMissing("picture", name);
    return nullptr;
}

// The picture leaves the words under its logo to a clip, so that they are those of the intro's sign. The string
// tables have not yet chosen the language, so this asks them which one they will choose.
Ref<Clip> makeSplashWords() {
    if (!ClipLibrary::has(SPLASH_WORDS)) {
        reportMissing("clip", SPLASH_WORDS);
        return nullptr;
    }
    const auto words = ClipLibrary::create(SPLASH_WORDS);
    words->gotoAndStop(asciiUpper(LocalizedStrings::languageFor(GameSettings::Locale)));
    return words;
}

Ref<Sprite> makeSplash(int width, int height) {
    auto splash = make<Sprite>();
    splash->setName("VuxSplash");
    splash->graphics.beginFill(0x000000);
    splash->graphics.drawRect(0, 0, width, height);
    splash->graphics.endFill();
    if (const auto bitmap = loadSplashBitmap(width)) {
        const auto picture = make<BitmapObject>(bitmap, true);
        // The larger ratio makes the picture cover the stage, with the rest cut off evenly on both
        // sides. A 1024 by 768 picture on a 1280 by 720 stage is scaled by 1.25 to 1280 by 960 and
        // placed at y = -120. The position needs the scaled size, so the scale is set first.
        picture->setScale(std::max(width / picture->width(), height / picture->height()));
        picture->setPosition((width - picture->width()) / 2, (height - picture->height()) / 2);
        splash->addChild(picture);
        if (const auto words = makeSplashWords()) {
            // The words are laid out for a picture 1024 wide, so they grow with it: 1280 / 1024
            // gives 1.25. They share its corner, which keeps them under the logo.
            words->setScale(picture->width() / DESIGN_WIDTH);
            words->setPosition(picture->x(), picture->y());
            splash->addChild(words);
        }
    }
    return splash;
}

} // namespace

Main_Root::Main_Root() {
    // Set before anything else, since showVUXSplash() and the shell's other classes reach the root
    // through it.
    me = this;
    startShop();
    bindShellButtons();
    start_ads();
    init_share();
    Singleton = this;

    Environment = "prod";
    GameSettings::ServerURL = GameSettings::AssetsURL = GameSettings::FacebookAppID = "";
    // makeSplashWords() reads the locale, so it must be set before the root is put on the stage
    // and the splash is built.
    GameSettings::Locale = GameSettings::DefaultLocale = System::language;
    Util::TouchClickEvent = MouseEvent::MOUSE_DOWN;

    EventDispatcher& application = System::application();
    application.addEventListener(System::ORIENTATION_CHANGE, method(this, &Main_Root::checkForOrientationChange));
    application.addEventListener(Event::ACTIVATE, method(this, &Main_Root::checkForOrientationChange));
    application.addEventListener(InvokeEvent::INVOKE, method(this, &Main_Root::onNativeApplicationInvoke));
    // The splash is the window's first picture: start-up reads everything else behind it.
    addEventListener(Event::ADDED_TO_STAGE, method(this, &Main_Root::showSplashAtOnce));
}

void Main_Root::showSplashAtOnce() {
    removeEventListener(Event::ADDED_TO_STAGE, method(this, &Main_Root::showSplashAtOnce));
    showVUXSplash(SPLASH_SECONDS);
}

void Main_Root::init() {
    System::application().addEventListener(Event::DEACTIVATE, method(this, &Main_Root::onSuspend));
    System::application().addEventListener(Event::ACTIVATE, method(this, &Main_Root::onResume));
    zerovararivov::KochavaInterface::init();
    PlayHavenInterface::init();
    // If the splash is already up, this call only lifts it above what was added since; its hide
    // time stays as first set.
    showVUXSplash(SPLASH_SECONDS);
    initNetworkedComponents();
    removeNotifications();
}

void Main_Root::initNetworkedComponents() {
    Console::info("Initting network");
    onRaveAndNetInitted();
}

void Main_Root::onRaveAndNetInitted() {
    zerovararivov::VUXLibInterface::init();
    checkIdealFrameRate();
    if (!Initialized) {
        // While the game is suspended its start is put off: onResume() sees the flag and calls
        // GameRoot::init() then.
        if (isSuspended)
            InitOnResume = true;
        else
            GameRoot::init();
    }
    hideVUXSplash();
}

void Main_Root::checkIdealFrameRate() {
    if (!Platform::current->useLowFrameRate())
        return;
    stage()->frameRate = LOW_FRAME_RATE;
    TimeMan::setFrameRate(LOW_FRAME_RATE);
}

void Main_Root::showVUXSplash(double minSeconds, const Callback<>& onShown) {
    Stage* stage = me->stage();
    if (VuxSplash) {
        stage->addChild(VuxSplash); // over whatever start-up has added since
        return;
    }
    SW = stage->stageWidth();
    SH = stage->stageHeight();
    VuxSplash = makeSplash(SW, SH);
    stage->addChild(VuxSplash);
    onShown();
    VuxSplashHideTime = static_cast<double>(Clock::milliseconds()) + minSeconds * 1000;
}

void Main_Root::hideVUXSplash() {
    // Waits out the rest of the splash's shortest time: one shown at 10000 for 3.5 seconds may go
    // at 13500, so a call at 12000 waits 1500 ms and a call at 15000 just 1. If two calls overlap,
    // the second timer finds the splash gone and does nothing.
    Timer::once(std::max(1.0, VuxSplashHideTime - static_cast<double>(Clock::milliseconds())), [] {
        if (const auto splash = std::exchange(VuxSplash, nullptr))
            splash->removeFromParent();
    });
}

void Main_Root::removeNotifications() {
    LocalNotification::cancelAllNotifications();
}

void Main_Root::onVUXUDIDUpdated() {
    const Value id = zerovararivov::VUXLibInterface::getDeviceProfile()["vuxudid"];
    // The id is tested first, so an update without one does not set the flag that allows a single
    // link.
    if (id.toBool() && !std::exchange(VUXUDIDLinked, true))
        zerovararivov::KochavaInterface::linkIdentity(Value::record({{"VUXUDID", id}}));
}

void Main_Root::setVisible(bool visible) {
    GameRoot::setVisible(visible);
    if (ModalOverlay)
        ModalOverlay->setVisible(visible);
    if (GameStage)
        GameStage->visible = visible;
}

void Main_Root::exit() {
    System::quit();
}

void Main_Root::checkForOrientationChange() {
    const std::string& held = System::deviceOrientation;
    // Only the two landscape positions are followed; held upright or flat, the device leaves the
    // stage as it is.
    if ((held == "rotatedLeft" || held == "rotatedRight") && Platform::current->useReverseOrientation())
        System::stageOrientation = held;
}

void Main_Root::onNativeApplicationInvoke(InvokeEvent& event) {
    // The arguments stay out of the log here: deeplink() logs the address when it follows it.
    Console::info("onNativeApplicationInvoke with " + std::to_string(event.arguments.size()) + " arguments");
    // No social service takes the address first on this device.
    Console::info("RaveInterface.handleOpenURL fall thru = false");
    if (event.arguments.size() < 2 || event.arguments[0].empty())
        return;
    std::string url;
    try {
        url = urlDecode(event.arguments[0]);
    } catch (const Error& error) {
        Console::error("link error " + event.arguments[0], error);
        return;
    }
    if (TitleScreen::OnTitleScreen) {
        deeplink(url, event.arguments[1]);
    } else {
        // Held for later, as a link is followed directly only on the title screen; a newer link
        // replaces the one held.
        DeepLinkURL = url;
        DeepLinkSource = event.arguments[1];
    }
}

void Main_Root::onSuspend() {
    Console::info("onSuspend");
    Music::setBackground(true);
    zerovararivov::VUXLibInterface::suspend();

    // The old notifications are cancelled before the new ones are set, so that repeated suspends
    // do not pile them up.
    removeNotifications();
    LocalNotification::setLivesFillNotification();
    LocalNotification::setNotificationDaily();
    LocalNotification::setNotificationsDelay();
    LocalNotification::setNotificationTournamentEnding();

    isSuspended = true;
    suspendTime = ServerTime->currentTime();
    PerkBuffManager::pauseTimer(true);
    SoundEffects::pauseAllSounds(0);
    // A board in its leeway period, a store purchase under way or a dialog already open keeps the
    // pause dialog away, so a second suspend does not stack another on top.
    if (isGameInProgress() && !CurrentBoard()->InLeewayPeriod && !googlePurchaseInProgress &&
        !NewLevelInNOutDialog::instance())
        openPauseDialog();
}

void Main_Root::openPauseDialog() {
    Console::info("onSuspend: Spawning the pause dialog");
    const auto dialog = make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_PAUSE, CurrentBoard()->Level);
    // The board refuses to resume while the dialog is still there.
    dialog->onCloseFunction = closure([board = Weak<GameBoard>(CurrentBoard())] {
        // The board is held weakly: if it is gone when the dialog closes, nothing is resumed.
        if (board)
            TimeMan::callAfter(method(board, &GameBoard::onResume), RESUME_BOARD_DELAY);
    });
    dialog->show();
}

void Main_Root::onResume() {
    Console::info(std::string("onResume ") + (visible() ? "true" : "false"));
    // Dropped first, because the time asleep is measured below and must not come from a value kept
    // since before the sleep.
    ServerTime->invalidateTime();
    if (InitOnResume && !Initialized) {
        InitOnResume = false;
        GameRoot::init();
    } else {
        NewMapManager::_testForActiveServerSession = true;
    }
    zerovararivov::VUXLibInterface::resume();
    removeNotifications();
    // An activation without a suspend before it ends here, so sounds and the perk timer are
    // resumed only if onSuspend() paused them.
    if (!std::exchange(isSuspended, false))
        return;

    Music::setBackground(false);
    SoundEffects::resumeAllSounds();
    // From milliseconds to seconds, and without sign, as the clock may have been set back: 5000000
    // before and 4940000 now still count as 60 seconds.
    catchUpAfterSleep(std::abs(ServerTime->currentTime() - suspendTime) / 1000);
    PlayHavenInterface::requestContent("resume");
    PerkBuffManager::pauseTimer(false);
    if (std::exchange(zerovararivov::VUXLibInterface::LowMemory, false))
        freeMemory();
}

void Main_Root::catchUpAfterSleep(double seconds) {
    // One case applies at most. A sleep longer than the limit counts as a new session even before
    // the title screen has been reached. After a shorter one, a game past that point but without
    // network waits for it and then refreshes; otherwise just the tournament data is loaded again,
    // if the notification strip is there.
    if (seconds > GameSettings::ReloadDataAfter) {
        SessionStart = ServerTime->getCurrentDate();
        LocalStorage::countSession();
        if (GotToTitleScreen)
            refreshAfterSleep();
    } else if (!netAvailable() && GotToTitleScreen) {
        const auto refreshWhenOnline = [this](bool available) {
            if (available)
                refreshAfterSleep();
        };
        ensureNetAvailable(closure(this, refreshWhenOnline), false);
    } else if (TitleScreen::hasNotificationStrip()) {
        reloadTournamentData();
    }
}

void Main_Root::freeMemory() {
    // Closed before the textures are gone through, so that those it lets go can be disposed of in
    // the same pass.
    if (IntroAnimation::isPlaying())
        IntroAnimation::CloseAnimation(false);
    if (GameStage)
        QuelTextureAtlas::disposeUnusedTextures(GameStage);
}

} // namespace shell
