/*
 * Checks the mixer by exact sample values and the audio device by time. The mixer tests feed in
 * short streams from memory and compare the left channel. The device tests share a fixture that
 * writes half a second of sound, freezes the clock and opens a silent device, so that time moves
 * only through `pass`. The last test opens a real output on SDL's dummy driver and waits in real
 * time instead.
 */
#include "rig/TemporaryFolder.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Mixer.h"
#include "runtime/core/Error.h"
#include "runtime/host/Clock.h"
#include "runtime/storage/Files.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <thread>

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// Samples are interleaved stereo, so each value is written twice: 0.1, 0.2 becomes 0.1, 0.1, 0.2,
// 0.2.
std::unique_ptr<SampleStream> streamOf(std::initializer_list<float> frames) {
    std::vector<float> samples;
    for (const float frame : frames)
        samples.insert(samples.end(), 2, frame);
    return SampleStream::fromMemory(samples);
}

// Each call continues where the last one ended, so the expectations within a test follow on from
// each other.
std::vector<float> mixLeft(Mixer& mixer, std::size_t frames) {
    std::vector<float> output(2 * frames), left;
    mixer.mix(output);
    for (std::size_t frame = 0; frame < frames; ++frame)
        left.push_back(output[2 * frame]);
    return left;
}

auto near(const std::vector<float>& samples) {
    return Pointwise(FloatNear(1e-6f), samples);
}

// A 16-bit mono WAV file at half the mixer's rate, all of it at a quarter of full scale.
Bytes halfRateWav(int frames) {
    ByteArray wav;
    wav.endian = std::endian::little;
    wav.writeUTFBytes("RIFF");
    // The size counts what follows this field: 36 bytes of header and 2 for each frame, or 22086
    // for 11025 frames.
    wav.writeInt(36 + 2 * frames);
    wav.writeUTFBytes("WAVEfmt ");
    // Two of these words pack a pair of 16-bit fields, low half first: 0x10001 is PCM format 1
    // with 1 channel, and 0x100002 is 2 bytes a frame with 16 bits a sample. The byte rate is
    // 22050 * 2 = 44100.
    for (const int word : {16, 0x10001, 22050, 44100, 0x100002})
        wav.writeInt(word);
    wav.writeUTFBytes("data");
    wav.writeInt(2 * frames);
    // 8192 of 32768 is the quarter of full scale.
    for (int frame = 0; frame < frames; ++frame)
        wav.writeShort(8192);
    return wav.bytes;
}

TEST(Mixer, SumsVoicesAndJoinsPassesAndCuesWithoutAGap) {
    Mixer mixer;
    mixer.start({.stream = streamOf({0.1f, 0.2f, 0.3f}), .passes = 2});
    mixer.start({.stream = streamOf({0.02f}), .volume = 2});
    // The first frame is 0.1 + 2 * 0.02 = 0.14, and the fourth is already the start of the second
    // pass.
    EXPECT_THAT(mixLeft(mixer, 4), near({0.14f, 0.2f, 0.3f, 0.1f}));
    // Two passes of three frames end at frame 6, just where the cue begins. Four frames are mixed
    // so far, so the next four hold two of each voice.
    EXPECT_EQ(mixer.start({.stream = streamOf({0.5f, 0.6f, 0.7f}), .notBefore = 6}).at, 6);
    EXPECT_THAT(mixLeft(mixer, 4), near({0.2f, 0.3f, 0.5f, 0.6f}));
    EXPECT_THAT(mixLeft(mixer, 2), near({0.7f, 0}));
}

TEST(Mixer, GlidesToAStopAndNeverPassesFullScale) {
    Mixer mixer;
    const int voice = mixer.start({.stream = streamOf({9, -9, 0.4f, 0.4f, 0.4f, 0.4f})}).voice;
    EXPECT_THAT(mixLeft(mixer, 2), near({1, -1}));
    mixer.stop(voice);
    // The stream still holds 0.4, so the fall to 0.2 and then to 0 comes from the stop alone.
    EXPECT_THAT(mixLeft(mixer, 2), near({0.4f, 0.2f}));
    EXPECT_THAT(mixLeft(mixer, 2), near({0, 0}));
}

class Audio : public testing::Test {
protected:
    Audio() {
        // Members are built before this body runs, so `halfSecond` is made while its file does not
        // exist yet. At 22050 frames a second, 11025 frames last 500 ms.
        files::write(path, halfRateWav(11025));
        Clock::freeze(0);
        AudioDevice::openSilent();
    }
    ~Audio() override { AudioDevice::close(); }

    // The clock has to move first, since the poll is what lets the channels notice the new time.
    static void pass(double milliseconds) {
        Clock::advance(milliseconds);
        AudioDevice::poll();
    }

    rig::TemporaryFolder folder;
    // The extension disagrees with the WAV content on purpose of the test that reads a file by its
    // content.
    std::string path = folder.path + "/tone.mp3";
    Ref<Sound> halfSecond = make<Sound>(path);
};

TEST_F(Audio, AFileIsReadByItsContentAndConvertedToTheMixersFormat) {
    const auto stream = SampleStream::openFile(path);
    ASSERT_TRUE(stream);
    stream->seek(11025);
    std::vector<float> samples(44100);
    // The file makes 22050 frames at the mixer's rate. After the seek 11025 remain, or 22050
    // samples in stereo, and the tolerance leaves room for the conversion.
    EXPECT_NEAR(stream->read(samples), 22050, 4);
    EXPECT_NEAR(samples[10001], 0.25, 0.01);
}

TEST_F(Audio, ChannelsKeepTimeAndOnlyThoseThatRunOutGiveNotice) {
    std::vector<std::string> ended;
    // Each pass starts 100 ms in and lasts 400 ms, so two passes take 800 ms. After 300 + 499 =
    // 799 ms the second is at 100 + 399 = 499, and one more millisecond ends it.
    const Ref<SoundChannel> twice = halfSecond->play(100, 2), stopped = halfSecond->play();
    twice->onComplete = closure([&] { ended.push_back("twice"); });
    stopped->onComplete = closure([&] { ended.push_back("stopped"); });

    pass(300);
    stopped->stop();
    pass(499);
    EXPECT_DOUBLE_EQ(twice->position(), 499);
    EXPECT_DOUBLE_EQ(stopped->position(), 300);
    EXPECT_TRUE(ended.empty());

    pass(1);
    // A further second shows that the notice comes once and that the stopped channel never gives
    // one.
    pass(1000);
    EXPECT_THAT(ended, ElementsAre("twice"));
    EXPECT_TRUE(AudioDevice::channels().empty());
}

TEST_F(Audio, AStartFailsWithoutAFreeChannelOrAReadableFile) {
    std::vector<std::string> missing;
    setMissingContentHook([&](std::string_view, std::string_view name) { missing.emplace_back(name); });
    files::write(folder.path + "/noise.ogg", asBytes("OggS and no more"));
    EXPECT_FALSE(make<Sound>(folder.path + "/noise.ogg")->play());
    EXPECT_EQ(make<Sound>(folder.path + "/absent.ogg")->length(), 0);
    EXPECT_THAT(missing, ElementsAre("noise"));
    // The hook refers to the local `missing`, so it is removed before that list goes out of scope.
    setMissingContentHook({});

    // The clock stands still here, so no channel runs out and frees its place during the loop.
    for (std::size_t count = 0; count < AudioDevice::MAX_CHANNELS; ++count)
        ASSERT_TRUE(halfSecond->play());
    EXPECT_FALSE(halfSecond->play());
}

TEST_F(Audio, AnOutputDrivesTheChannelsByItsOwnClock) {
    // An unknown driver makes opening fail, while the dummy driver opens without sound hardware.
    setenv("SDL_AUDIODRIVER", "none such", 1);
    EXPECT_FALSE(AudioDevice::open());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::open());

    // Starting at 400 ms leaves 100 ms to play. The frozen clock is not advanced, so only the
    // output can end the channel, and the loop's limit keeps a stuck one from hanging the test.
    const Ref<SoundChannel> channel = halfSecond->play(400);
    for (int waited = 0; channel->playing() && waited < 10000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AudioDevice::poll();
    }
    EXPECT_FALSE(channel->playing());
}

} // namespace
} // namespace runtime
