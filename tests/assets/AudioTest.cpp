/*
 * Runs the effect and music code on a silent audio device with a frozen clock, so that playback
 * can be measured in exact simulated milliseconds. The fixture readies the shared static state in
 * its constructor, and nothing moves until a test calls pass(). The tests then judge the outcome
 * by the channels still open, the device's log of played sounds and the list of names that could
 * not be found. The combo ladder and the raw sample code are pure calculation and are tested
 * without the fixture.
 */
#include "game_lib/audio/ByteArraySound.h"
#include "game_lib/audio/Music.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/settings/Settings.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Timer.h"
#include "runtime/host/Clock.h"
#include "runtime/storage/Files.h"
#include "zqf/TimeMan.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameAudio : public testing::Test {
protected:
    // The missing-content hook goes in before the two init() calls, so a name they failed to find
    // would be listed as well. clearPlayed() comes last, so that each test starts with an empty
    // log.
    GameAudio() {
        Clock::freeze(0);
        AudioDevice::openSilent();
        setMissingContentHook([this](std::string_view, std::string_view name) { missing.emplace_back(name); });
        Settings::EffectsVolume = 0.5;
        Settings::MusicVolume = 0.8;
        SoundEffects::init();
        SoundEffects::stopAllSounds();
        Music::init();
        Music::setGameMusic(world);
        AudioDevice::clearPlayed();
    }
    ~GameAudio() override { AudioDevice::close(); }

    // Time moves in whole 10 ms steps and is rounded up: pass(4490) makes 449 steps and pass(1)
    // would make one. The clock goes first in each step, so that timers and device both work with
    // the new time.
    static void pass(double milliseconds) {
        for (; milliseconds > 0; milliseconds -= 10) {
            Clock::advance(10);
            Timer::fireDue();
            AudioDevice::poll();
            Object::collect();
        }
    }

    // The names come in the device's channel order, and many tests compare that order too.
    static std::vector<std::string> heard() {
        std::vector<std::string> names;
        for (const Ref<SoundChannel>& channel : AudioDevice::channels())
            names.push_back(channel->sound()->name());
        return names;
    }

    static SoundChannel& newest() { return *AudioDevice::channels().at(AudioDevice::channels().size() - 1); }

    // Members are built before the constructor's body runs, which is why the body can already hand
    // this to Music.
    Ref<Sound> world = make<Sound>(files::dataPath("sounds/Stage3.mp3"));
    std::vector<std::string> missing;
};

TEST_F(GameAudio, EveryKeyAndEveryMinigameSoundHasItsFile) {
    std::vector<Ref<Sound>> sounds(SoundEffects::Greatshots.begin(), SoundEffects::Greatshots.end());
    for (const auto& group : SoundEffects::GreatshotBonusSounds)
        sounds.insert(sounds.end(), group.begin(), group.end());
    // A null entry is a key without a sound, so there is no file to check.
    for (const auto& [key, sound] : SoundEffects::Sounds) {
        if (sound && key != "greatshot")
            sounds.push_back(sound);
    }
    // The length checks below would pass on empty tables; the fixed count prevents that.
    EXPECT_EQ(sounds.size(), 130u);

    for (const char* name : {"SoundMove", "SoundWin", "SoundLose", "SoundForbidden", "Sound_sweep", "Sound_open",
                             "Sound_GameOver", "Sound_final", "Sound_closewindow", "Sound_openwindow"})
        sounds.push_back(Sound::named(name));
    for (int exponent = 1; exponent <= 10; ++exponent)
        sounds.push_back(Sound::named(fmt::format("sfx_sing_{}", exponent)));
    for (const Ref<Sound>& sound : sounds)
        EXPECT_GT(sound->length(), 0) << sound->name();
}

TEST_F(GameAudio, SilentKeysAndMutedPlaysAreNotMissingButAMisspeltKeyIs) {
    for (const char* key : {"cleared", "firemodevoice", "wheel_win", SoundEffects::PlusTime, "godori2"})
        EXPECT_FALSE(SoundEffects::play(key)) << key;
    // Mute is set only now, so the refusals above come from the keys themselves. Of all these
    // calls only the unknown godori2 may end up in missing.
    Settings::Mute = true;
    EXPECT_FALSE(SoundEffects::play("deal"));
    EXPECT_THAT(AudioDevice::played(), IsEmpty());
    EXPECT_THAT(missing, ElementsAre("godori2"));
}

TEST_F(GameAudio, AnEffectPlaysItsPassesThenGivesOneNotice) {
    const auto effect = SoundEffects::play("tambloerLoop", 2, 2, 1500);
    int notices = 0;
    effect->addEventListener("soundComplete", closure([&] { ++notices; }));
    // The requested volume of 2 is scaled by the EffectsVolume of 0.5, which gives 1.
    EXPECT_DOUBLE_EQ(newest().volume(), 1);
    EXPECT_DOUBLE_EQ(effect->remainingTotal(), 4500);

    // The three passes last 4500 ms, so this stops 10 ms short of the end. The 3000 ms that follow
    // run well past it and would expose a second notice.
    pass(4490);
    EXPECT_EQ(notices, 0);
    pass(3000);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(AudioDevice::timesPlayed("tambloerLoop"), 3);
    EXPECT_THAT(SoundEffects::LiveEffects, IsEmpty());
}

TEST_F(GameAudio, TheBackgroundHoldsEffectsWhereTheyStand) {
    const auto fire = SoundEffects::play("fire", 1, 0, 0, true);
    SoundEffects::play("tambloerLoop", 1, 1);
    // An effect stopped before the pause must not come back with the resume.
    SoundEffects::play("cheer")->stop();
    pass(700);
    SoundEffects::pauseAllSounds();
    pass(5000);
    EXPECT_THAT(heard(), IsEmpty());

    SoundEffects::resumeAllSounds();
    EXPECT_THAT(heard(), ElementsAre("tambloerLoop", "fire_loop"));
    // The 5000 ms spent paused do not count towards the position.
    EXPECT_DOUBLE_EQ(fire->position(), 700);
    pass(1300);
    EXPECT_THAT(heard(), ElementsAre("fire_loop")) << "a resume forgets the extra pass";
    pass(10000);
    EXPECT_THAT(heard(), ElementsAre("fire_loop"));
    SoundEffects::stop(fire);
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(GameAudio, AFadeEndsARepeatingEffect) {
    TimeMan::init(60);
    SoundEffects::play("fire", 1, 0, 0, true)->fadeOut(1);
    pass(500);
    // pass() does not drive TimeMan, so each fade step has to be asked for. Halfway through the
    // one-second fade the effect is at half of its 0.5, which is 0.25.
    TimeMan::frameUpdate();
    EXPECT_NEAR(newest().volume(), 0.25, 1e-9);
    pass(510);
    TimeMan::frameUpdate();
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_THAT(SoundEffects::LiveEffects, IsEmpty());
}

TEST(ComboLadder, ClimbsOneStepForEachCardThatIsNotAFill) {
    // With a fill at every 14th card the ladder starts at 15. Card 28 is a fill and takes no step,
    // so 27 gives 12 and 29 gives 13; from 30 on the step stays at the top, 14.
    for (const auto& [combo, step] : {std::pair{15, 0}, {27, 12}, {29, 13}, {30, 14}, {41, 14}, {500, 14}})
        EXPECT_EQ(SoundEffects::ladderStep(combo, [](int) { return 14; }), step) << combo;
    // Here the gap grows with each tier: 5, 6, then 7 cards put the fills at 5, 11 and 18. That
    // makes 10 step 4, 12 step 5 and 19 step 11.
    for (const auto& [combo, step] : {std::pair{6, 0}, {10, 4}, {12, 5}, {19, 11}})
        EXPECT_EQ(SoundEffects::ladderStep(combo, [](int tier) { return 5 + tier; }), step) << combo;
}

TEST(RawSamples, AreResampledByFrameAndPlayToTheLastShortBlock) {
    ByteArray samples;
    for (int index = 0; index < 2 * 44100; ++index)
        samples.writeFloat(static_cast<float>(index));
    ByteArray faster = ByteArraySound::pitchSamples(samples, 2.5);
    EXPECT_DOUBLE_EQ(make<ByteArraySound>(faster)->length(), 400);
    // The samples are stereo pairs, so a speed of 2.5 picks frames 0, 2 and 5, and each frame
    // keeps both of its values: 4 and 5, then 10 and 11. One second shrinks to 400 ms.
    for (const float expected : {0.f, 1.f, 4.f, 5.f, 10.f, 11.f})
        EXPECT_EQ(faster.readFloat(), expected);
}

TEST_F(GameAudio, TheGameplayLoopEntersTwoSecondsBeforeTheWorldsMusicEndsWhateverThePauses) {
    Music::play("game", true);
    pass(20000);
    Music::pause();
    // Pauses nest: after two of them a single unpause() leaves the music silent.
    Music::pause();
    Music::unpause();
    pass(60000);
    EXPECT_THAT(heard(), IsEmpty());
    Music::unpause();
    // One unpause() more than there were pauses must do no harm.
    Music::unpause();
    EXPECT_DOUBLE_EQ(newest().position(), 20000);

    // From 20000 this leads to 2020 ms before the end, 20 ms ahead of the loop's entry. The next
    // 1020 ms put the loop about 1000 ms in, with the world's track still sounding.
    pass(world->length() - 22020);
    EXPECT_THAT(heard(), ElementsAre("Stage3"));
    pass(1020);
    Music::pause();
    EXPECT_TRUE(Music::isGameLoopPlaying());
    Music::unpause();
    EXPECT_THAT(heard(), ElementsAre("Stage3", "gameplay_loop"));
    EXPECT_NEAR(newest().position(), 1000, 20);

    pass(200000);
    EXPECT_THAT(heard(), ElementsAre("gameplay_loop"));
    EXPECT_FALSE(Music::getCurrentlyPlaying());
}

TEST_F(GameAudio, TheScoringTrackHandsOverToTheTitleWhichLoops) {
    bool titleEnded = false;
    Music::play("scoringloop", false,
                closure([&] { Music::play("title", true, closure([&] { titleEnded = true; })); }));
    // Long enough for the scoring track and for the title to start its second round, which must
    // not count as an end.
    pass(120000);
    EXPECT_THAT(heard(), ElementsAre("title_loop"));
    EXPECT_EQ(AudioDevice::timesPlayed("scoring_loop"), 1);
    EXPECT_EQ(AudioDevice::timesPlayed("title_loop"), 2);
    EXPECT_FALSE(titleEnded);
}

TEST_F(GameAudio, TheIntroYieldsOnlyToForce) {
    int refusals = 0;
    Music::play("intro", false);
    // A refused track has its callback run at once, so a caller waiting for it is not left
    // hanging.
    Music::play("title", true, closure([&] { ++refusals; }));
    Music::playGameLoop();
    Music::stop();
    EXPECT_THAT(heard(), ElementsAre("IntroAnim"));
    EXPECT_EQ(refusals, 1);
    Music::stop(true);
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(GameAudio, MusicFollowsTheSliderTheMuteSwitchAndTheBackground) {
    Music::setBackground(true);
    Music::play("title");
    EXPECT_EQ(newest().volume(), 0);
    Music::setBackground(false);
    EXPECT_EQ(newest().volume(), 0.8);
    Music::volumeChanged(0.3);
    EXPECT_EQ(newest().volume(), 0.3);
    Music::mutingChanged(Settings::Mute = true);
    // A slider move while muted must not bring the sound back. The single entry in the log shows
    // that one channel went through all these changes.
    Music::volumeChanged(0.6);
    EXPECT_EQ(newest().volume(), 0);
    EXPECT_EQ(AudioDevice::played().size(), 1u);
}

TEST_F(GameAudio, ALevelLeftWhilePausedDoesNotSpoilTheNextLevelsPause) {
    Music::play("game");
    Music::pause();
    Music::stop();
    Music::play("game");
    // Had the first level's pause survived stop(), this would be the second one, and the single
    // unpause() would leave the track silent.
    Music::pause();
    Music::unpause();
    EXPECT_THAT(heard(), ElementsAre("Stage3"));
}

TEST_F(GameAudio, ATrackThatCannotStartHoldsNothingUp) {
    // Uses up the device's channels until play() returns nothing, so the intro cannot get one.
    while (world->play()) {
    }
    bool wentOn = false;
    Music::play("intro", false, closure([&] { wentOn = true; }));
    EXPECT_TRUE(wentOn);
    AudioDevice::openSilent();

    Music::setGameMusic(make<Sound>("no such file.mp3"));
    Music::play("game");
    pass(10);
    EXPECT_THAT(heard(), ElementsAre("gameplay_loop"));
}

} // namespace
} // namespace game_lib
