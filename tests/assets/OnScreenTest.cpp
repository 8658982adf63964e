/*
 * Runs the whole game in a test rig and checks what a player sees and hears from the splash to the
 * settings. It covers the first picture and the intro, the placards and the star on the meter, and
 * the music as it passes between map, level, pause and scoring. The music tests find a track by
 * the name of its sound with channelOf(); holding on to the channel shows whether a track went on
 * or was started again.
 */
#include "map/MapFixture.h"

#include "game_lib/assets/PlacardImages.h"
#include "game_lib/audio/Music.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/loading/LoadingScreen.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/ui/StretchableButton.h"
#include "rig/Bot.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/display/Bitmap.h"
#include "runtime/storage/Files.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

// Gives the first channel playing that sound, or null, which the tests read as the track not being
// heard.
Ref<SoundChannel> channelOf(std::string_view name) {
    for (const Ref<SoundChannel>& channel : AudioDevice::channels())
        if (channel->sound()->name() == name)
            return channel;
    return nullptr;
}

TEST(Splash, IsTheFirstPictureAndStaysOverWhatStartUpAdds) {
    rig::Game game;
    ASSERT_TRUE(shell::Main_Root::isSplashShown()) << "before the first frame";
    const Ref<Bitmap> first = game.picture();
    const Ref<Bitmap> splash = Bitmap::load(files::dataPath("textures/splash/Ipad1X.jpg"));
    for (const auto& [x, y] : {std::pair{512, 384}, {100, 650}, {900, 100}})
        EXPECT_EQ(first->getPixel32(x, y), splash->getPixel32(x, y)) << x << ", " << y;

    ASSERT_TRUE(game.waitUntil([] { return bool(LoadingScreen::instance()); }));
    // The last child is drawn on top, so the splash still covers the loading screen added after
    // it.
    const Stage& stage = game.stage();
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1)->name(), "VuxSplash");
}

struct SplashLanguage {
    const char* locale;
    const char* sign;
};

class SplashWords : public testing::TestWithParam<SplashLanguage> {};

// The words under the logo read alike on the splash that covers loading and on the sign of the title scene.
TEST_P(SplashWords, AreThoseOfTheIntrosSign) {
    rig::Game game({.width = 1920, .height = 1080, .language = GetParam().locale});
    // Finds a clip by its library name. It returns null until the clip is there, so it can also
    // serve as the condition of a wait.
    const auto shown = [&game](std::string_view name) {
        for (const auto& clip : game.findAll<Clip>())
            if (clip->libraryName() == name)
                return clip;
        return Ref<Clip>();
    };
    const Ref<Clip> words = shown("splash_words");
    ASSERT_TRUE(words);
    game.screenshot(fmt::format("splash-{}", GetParam().locale));
    EXPECT_EQ(words->currentLabel(), GetParam().sign);
    ASSERT_TRUE(game.waitUntil([&] { return bool(shown("ts_link_intro_anim_short")); }));
    const Clip* sign = shown("ts_link_intro_anim_short")->find<Clip>("inst_signOff.inst_sign");
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->currentLabel(), words->currentLabel());
}

INSTANTIATE_TEST_SUITE_P(, SplashWords,
                         testing::Values(SplashLanguage{"en-US", "EN"}, SplashLanguage{"ja-JP", "JA"},
                                         SplashLanguage{"ko-KR", "KO"}, SplashLanguage{"zh-CN", "ZH"}),
                         [](const testing::TestParamInfo<SplashLanguage>& language) {
                             // Test names may not contain a hyphen, so the sign's code is used
                             // instead of the locale.
                             return std::string(language.param.sign);
                         });

TEST(Intro, StandsStillWithATurningWindmillBehindThePromptAndFadesOnPlay) {
    rig::Game game({.width = 1366, .height = 768, .language = "ja-JP"});
    game.load();
    ASSERT_TRUE(game.waitUntil([] { return IntroAnimation::isPlaying() && !shell::Main_Root::isSplashShown(); }));
    game.screenshot("intro_ja_wide");
    game.bootToPrompt();
    const auto intro = IntroAnimation::instance();
    ASSERT_TRUE(intro);
    // Rotations are compared by child index, which relies on the intro keeping its children in
    // place for that second.
    std::vector<double> before;
    for (int i = 0; i < intro->numChildren(); ++i)
        before.push_back(intro->getChildAt(i)->rotation());
    game.wait(1);
    game.screenshot("intro_prompt_ja_wide");
    std::vector<double> turns;
    for (int i = 0; i < intro->numChildren(); ++i)
        if (const double turned = intro->getChildAt(i)->rotation() - before.at(i); turned != 0)
            turns.push_back(std::fmod(turned + 360, 360));
    EXPECT_THAT(turns, testing::ElementsAre(testing::DoubleNear(12, 0.5))) << "one blade turn in 30 s";

    game.tap(game.waitFor<StretchableButton>());
    int opaque = 0, fading = 0;
    // Counts 60 frames to the second until the intro leaves the stage, with a limit of 120. Frames
    // at full alpha are the delay before the fade, and the others are the fade itself, about 30 of
    // them.
    for (; intro->parent() && opaque + fading < 120; game.step())
        ++(intro->alpha == 1 ? opaque : fading);
    EXPECT_FALSE(IntroAnimation::isPlaying() || intro->parent());
    EXPECT_NEAR(fading / 60.0, 0.5, 0.05);
    EXPECT_LE(opaque / 60.0, 0.3) << "the fade waits only for the button";
}

TEST(Music, FollowsTheMapTheBackgroundTheLevelAndItsPause) {
    rig::Game game;
    game.savePlayer(4);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }));
    game.wait(2);
    const auto title = channelOf("title_loop");
    ASSERT_TRUE(title);
    game.minimise();
    game.wait(1);
    // The same channel is still there: the background silences the title but does not stop it.
    EXPECT_EQ(channelOf("title_loop"), title);
    EXPECT_EQ(title->volume(), 0);
    game.restore();
    game.step(2);
    EXPECT_GT(title->volume(), 0);
    game.wait(1);
    game.screenshot("restored_map");

    const auto board = game.playFromLevelDialog();
    game.wait(1);
    EXPECT_EQ(Music::getCurrentlyPlaying(), Music::Game);
    EXPECT_FALSE(channelOf("title_loop"));
    const std::string track = "Stage" + std::to_string(board->Level->world()->id);
    ASSERT_TRUE(channelOf(track));

    game.tap(game.find<PauseHUD>()->PauseButton.get());
    // The track may play on for a little after the tap, so its position is noted frame by frame
    // until its channel is gone. The last value is where it should resume.
    double held = 0;
    for (int frame = 0; frame < 60 && channelOf(track); ++frame, game.step())
        held = channelOf(track)->position();
    game.wait(1);
    game.screenshot("paused");
    EXPECT_FALSE(channelOf(track) || channelOf("gameplay_loop"));
    game.wait(3);
    game.tap("inst_btn_2b");
    ASSERT_TRUE(game.waitUntil([&] { return bool(channelOf(track)); }, 2));
    EXPECT_NEAR(channelOf(track)->position(), held, 40) << "it goes on from where it was held";
}

TEST(Placards, ShowTheStartUpLanguageAndTheStarWobblesOnTheMeter) {
    rig::Game game({.width = 1366, .height = 768, .language = "ko-KR"});
    game.savePlayer(4);
    const auto board = game.startLevel(5);
    game.wait(2);
    DialogBase::closeAll();
    game.wait(1);
    double y = 90;
    for (const auto& texture : {PlacardImages::LevelCleared, PlacardImages::FireMode, PlacardImages::Flawless,
                                PlacardImages::SuperCombo, PlacardImages::FeverSubtext}) {
        PlacardImages::buildPlacard(texture)->setY(y);
        y += 120;
    }
    PlacardImages::showTimePlacard("+10");
    // The placard just shown is the last child added to the effects layer. It is kept to see
    // whether the second one removes it.
    const auto first = board->StageEffects->getChildAt(board->StageEffects->numChildren() - 1);
    game.wait(0.1);
    PlacardImages::showTimePlacard("+20");
    game.wait(0.3);
    game.screenshot("placards_ko_wide");
    EXPECT_FALSE(first->parent()) << "a new changing placard takes the place of the old";

    const auto star = make<QuelImage>(PlacardImages::Star1);
    bool landed = false;
    PlacardImages::runStarPlacardAnimation(PlacardImages::getStarPlacard(1), star, 300, 60,
                                           closure([&] { landed = true; }));
    // Lists each new angle from the first one that is not 0, so the last entry is the angle at
    // which the star came to rest.
    std::vector<double> turns;
    // The frame limit keeps the loop from running on if the landing is never reported.
    for (int frame = 0; frame < 120 && !landed; ++frame, game.step())
        if (turns.empty() ? star->rotation() != 0 : star->rotation() != turns.back())
            turns.push_back(star->rotation());
    EXPECT_TRUE(landed);
    EXPECT_EQ(star->position(), (Point{300, 60}));
    ASSERT_FALSE(turns.empty());
    // The star swings to about 25 degrees one way and 15 the other before it settles at exactly 0.
    EXPECT_NEAR(*std::max_element(turns.begin(), turns.end()), 25, 3);
    EXPECT_NEAR(*std::min_element(turns.begin(), turns.end()), -15, 3);
    EXPECT_EQ(turns.back(), 0);
}

TEST(Music, TheRollUpPlaysTheScoringTrackOnceAndThenTheTitle) {
    rig::Game game;
    game.savePlayer(4);
    game.startLevel(5);
    ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    ASSERT_TRUE(game.waitUntil([] { return bool(channelOf("scoring_loop")); }, 30));
    ASSERT_TRUE(game.waitUntil([] { return bool(channelOf("title_loop")); }, 120));
    // The title must follow the scoring track, not play over it.
    EXPECT_FALSE(channelOf("scoring_loop"));
    EXPECT_EQ(AudioDevice::timesPlayed("scoring_loop"), 1);
}

TEST(Music, ALevelAbandonedFromItsPauseLeavesTheNextOneAudible) {
    rig::Game game;
    game.savePlayer(4);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }));
    // The first round leaves the level from its pause. If that pause were still in force, the
    // second round would find no Stage1 channel.
    for (int attempt = 0; attempt < 2; ++attempt) {
        game.wait(3);
        const auto board = game.playFromLevelDialog();
        game.wait(1);
        EXPECT_TRUE(channelOf("Stage1")) << "attempt " << attempt;
        game.tap(game.find<PauseHUD>()->PauseButton.get());
        game.wait(1.5);
        game.tap("inst_btn_2a");
        ASSERT_TRUE(game.waitUntil([] { return !GameRoot::isGameInProgress(); }));
        game.wait(3);
        DialogBase::closeAll();
        game.wait(2);
        // Opens the level dialog again, from which the next round starts.
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, MapWorlds::getLevelByID(5))->show();
    }
}

TEST(Music, TheSettingsSliderTurnsTheTitleDownAtOnce) {
    MapFixture game(4);
    const auto title = channelOf("title_loop");
    ASSERT_TRUE(title);
    const double before = title->volume();
    make<SettingsDialog>()->show();
    game.wait(1.5);
    const auto slider = game.find("musicSlider").as<QuelElementContainer>();
    ASSERT_TRUE(slider);
    // Becomes the slider's bar, for which the widest image inside it is taken. Its bounds are in
    // stage coordinates, as the drags need them.
    Rectangle bar;
    for (const auto& child : slider->children())
        if (const auto image = child.as<QuelImage>(); image && image->getBounds(slider.get()).width > bar.width)
            bar = image->getBounds(GameRoot::GameStage.get());
    // Pulls 40 units past the left end, so the volume has to stop at 0.
    game.drag(Point{bar.center().x, bar.center().y}, Point{bar.left() - 40, bar.center().y}, 0.1);
    EXPECT_EQ(title->volume(), 0);
    EXPECT_EQ(channelOf("title_loop"), title) << "it goes on, silently";
    // The knob now sits at the left end, so the second drag picks it up there and pulls it past
    // the right end, to full volume.
    game.drag(Point{bar.left() + 2, bar.center().y}, Point{bar.right() + 40, bar.center().y}, 0.1);
    EXPECT_NEAR(title->volume(), 1, 0.01);
    EXPECT_GT(title->volume(), before - 1e-9);
}

} // namespace
} // namespace game_lib
