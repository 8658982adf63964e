/*
 * Drives a simulated game through starting up, losing its GPU or its store, pausing, talking to an
 * absent server, reporting errors, stacking backdrops and following links. A test that needs a
 * game builds a rig::Game, arranges the saved player, files or faults, and then steps frames with
 * wait or waitUntil until the state it looks for is there. Much of that state is static, on
 * GameRoot, LocalStorage, GameSettings and the dialogs, so it is read there directly. Order
 * matters: saved data has to be in place before the load or boot that reads it, and an expected
 * error is announced before the step that causes it.
 */
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/loading/LoadingScreen.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/DeepLink.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "rig/Game.h"
#include "rig/Services.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/System.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/text/TextField.h"
#include "shell/DailyCheckIn.h"
#include "vux/messages/GameData.h"
#include "zqf/TimeMan.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using shell::Main_Root;
using testing::ElementsAre;

// The level of the open level dialog, 0 for none.
int levelDialogLevel(int mode = NewLevelInNOutDialog::MODE_BEGIN) {
    // A dialog in another mode or without level data also gives 0, so waiting for a value other
    // than 0 waits for all of these to be settled.
    const auto dialog = NewLevelInNOutDialog::instance();
    return dialog && dialog->dialogMode() == mode && dialog->levelData() ? dialog->levelData()->id : 0;
}

TEST(StartUp, EndsBehindTheSplashAndFitsAWideScreen) {
    rig::Game game({.width = 1920, .height = 1080});
    ASSERT_TRUE(game.waitUntil([] { return bool(LoadingScreen::instance()); }));
    game.screenshot("splash-16x9");
    // What a slower machine shows once the splash has gone.
    const auto splash = game.find("VuxSplash").as<DisplayObject>();
    splash->setVisible(false);
    game.screenshot("loading-16x9");
    splash->setVisible(true);
    // The counter goes up inside the condition, once for each time waitUntil asks, so it counts
    // frames from the first sight of the loading screen. At 60 frames a second, 3.5 s is 210
    // frames, with 2 to spare either way.
    int frames = 0;
    ASSERT_TRUE(game.waitUntil([&] { return ++frames, !Main_Root::isSplashShown(); }));
    EXPECT_NEAR(frames, 3.5 * 60, 2);
    EXPECT_TRUE(game.root->GotToTitleScreen);
    EXPECT_FALSE(LoadingScreen::instance());

    // These numbers fit a layout of 1024 by 768 scaled by height: 1080 / 768 = 1.40625, which
    // makes the layout 1440 wide and leaves (1920 - 1440) / 2 = 240 on each side. In layout units
    // that margin is 240 / 1.40625 = 170.67, cut to 170.
    EXPECT_EQ(game.root->x(), 240);
    EXPECT_EQ(GameRoot::GameStage->scaleY(), 1.40625);
    EXPECT_EQ(AppBase::VisibleOffset, -170);
    EXPECT_EQ(Platform::current->layoutScale, 1.15);
    EXPECT_EQ(game.find("VersionText").as<TextField>()->text(), "1.1.5");
    game.wait(2);
    // The sky has to be there still, two seconds after the splash went. Two more seconds on, the
    // version text must be gone, so the two waits bracket the change from loading to intro.
    ASSERT_TRUE(IntroAnimation::instance());
    EXPECT_TRUE(IntroAnimation::instance()->getChildByName("inst_sky")) << "the intro played behind the splash";
    game.wait(2);
    EXPECT_FALSE(game.find("VersionText"));
}

TEST(StartUp, ANewPlayerIsInLevelOneAMomentAfterPlay) {
    rig::Game game;
    game.bootToPrompt();
    game.screenshot("welcome-new-player");
    game.tap(game.waitFor<StretchableButton>());
    // Counting starts right after the tap, so the 24 frames expected below cover the dialog's
    // flight and the delay before the level, but not the boot.
    int frames = 0;
    ASSERT_TRUE(game.waitUntil([&] { return ++frames, bool(GameRoot::currentBoard()); }));
    // The welcome dialog flies out in 0.2 s, and the level follows 0.2 s after that.
    EXPECT_NEAR(frames, (0.2 + 0.2) * 60, 3);
    EXPECT_EQ(GameRoot::currentBoard()->Level->id, 1);
    // The level counts as the player's way in, so neither the title screen nor the map may be
    // showing behind it.
    EXPECT_TRUE(GameRoot::TailoredEntryComplete);
    EXPECT_FALSE(TitleScreen::OnTitleScreen);
    EXPECT_FALSE(NewMapManager::mapShowing());
    EXPECT_EQ(Platform::current->layoutScale, 1);
}

// A returning player: the map with the check-in, then the dialog of the lowest level not won.
void returningPlayerComesIn(rig::Game& game, const std::string& shots) {
    // Four levels won make level 5 the lowest one not won, which is the level expected in the
    // dialog below. The player is saved before the boot, since the boot is what reads it.
    game.savePlayer(4);
    game.bootIntoGame(true);
    ASSERT_TRUE(game.waitUntil([&] { return NewMapManager::mapShowing() && game.root->dailyCheckIn; }));
    EXPECT_FALSE(GameRoot::currentBoard());
    game.wait(2);
    game.screenshot(shots + "-check-in");
    // The check-in is taken away directly instead of being played through; the level dialog is
    // then awaited from that moment.
    game.root->dailyCheckIn->destroy();
    ASSERT_TRUE(game.waitUntil([] { return levelDialogLevel() != 0; }));
    EXPECT_EQ(levelDialogLevel(), 5);
    game.wait(1.5);
    game.screenshot(shots + "-next-level");
}

TEST(StartUp, AReturningPlayerGetsTheMapTheCheckInAndTheNextLevel) {
    rig::Game game;
    returningPlayerComesIn(game, "returning-4x3");
    EXPECT_EQ(NewMapManager::instance()->scaleX(), 1);
}

TEST(StartUp, OnAWideScreenTheMapAndTheCardsAreLarger) {
    rig::Game game({.width = 1920, .height = 1080, .language = "ja-JP"});
    returningPlayerComesIn(game, "returning-16x9-ja");
    EXPECT_EQ(NewMapManager::instance()->scaleX(), 1.15);
    game.startLevel(5);
    game.wait(4);
    // The map scale of 1.15 is 0.15 more than the plain one, and 512 is half of a 1024 wide
    // layout, so the board is shifted left by 0.15 * 512 = 76.8.
    EXPECT_DOUBLE_EQ(GameBoard::LayoutOffsetX, -0.15 * 512);
    game.screenshot("level-16x9-ja");
}

// The file has to be written before load. Its one world starts at level 1 and has 9 levels, so the
// highest level is 9. The player has won 5 and stands at level 6, which is read after the worlds
// are known.
TEST(StartUp, DownloadedWorldsAreThereBeforeThePlayerLoads) {
    rig::Game game;
    files::write(files::storagePath("worlds.json"),
                 asBytes(R"([{"id": 1, "name": "World", "firstLevelID": 1, "numLevels": 9}])"));
    game.savePlayer(5);
    game.load();
    EXPECT_EQ(MapWorlds::MaxLevelID, 9);
    EXPECT_EQ(PlayerItems::getCurrentLevelID(), 6);
}

// The text breaks off inside a key, so parsing fails. The load must still finish, with the highest
// level of the built-in worlds.
TEST(StartUp, BrokenDownloadedWorldsGiveWayToTheBuiltInOnes) {
    rig::Game game;
    files::write(files::storagePath("worlds.json"), asBytes("{\"cut"));
    game.expectError("invalid world JSON");
    game.load();
    EXPECT_EQ(MapWorlds::MaxLevelID, 1065);
}

// The failures are set up after the game is built but before a frame is stepped, so they meet the
// creation that happens while it runs. The message is found as a plain text field, and a touch
// anywhere, here near the corner, is enough to quit.
TEST(StartUp, WithoutAGpuATouchQuits) {
    rig::Game game;
    GpuSlot::primary().failCreations(2);
    game.allowError("");
    game.wait(1);
    EXPECT_THAT(game.find<TextField>()->text(), testing::HasSubstr("not supported"));
    game.tap(Point{10, 10});
    EXPECT_TRUE(System::quitRequested);
}

TEST(Root, AGpuLostForGoodIsReportedAndATouchQuits) {
    rig::Game game;
    game.bootToPrompt();
    // Creation has to be made to fail before the context is lost, or the game could simply get a
    // new context and carry on.
    GpuSlot::primary().failCreations(2);
    game.allowError("");
    GpuSlot::primary().loseContext();
    game.wait(1);
    EXPECT_THAT(game.find<TextField>()->text(), testing::HasSubstr("not supported"));
    game.tap(Point{10, 10});
    EXPECT_TRUE(System::quitRequested);
}

// The game must reach the title even though nothing can be saved. After the dialog has been
// closed, another save hits the same refusal and has to stay silent.
TEST(Root, AStoreThatCannotBeOpenedShowsTheSaveErrorOnce) {
    rig::Game game;
    LocalStore::refuseOpening = true;
    game.expectError("local storage object");
    ASSERT_TRUE(game.waitUntil(&SimpleTextDialogBase::isOpen));
    EXPECT_TRUE(game.root->GotToTitleScreen);
    EXPECT_THAT(game.find<SimpleTextDialogBase>()->body(), testing::HasSubstr("Unable to save"));
    game.wait(1);
    SimpleTextDialogBase::closeOpenDialog();
    game.wait(1);
    PlayerItems::save();
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());
}

TEST(Root, AWriteThatFailsLaterShowsTheSaveErrorOnlyPastTheTitleAndOnce) {
    rig::Game game;
    // Imitates a flush that is put off and fails afterwards: update is told that the write is
    // pending, and the failure event is then sent by hand. The forced status is lifted in between,
    // so that later writes flush as usual.
    const auto failLater = [] {
        LocalStore::forcedFlushStatus = FlushStatus::Pending;
        LocalStorage::update();
        LocalStore::forcedFlushStatus.reset();
        LocalStore::open("TambloPuzzle9Settings")->dispatchEvent(LocalStore::FLUSH_FAILED);
    };
    // SessionCount appears once the stored data is ready, which is before the title is reached.
    // The first failure must fall in this gap to show that it opens no dialog there, and that it
    // does not use up the one showing.
    ASSERT_TRUE(game.waitUntil([] { return LocalStorage::Data.has("SessionCount"); }));
    ASSERT_FALSE(game.root->GotToTitleScreen);
    failLater();
    game.bootToPrompt();
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());
    ASSERT_TRUE(game.root->GotToTitleScreen);
    failLater();
    ASSERT_TRUE(game.waitUntil(&SimpleTextDialogBase::isOpen));
    SimpleTextDialogBase::closeOpenDialog();
    game.wait(1);
    // A third failure, now past the title and after the dialog was shown and closed, must not open
    // it again.
    failLater();
    game.wait(1);
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());
}

TEST(Root, PausesNestAndALongSleepStartsASession) {
    rig::Game game;
    game.bootToPrompt();
    const int sessions = LocalStorage::Data["SessionCount"].toInt();
    // Time is skipped while the game is minimised, so it counts as absence; the short wait
    // afterwards lets the game act on its return.
    const auto sleep = [&](double seconds) {
        game.minimise();
        game.skipTime(seconds);
        game.restore();
        game.wait(0.2);
    };
    game.root->onGamePause();
    // The depth is read after the first pause. A second pause and one resume must lead back to it
    // with the time still stopped. The two resumes after that bring it to exactly 0, not below.
    const int depth = game.root->pauseDepth();
    game.root->onGamePause();
    game.root->onGameResume();
    EXPECT_EQ(game.root->pauseDepth(), depth);
    EXPECT_TRUE(TimeMan::isPaused());
    game.root->onGameResume();
    game.root->onGameResume();
    EXPECT_FALSE(TimeMan::isPaused());
    EXPECT_EQ(game.root->pauseDepth(), 0);

    // The limit lies between the two sleeps: 300 s away goes on with the same session, 301 s
    // counts a new one.
    sleep(300);
    EXPECT_EQ(LocalStorage::Data["SessionCount"].toInt(), sessions);
    sleep(301);
    EXPECT_EQ(LocalStorage::Data["SessionCount"].toInt(), sessions + 1);
}

TEST(Root, OfflineEveryRequestFailsTenMillisecondsLaterAndSigningInFindsNoWay) {
    rig::Game game;
    game.load();
    using Answer = std::tuple<std::string, bool, MessageRef>;
    std::vector<Answer> answers;
    // Keeps the error type, whether a reply came, and the request itself, so the checks show which
    // message each answer belongs to.
    const auto answer = [&](const ErrorEvent* error, const MessageRef& reply, const MessageRef& request) {
        answers.emplace_back(error ? error->type : "none", bool(reply), request);
    };
    const MessageRef settings = make<msg::GetGameSettings>();
    GameRoot::sendMessage(settings, closure(answer));
    GameRoot::sendMessage(make<msg::GetGameData>());
    // Nothing may be answered inside sendMessage itself. One frame lasts about 16.7 ms, which is
    // longer than the 10 ms delay, so a single step is enough. The second message has no callback
    // and adds no answer.
    EXPECT_THAT(answers, ElementsAre()) << "not before 10 ms";
    game.step();
    // A session-free type needs the connection too.
    EXPECT_THAT(answers, ElementsAre(Answer("error", false, settings)));

    const MessageRef data = make<msg::GetGameData>();
    // Here the answer is checked without stepping a frame: with no way to sign in, the callback
    // runs before the call returns.
    GameRoot::ensureSignedInAndSendMessage(data, closure(answer));
    EXPECT_THAT(answers, ElementsAre(Answer("error", false, settings), Answer("error", false, data)));
    EXPECT_FALSE(GameRoot::CreateGuestAccount);

    // An optional tells an answer of false apart from no answer at all. This one also has to
    // arrive within the call.
    std::optional<bool> signedIn;
    game.root->serverSignIn(closure([&](bool success) { signedIn = success; }), true);
    EXPECT_EQ(signedIn, false);
    EXPECT_TRUE(game.logged("no auth method for sign in"));
    EXPECT_FALSE(game.root->SigningIn);
    EXPECT_TRUE(game.root->AttemptedInitialServerSignIn);
    ASSERT_TRUE(game.waitUntil(&SimpleTextDialogBase::isOpen));
    EXPECT_EQ(game.find<SimpleTextDialogBase>()->body(), L("YOUR_NOT_LOGGED_IN"));
}

TEST(Root, ErrorReportsFollowTheirSettingsAndAResumeWithoutAPauseOnlyWarns) {
    // Declared before the game, so it exists when the game starts and is destroyed after it.
    rig::Services services;
    rig::Game game;
    game.load();
    const auto reports = [&] { return services.count("logCustomEvent error prod"); };
    // Counts are compared with this value because loading may already have sent reports.
    const int before = reports();
    GameSettings::ReportErrors = false;
    game.expectError("unsent fault");
    game.root->reportError("unsent fault");
    EXPECT_TRUE(game.logged("Error reporting disabled."));
    EXPECT_EQ(reports(), before);

    GameSettings::ReportErrors = true;
    GameRoot::onCaughtError("uncounted fault");
    EXPECT_FALSE(game.logged("uncounted fault")) << "caught errors are reported only when so configured";
    GameSettings::LogCaughtExceptions = true;
    GameRoot::onCaughtError("");
    EXPECT_EQ(reports(), before);
    game.expectError("counted fault");
    GameRoot::onCaughtError("counted fault");
    EXPECT_EQ(reports(), before + 1);

    // The game may hold pauses of its own. They are released first, so that the next resume is
    // certain to meet a depth of 0, which must stay 0.
    while (game.root->pauseDepth() > 0)
        game.root->onGameResume();
    game.root->onGameResume();
    EXPECT_TRUE(game.logged("Unpausing time man when PauseDepth is 0"));
    EXPECT_EQ(game.root->pauseDepth(), 0);
    EXPECT_FALSE(TimeMan::isPaused());
}

TEST(Root, StackedBackdropsUnwindInOrder) {
    rig::Game game;
    game.load();
    // Holds the intro, and so the welcome dialog with its own backdrop.
    game.root->onGamePause();
    const auto layer = GameRoot::GameStage->getDefaultUILayer();
    // Waits for the fades to finish and then lists the backdrops from bottom to top; true means
    // fully opaque and visible, so a half faded one counts as false.
    const auto backdropsShown = [&] {
        game.wait(0.3);
        std::vector<bool> shown;
        for (const auto& child : layer->children())
            if (child->name == "BlurOverlay")
                shown.push_back(child->visible && child->alpha == 1);
        return shown;
    };
    GameRoot::addBlurOverlay();
    const auto dialog = layer->addChild(make<QuelImage>());
    GameRoot::addBlurOverlay();
    EXPECT_EQ(layer->children().back()->name, "BlurOverlay");
    // Removal takes the topmost backdrop, which leaves the dialog as the last child and the first
    // backdrop beneath it.
    GameRoot::removeBlurOverlay();
    EXPECT_EQ(layer->children().back(), dialog);

    // With the one left below the dialog there are now three, and only the top one may show. Each
    // removal uncovers the next one down, until the list is empty.
    GameRoot::addBlurOverlay(-1, true);
    GameRoot::addBlurOverlay(-1, true);
    EXPECT_THAT(backdropsShown(), ElementsAre(false, false, true));
    GameRoot::removeBlurOverlay(true);
    EXPECT_THAT(backdropsShown(), ElementsAre(false, true));
    GameRoot::removeBlurOverlay(true);
    EXPECT_THAT(backdropsShown(), ElementsAre(true));
    GameRoot::removeBlurOverlay();
    EXPECT_THAT(backdropsShown(), ElementsAre());
}

TEST(Links, AreTakenApart) {
    // %32 is the character 2, so 1%32 becomes 12, and the plus sign becomes a space. The second
    // question mark ends the query: x does not take in what follows, and the later id=9 does not
    // replace 12.
    const DeepLink link("app://dialog/levelintro?id=1%32&x=a+b?id=9");
    EXPECT_EQ(link.command, "dialog");
    EXPECT_EQ(link.name, "levelintro");
    EXPECT_EQ(link.value("id"), "12");
    EXPECT_EQ(link.value("x"), "a b");
}

TEST(Links, WaitForTheTitleScreenAndBadOnesAreOnlyLogged) {
    rig::Game game;
    game.load();
    // The title has not been reached, so the link is only kept, already decoded: %2F has become a
    // slash.
    game.invoke("app://shop%2Fx", "browser");
    EXPECT_EQ(GameRoot::DeepLinkURL, "app://shop/x");

    game.expectError("link error app://%zz");
    game.invoke("app://%zz", "browser");
    // A level number with letters after it, a missing number, an escape that breaks off and a
    // purchase without a value are each logged. The newline closes the expected text, so "link
    // error level" cannot be met by the line for "level?id=25abc".
    for (const std::string link : {"level?id=25abc", "level", "map?id=%", "purchase?"}) {
        game.expectError("link error " + link + "\n");
        game.root->deeplink("app://" + link, "");
    }
    // The same link is ignored when it comes from Facebook and logged as unsupported otherwise.
    // The silent case goes first, since the log would hold the line afterwards.
    game.root->deeplink("app://shop/x", "com.facebook.app");
    EXPECT_FALSE(game.logged("unsupported link"));
    game.root->deeplink("app://shop/x", "");
    EXPECT_TRUE(game.logged("unsupported link: shop"));
}

TEST(Links, AKeptLinkTakesThePlaceOfTheWayIn) {
    rig::Game game;
    // Three levels won would lead to the dialog of level 4, so level 2 can only come from the
    // link. Its %2532 is decoded first to %32 and then to 2.
    game.savePlayer(3);
    // Encoded twice: once as an address, once as a query.
    game.invoke("app://dialog/levelintro?id=%2532", "browser");
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return levelDialogLevel() != 0; }));
    EXPECT_EQ(levelDialogLevel(), 2);
    EXPECT_TRUE(GameRoot::TailoredEntryComplete);
    EXPECT_EQ(GameRoot::DeepLinkURL, "");
    // Waits on, so that the usual dialog for level 4 would be noticed if it were merely late.
    game.wait(3);
    EXPECT_EQ(levelDialogLevel(), 2) << "the tailored level dialog came after all";
}

TEST(Links, EachCommandDoesItsOwnThingOnTheMap) {
    rig::Game game;
    game.savePlayer(3, 0, 3);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return levelDialogLevel() == 4; }));
    game.wait(1);
    const auto follow = [&](const std::string& link) {
        game.invoke("app://" + link, "browser");
        game.wait(2);
    };

    // The linked level opens in place of the one on offer, and the dialog remembers level 4 as the
    // one to return to.
    follow("level?id=12");
    EXPECT_EQ(levelDialogLevel(), 12);
    EXPECT_EQ(NewLevelInNOutDialog::instance()->returnLevel->id, 4);
    game.screenshot("link-level-12");

    // A condition is accepted where a number could stand. For this player it ends at a level
    // 100000 that does not exist, and the link fails only after the open dialog is gone.
    game.expectError("link error level?id=stars_lt_3");
    follow("level?id=stars_lt_3");
    EXPECT_TRUE(game.logged("there is no level 100000"));
    game.screenshot("link-failed");
    EXPECT_FALSE(NewLevelInNOutDialog::instance()) << "the link closed the dialogs before it failed";

    // For the map the leading digits are enough, so 25abc goes to 25, while the same id in a level
    // link is an error.
    follow("map?id=25abc");
    EXPECT_TRUE(game.waitUntil([] { return NewMapManager::instance()->levelidPlayer() == 25; }));

    // An unknown name under a known command is passed over without the log line that an unknown
    // command gets.
    follow("dialog/unknown");
    follow("rave/other");
    EXPECT_FALSE(game.logged("unsupported link"));

    // Asking twice must show one dialog at a time. Going back closes the first, and the one that
    // then appears has to be a different object.
    follow("dialog/options");
    follow("dialog/options");
    ASSERT_TRUE(game.waitUntil([&] { return game.findAll<SettingsDialog>().size() == 1; }));
    const auto first = game.find<SettingsDialog>();
    game.back();
    EXPECT_TRUE(game.waitUntil([&] {
        const auto shown = game.findAll<SettingsDialog>();
        return shown.size() == 1 && shown[0] != first;
    })) << "the second waited its turn";

    DialogBase::closeAll();
    game.wait(1);
    // The lives dialog is still open when the second link is followed, so that row also needs the
    // link to close it without opening another.
    for (const auto& [link, opened] : std::initializer_list<std::pair<const char*, std::function<bool()>>>{
             {"dialog/lives", [&] { return bool(game.find<GetMoreLives>()); }},
             {"dialog/tokenvideo", [] { return !DialogBase::isActive(); }}}) {
        SCOPED_TRACE(link);
        follow(link);
        EXPECT_TRUE(game.waitUntil(opened));
        // Skipping the 7 characters of "dialog/" leaves a file name without a slash, such as
        // link-lives.
        if (DialogBase::isActive())
            game.screenshot(std::string("link-") + (link + 7));
    }

    DialogBase::closeAll();
    game.root->deeplink("app://level?id=12", "com.facebook.katana");
    game.wait(1);
    EXPECT_FALSE(NewLevelInNOutDialog::instance()) << "a link from Facebook is no command";
}

} // namespace
} // namespace game_lib
