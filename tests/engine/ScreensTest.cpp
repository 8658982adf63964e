// The game's own screens in each language and screen shape, with every text that was drawn read back.
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/SettingsButton.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/levelFlow/NewRatingDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/Plus5CardsDialog_v2.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/tutorial/TutorialIntro.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "runtime/storage/Files.h"
#include "runtime/text/TextField.h"
#include "shell/DailyCheckIn.h"
#include "shell/zidezaridi.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using namespace game_lib;

// One run of the tour. The language is the tag handed to the game as the device's, and
// shownLanguage is the table expected in return; the two differ for de-DE, which has to end up
// with "en".
struct Tour {
    const char* language;
    int width;
    int height;
    // The table that the device's language selects.
    const char* shownLanguage;
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name, hence the dropped
// hyphen: en-US at 1024 by 768 becomes enUS_1024x768. The screenshots of look() carry the same
// name.
std::string nameOf(const testing::TestParamInfo<Tour>& info) {
    std::string language = info.param.language;
    std::erase(language, '-');
    return fmt::format("{}_{}x{}", language, info.param.width, info.param.height);
}

// Texts that the Japanese table gives in English on purpose, and the art's own English words on the minigame hub's
// merge tab and the check-in's days.
const std::set<std::string> KEPT_IN_ENGLISH = {"CARD TYPE", "Merge", "Day 1", "Day 2", "Day 3",
                                               "Day 4",     "Day 5", "Day 6", "Day 7"};

// What a player must never read: a table key, a placeholder left unfilled, the title markup, or English words
// among the texts of another language.
std::optional<std::string> flawOf(const std::string& text, const std::string& language) {
    // At least one underscore is required, so NOT_AVAILABLE counts as a key while the words of
    // "FIRE MODE!" do not.
    static const std::regex rawKey(R"(\b[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\b)");
    // Both percent signs must enclose letters, digits or underscores without a gap: %num% is
    // caught, a plain "20% off" is not.
    static const std::regex placeholder("%[A-Za-z_0-9]+%");
    // Three letters in a row make a word, so short Latin pieces such as "x2" or "OK" pass in the
    // other languages.
    static const std::regex word("[A-Za-z]{3,}");
    // This test comes first, so a raw key on a Japanese screen is reported as English. An
    // exception must equal the whole text: "Day 1" is let through, "Day 1 reward" would not be.
    if (language != "en" && std::regex_search(text, word) && !KEPT_IN_ENGLISH.contains(text))
        return "English";
    if (std::regex_search(text, rawKey))
        return "a raw key";
    if (std::regex_search(text, placeholder))
        return "an unfilled placeholder";
    // Strings in the table may hold carets, as "^재미^있나요?" does for RATINGS_HAVING_FUN. Whatever
    // draws such a string has to take them out first.
    if (text.find('^') != std::string::npos)
        return "markup";
    return std::nullopt;
}

// The wait after closing gives the game time to settle, so that the next picture or tap does not
// meet a dialog that is still on its way out.
void closeAllAndWait(rig::Game& game) {
    DialogBase::closeAll();
    game.wait(1.5);
}

// Walks one game through its screens. The observer and look() gather every text they meet into one
// set, which the test judges after the last visit, while clipped texts are reported screen by
// screen. The visits depend on their order, since each starts from where the one before left the
// game.
class GameScreens : public testing::TestWithParam<Tour> {
protected:
    GameScreens() : game({.width = GetParam().width, .height = GetParam().height, .language = GetParam().language}) {
        // The observer is a static hook that captures this fixture. It is set in the constructor's
        // body, when the sets it writes to exist, and the destructor takes it away before they are
        // gone.
        TextField::DrawnFieldObserver = [this](const TextField& field) {
            drawn.insert(field.text());
            // A field that sizes itself grows with its text, so only fields with a fixed box go on
            // to the check for clipping.
            if (field.text().empty() || field.autoSize() != TextFieldAutoSize::None)
                return;
            // Horizontal scroll counts from 0 but vertical scroll from 1, so a text that fits has
            // 0 and 1. A maxScrollV of 3 is reported as 2 lines too many.
            if (field.maxScrollH() > 0 || field.maxScrollV() > 1)
                clipped.insert(fmt::format("\"{}\": {} points too wide, {} lines too many", field.text(),
                                           field.maxScrollH(), field.maxScrollV() - 1));
        };
    }
    ~GameScreens() override { TextField::DrawnFieldObserver = nullptr; }

    // Taking the picture draws the display list's fields too, which tells the observer of them.
    // A text that its box cannot hold fails the screen it was drawn on.
    void look(const std::string& screen) {
        // nameOf() expects GoogleTest's parameter info. The index 0 is a filler, as the name is
        // made from the tour alone.
        game.screenshot(fmt::format("tour-{}-{}", nameOf({GetParam(), 0}), screen));
        // These two kinds are asked for the strings they hold, so their texts are recorded even
        // when taking the picture does not draw them anew.
        for (const auto& text : game.findAll<QuelTextRendered>())
            drawn.insert(text->text());
        for (const auto& text : game.findAll<QuelText>())
            drawn.insert(text->text());
        for (const std::string& text : clipped)
            ADD_FAILURE() << "on " << screen << " the player cannot read all of " << text;
        // Emptied after each picture, or a text clipped on one screen would be reported again on
        // all that follow.
        clipped.clear();
    }

    void closeDialogs() { closeAllAndWait(game); }

    // The loading screen has to be pictured before bootToPrompt() runs past it. The language is
    // compared at the prompt, and the check-in is closed at the end because visitMap() waits for
    // the map.
    void visitStart() {
        game.step(3);
        look("loading");
        game.bootToPrompt();
        look("welcome");
        EXPECT_EQ(LocalizedStrings::Language, GetParam().shownLanguage);
        game.bootIntoGame(true);
        const auto checkIn = game.waitFor<shell::DailyCheckIn>();
        game.wait(1);
        look("check-in");
        game.tap(checkIn->get("closeButton2"));
    }

    void visitMap() {
        // A failed ASSERT leaves just this method, not the test, so the later visits still run and
        // may fail as a consequence. The first failure in the log is the one to read.
        ASSERT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing() && GameRoot::TailoredEntryComplete; }));
        game.wait(1.5);
        // The level dialog is pictured if the game has opened it by itself; its absence is no
        // failure.
        if (NewLevelInNOutDialog::instance())
            look("level-dialog");
        closeDialogs();
        NewMapManager::closeLevelSummary();
        game.wait(1);
        look("map");
        // The design is 1024 by 768 points and the height is fitted, so a wider screen shows more
        // at both sides. At 1024 by 768 the offset is 0; at 2520 by 1080 the visible width is 1792
        // and the offset -384.
        EXPECT_EQ(AppBase::VisibleOffset, toInt(-(GetParam().width * 768.0 / GetParam().height - 1024) / 2));
        // Checked against plain numbers as well, since the formula above could share a mistake
        // with the game: 2340 * 768 / 1080 is 1664, and half of the 640 extra points is 320.
        if (GetParam().width == 2340) {
            EXPECT_EQ(std::pair(AppBase::VisibleOffset, AppBase::VisibleWidth), std::pair(-320, 1664));
        }

        game.tap("worldMap");
        game.wait(1.5);
        look("worlds");
        // The picker shows numbers; a world's title reaches the player in texts such as a trophy's task.
        const std::map<std::string, std::string> titles{
            {"en", "Blossom Hills"}, {"ja", "桜の丘"}, {"ko", "벚꽃 언덕"}, {"zh", "樱花山丘"}};
        // The lookup uses the table in force, so the de-DE tour expects the English title. A tour
        // in a further language needs an entry here, or at() throws.
        EXPECT_EQ(MapWorlds::getWorldByID(1)->name, titles.at(LocalizedStrings::Language));
        closeDialogs();
    }

    // The footer's icons keep the names of the frames they are drawn from: "bundle" is the bag of coins, "video" the
    // calendar of the daily bonus. Those of the share sheet, the leaderboard and the achievements board open what a
    // desktop has none of.
    void visitFooter() {
        game.tap("video");
        const auto checkIn = game.waitFor<shell::DailyCheckIn>();
        game.wait(1);
        look("footer-check-in");
        game.tap(checkIn->get("closeButton2"));
        game.wait(1);
        // The check-in must be gone before the next icons are tapped, as it could otherwise take
        // their taps.
        ASSERT_FALSE(game.find<shell::DailyCheckIn>());
        for (const char* icon : {"fb_login", "boost", "prize"}) {
            game.tap(icon);
            game.wait(1);
            EXPECT_FALSE(DialogBase::isActive()) << icon;
        }
    }

    // Opens the dialogs one after another, some by a tap and some directly. Each part ends with
    // closeDialogs(), so that a dialog does not cover the next one or catch its taps.
    void visitDialogs() {
        game.tap(game.find<SettingsButton>());
        ASSERT_TRUE(game.waitUntil([] { return bool(SettingsDialog::instance()); }));
        game.wait(2);
        look("settings");
        closeDialogs();

        make<NewRatingDialog>()->show();
        game.wait(1.5);
        look("rating");
        // A yes leads on to the claim dialog, which is awaited by type because the rating dialog
        // may still be there right after the tap.
        game.tap("inst_yesButton");
        game.waitFor<NewClaimRewardDialog>();
        game.wait(1.5);
        look("rating-thanks");
        closeDialogs();

        PlayerItems::setLives(2);
        // The next life is set ahead of the server's clock, so the dialog has a time still to run
        // down when it is pictured.
        PlayerItems::setTimeNextLife(Date{GameRoot::ServerTime->currentTime() + 299'000});
        GetMoreLives::showCurrent();
        game.wait(1.5);
        look("lives");
        game.tap("inst_freeButton");
        game.waitFor<RewardVideoPopup>();
        game.wait(1.5);
        look("video-offer");
        closeDialogs();
        // Restores the lives lowered above, so the levels played later do not start from two.
        PlayerItems::setLives(5);

        make<RewardVideoRewardPopup>(Reward{PremiumItems::ITEMID_COINS, 12})->show();
        game.wait(1.5);
        look("reward");
        closeDialogs();

        // Both texts come from the table through L(), so this screen also tests those two keys in
        // each language.
        SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), L("NETCHECK_FAILED"));
        game.wait(1.5);
        look("no-connection");
        closeDialogs();

        game.tap("bundle");
        game.waitFor<GetTokensDialog_v2>();
        game.wait(1.5);
        look("coins");
        closeDialogs();
    }

    void visitMinigames() {
        // The dice of the footer open the hub once the player has been past its level.
        game.root->maxlev = 42;
        game.tap("trophies");
        game.waitFor<shell::zidezaridi>();
        game.wait(1);
        look("minigames");
        // The first entry names the type as std::pair and the braces after it take theirs from
        // that. The second string goes into the screenshot's name.
        for (const auto& [tab, screen] : {std::pair("game2", "gomoku"), {"game3", "merge"}, {"game4", "twenty-one"}}) {
            game.tap(tab);
            game.wait(1);
            look(fmt::format("minigames-{}", screen));
        }
        // The hub is taken off the stage directly, so that it does not lie over the level that
        // visitLevel() starts next.
        if (const auto hub = game.find<shell::zidezaridi>())
            hub->removeFromParent();
        game.wait(1);
    }

    void visitLevel() {
        const Ref<GameBoard> board = game.startLevel(43);
        // A dialog may come up before play begins, and the board then is not running yet. So the
        // first wait accepts either state, the dialogs are closed, and the second wait insists on
        // a running board.
        ASSERT_TRUE(game.waitUntil([&] { return board->Running || DialogBase::isActive(); }, 10));
        closeDialogs();
        ASSERT_TRUE(game.waitUntil([&] { return board->Running; }, 10));
        game.wait(2);
        look("level");
        // The store and the placards are shown while the board is in play, before back() pauses
        // it.
        visitLevelStore(*board);
        showPlacards();
        game.wait(3);
        game.back();
        ASSERT_TRUE(game.waitUntil(&TimeMan::isPaused, 4));
        look("paused");
        game.tap("inst_btn_2a");
        // Leaving before the first move costs nothing and needs no answer.
        ASSERT_TRUE(game.waitUntil(
            [] {
                const auto dialog = NewLevelInNOutDialog::instance();
                return (dialog && dialog->dialogMode() == NewLevelInNOutDialog::MODE_FAIL) ||
                       (NewMapManager::mapShowing() && !GameRoot::isGameInProgress());
            },
            6));
        game.wait(1.5);
        look("left");
    }

    void visitOutOfCards() {
        // visitLevel() may have ended on the level dialog, which would lie over the new game.
        closeDialogs();
        const Ref<GameBoard> board = game.startLevel(43);
        ASSERT_TRUE(game.waitUntil([&] { return board->Running || DialogBase::isActive(); }, 10));
        closeDialogs();
        ASSERT_TRUE(game.waitUntil([&] { return board->Running; }, 10));
        // The bot uses up the pile so that the game itself makes the offer of more cards. Closing
        // that offer then has to lead to the fail screen.
        rig::Bot(game).drawUntilOutOfCards();
        game.wait(2);
        look("out-of-cards");
        game.tap("close_button");
        game.waitFor<LevelFailScreen2>();
        game.wait(3);
        look("failed");
    }

    // The store bar's panel and offer for a power-up, the offer of five more cards, and the lessons of the store and of
    // the limited pile.
    void visitLevelStore(GameBoard& board) {
        // The same power-up is shown in both of the store's forms: first the panel beside the
        // board, then the full-screen offer. The panel must have closed before the second is
        // opened.
        board.Store->showStoreItemDialog(PremiumItems::ITEMID_SHUFFLE);
        game.wait(1.5);
        look("store-panel");
        // The comparison goes through L(), so it holds in whichever language the tour runs.
        for (const auto& text : game.findAll<QuelTextRendered>())
            EXPECT_NE(text->text(), L("NOT_AVAILABLE")) << "coins buy the power-up";
        game.tap("closeButton");
        game.wait(2);
        ASSERT_FALSE(StoreInLevelItemDialogBase::isShowing());
        board.Store->showFullscreenItemDialog(PremiumItems::ITEMID_SHUFFLE);
        game.wait(1.5);
        look("store-offer");
        closeDialogs();
        Plus5CardsDialog_v2::showCurrent();
        game.wait(1.5);
        look("plus-five");
        closeDialogs();
        NewTutorialStoreDialog::showDialog(L("STORE_TUTORIAL_DIALOG"));
        game.wait(1.5);
        look("store-lesson");
        closeDialogs();
        TutorialIntro::showLevel3Intro({});
        game.wait(1.5);
        look("pile-lesson");
        closeDialogs();
    }

    void showPlacards() {
        // y is raised before each use, so the three words stand at 170, 280 and 390 and the
        // round's placard at 520, which keeps them apart in one picture.
        double y = 60;
        for (const Ref<QuelTexture>& word :
             {PlacardImages::FireMode, PlacardImages::Flawless, PlacardImages::FeverMode})
            PlacardImages::buildPlacard(word)->setPosition(AppBase::ScreenWidth / 2.0, y += 110);
        const std::string round = L("STROKE_PROGRESS", {{"x", 2}});
        PlacardImages::buildDynamicPlacard(round, 0.8)->setY(y + 130);
        game.step();
        look("placards");
        // These are the table's texts, to be looked for among the drawn ones. The keys do not
        // match the English words: FLAWLESS reads "ICE MODE!" and FEVER_MODE reads "GODORI MODE!".
        const std::set<std::string> placards = {L("FIRE_MODE"), L("FLAWLESS"), L("FEVER_MODE"), round};
        if (LocalizedStrings::Language == "en") {
            EXPECT_EQ(placards, (std::set<std::string>{"FIRE MODE!", "ICE MODE!", "GODORI MODE!", "ROUND 2"}));
        }
        // The set reaches back to the start of the tour, so a word that was drawn into its texture
        // before this method ran is found too.
        for (const std::string& text : placards)
            EXPECT_TRUE(drawn.contains(text)) << text;
        // Takes away the images that sit directly in the board's effects layer, where the placards
        // were put, and leaves all others alone.
        for (const auto& placard : game.findAll<QuelImage>())
            if (placard->parent() == game.root->CurrentBoard()->StageEffects.get())
                placard->removeFromParent();
    }

    // Declared before the sets, so it is built before them and destroyed after them.
    rig::Game game;
    std::set<std::string> drawn;
    std::set<std::string> clipped;
};

// The player is saved before the first visit, which boots the game. The texts are judged by the
// table in force and not by the device's tag, so the de-DE tour may show English. As they form a
// set, a text seen on many screens is reported once.
TEST_P(GameScreens, ShowEveryTextInTheDevicesLanguageAndNeverARawKey) {
    // No lesson belongs to the level played here.
    game.savePlayer(42, 1000, 2);
    visitStart();
    visitMap();
    visitFooter();
    visitDialogs();
    visitMinigames();
    visitLevel();
    visitOutOfCards();
    for (const std::string& text : drawn) {
        if (const auto flaw = flawOf(text, LocalizedStrings::Language))
            ADD_FAILURE() << "the player reads " << *flaw << ": " << text;
    }
}

// A download of the strings file stands in the storage folder, where the next start finds it.
class CachedStrings : public testing::Test {
protected:
    // Has to be called before welcomeReads(), because that boots the game and the strings are read
    // on the way.
    void cache(std::string_view document) {
        files::write(files::storagePath("strings.json"), toBytes(std::string(document)));
    }

    bool welcomeReads(const std::string& text) {
        game.bootToPrompt();
        // The text may have been drawn by a field or be held by a rendered text on the stage;
        // either is enough.
        return drawnTexts.contains(text) ||
               std::ranges::any_of(game.findAll<QuelTextRendered>(),
                                   [&](const auto& shown) { return shown->text() == text; });
    }

    CachedStrings() {
        TextField::DrawnFieldObserver = [this](const TextField& field) { drawnTexts.insert(field.text()); };
    }
    ~CachedStrings() override { TextField::DrawnFieldObserver = nullptr; }

    rig::Game game{{.language = "ja-JP"}};
    std::set<std::string> drawnTexts;
};

TEST_F(CachedStrings, OverrideTheBuiltInTextsAtTheNextStart) {
    // One entry is filed under a full tag and the other under a bare language. PLAY is replaced
    // for English alone, so Japanese keeps its built-in word until init() changes the language.
    cache(R"({"ja-JP": {"WELCOME_FRIEND": "おかえりなさい！"}, "en": {"PLAY": "GO"}})");
    EXPECT_TRUE(welcomeReads("おかえりなさい！"));
    EXPECT_EQ(L("PLAY"), "スタート!");
    // A key that the download lacks still comes from the built-in table, with its placeholder
    // filled in.
    EXPECT_EQ(L("MISSION_NOREDCARDS", {{"num", 3}}), "オレンジと緑の丸の札を使わずに3枚連続で出そう");
    LocalizedStrings::init("en-US");
    EXPECT_EQ(L("PLAY"), "GO");
}

TEST_F(CachedStrings, ThatAreBrokenAreLoggedAndTheGameGoesOn) {
    // The document breaks off inside a string, so it cannot be parsed and the built-in greeting
    // has to appear. The expected error is announced before the boot that logs it.
    cache(R"({"ja-JP": {"WELCOME_FRIEND": "おかえり)");
    game.expectError("error parsing strings ");
    EXPECT_TRUE(welcomeReads("ようこそ！"));
    game.bootIntoGame();
    EXPECT_TRUE(GameRoot::TailoredEntryComplete || TitleScreen::OnTitleScreen);
}

TEST(LanguageButtons, ChangeTheScreensBuiltAfterwardsAndLeaveOpenOnesAlone) {
    rig::Game game({.width = 1920, .height = 1080, .language = "ja-JP"});
    game.savePlayer(3);
    game.bootIntoGame();
    game.wait(3);
    DialogBase::closeAll();
    game.wait(1.5);
    // The dialog is built while the game is in Japanese and stays open across the switch, while
    // the rating dialog further down is built after it.
    const auto settings = make<SettingsDialog>();
    settings->show();
    game.wait(2);
    game.tap("lan2");
    game.wait(1);
    EXPECT_EQ(LocalizedStrings::Locale, "ko-KR");
    game.screenshot("language-switched-settings");
    EXPECT_TRUE(SettingsDialog::instance());
    closeAllAndWait(game);
    make<NewRatingDialog>()->show();
    game.wait(1.5);
    game.screenshot("language-switched-rating");
    EXPECT_EQ(L("RATINGS_HAVING_FUN"), "^재미^있나요?");
    // Each button gets a freshly opened dialog. The locale is checked after the last one, lan4,
    // which must bring back the ja-JP the game was created with.
    for (const char* button : {"lan3", "lan1", "lan4"}) {
        closeAllAndWait(game);
        make<SettingsDialog>()->show();
        game.wait(2);
        game.tap(button);
        game.wait(1);
    }
    EXPECT_EQ(LocalizedStrings::Locale, "ja-JP");
    EXPECT_EQ(GameSettings::LocaleOverride, "");
}

TEST(Pause, FreezesTheBoardWhileTheBackdropFadesInAndTheBulbsRun) {
    rig::Game game({.width = 1920, .height = 1080});
    // No lesson belongs to this level.
    game.savePlayer(42);
    const Ref<GameBoard> board = game.startLevel(43);
    ASSERT_TRUE(game.waitUntil([&] { return board->Running || DialogBase::isActive(); }, 10));
    closeAllAndWait(game);
    ASSERT_TRUE(game.waitUntil([&] { return board->Running; }, 10));
    game.wait(2);

    game.back();
    // The short steps of the wait catch the backdrop early in its fade, which the check for an
    // alpha below 0.5 relies on.
    ASSERT_TRUE(game.waitUntil([&] { return bool(game.find("BlurOverlay")); }, 2)) << game.outline(3);
    const auto backdrop = game.find("BlurOverlay").as<QuelImage>();
    ASSERT_TRUE(backdrop);
    EXPECT_LT(backdrop->alpha, 0.5);
    // The pause sets in once the fade is over, hence the alpha of exactly 1 below. The game time
    // is read after this point, as it still runs during the fade.
    ASSERT_TRUE(game.waitUntil(&TimeMan::isPaused, 3));
    const double gameTime = TimeMan::getCurrTime();
    EXPECT_EQ(backdrop->alpha, 1);

    // Remembers the frame of every movie on the stage. One that has moved on after the wait is
    // enough, while the game time must not have changed at all.
    std::map<QuelMovie*, int> bulbs;
    for (const auto& movie : game.findAll<QuelMovie>())
        bulbs[movie.get()] = movie->getCurrentFrame();
    game.wait(1);
    EXPECT_TRUE(
        std::ranges::any_of(bulbs, [](const auto& bulb) { return bulb.first->getCurrentFrame() != bulb.second; }));
    EXPECT_EQ(TimeMan::getCurrTime(), gameTime);
    game.screenshot("paused");

    game.back();
    game.wait(0.5);
    // The test's own reference keeps the image alive, so its missing parent shows that it was
    // taken off the stage.
    EXPECT_FALSE(backdrop->parent());
}

// Each language meets the 4:3 shape of the design and two wider ones. Names come from language and
// size, so a second tour with the same pair would clash.
INSTANTIATE_TEST_SUITE_P(Tours, GameScreens,
                         testing::Values(Tour{"en-US", 1024, 768, "en"}, Tour{"en-US", 1920, 1080, "en"},
                                         Tour{"en-US", 2520, 1080, "en"}, Tour{"ja-JP", 1024, 768, "ja"},
                                         Tour{"ja-JP", 1920, 1080, "ja"}, Tour{"ja-JP", 2520, 1080, "ja"},
                                         Tour{"ko-KR", 1024, 768, "ko"}, Tour{"ko-KR", 1920, 1080, "ko"},
                                         Tour{"ko-KR", 2520, 1080, "ko"}, Tour{"zh-CN", 1024, 768, "zh"},
                                         Tour{"zh-CN", 1920, 1080, "zh"}, Tour{"zh-CN", 2340, 1080, "zh"},
                                         Tour{"zh-CN", 2520, 1080, "zh"}, Tour{"de-DE", 2560, 1440, "en"}),
                         nameOf);

} // namespace
