#include "map/MapFixture.h"

#include "game_lib/audio/Music.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/ui/StretchableButton.h"
#include "runtime/audio/SoundChannel.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

Ref<SoundChannel> channelOf(std::string_view name) {
    for (const Ref<SoundChannel>& channel : AudioDevice::channels())
        if (channel->sound()->name() == name)
            return channel;
    return nullptr;
}

TEST(Intro, StandsStillWithATurningWindmillBehindThePromptAndFadesOnPlay) {
    rig::Game game({.width = 1366, .height = 768, .language = "ja-JP"});
    game.load();
    ASSERT_TRUE(game.waitUntil([] { return IntroAnimation::isPlaying() && !shell::Main_Root::isSplashShown(); }));
    game.screenshot("intro_ja_wide");
    game.bootToPrompt();
    const auto intro = IntroAnimation::instance();
    ASSERT_TRUE(intro);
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
    EXPECT_EQ(channelOf("title_loop"), title);
    EXPECT_EQ(title->volume(), 0);
    game.restore();
    game.step(2);
    EXPECT_GT(title->volume(), 0);
    game.wait(1);
    game.screenshot("restored_map");

    game.tap("inst_btn_1");
    ASSERT_TRUE(game.waitUntil([] { return GameRoot::isGameInProgress(); }));
    game.wait(3);
    DialogBase::closeAll();
    const auto board = GameRoot::currentBoard();
    ASSERT_TRUE(game.waitUntil([&] { return board->Running; }));
    game.wait(1);
    EXPECT_EQ(Music::getCurrentlyPlaying(), Music::Game);
    EXPECT_FALSE(channelOf("title_loop"));
    const std::string track = "Stage" + std::to_string(board->Level->world()->id);
    ASSERT_TRUE(channelOf(track));

    game.tap(game.find<PauseHUD>()->PauseButton.get());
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

} // namespace
} // namespace game_lib
