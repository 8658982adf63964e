/*
 * Decodes the sound files of the data folder into interleaved float samples and measures them in
 * decibels, where 0 stands for an amplitude of 1. The helper decode feeds the three tests, and
 * level, peak and loudness each reduce a span of samples to one number through decibels. Effects
 * are then compared with each other, music tracks with a fixed level, and the end of a loop with
 * its own start.
 */
#include "runtime/audio/SampleStream.h"
#include "runtime/core/Error.h"
#include "runtime/storage/Files.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

// Counts samples over all channels, not frames, so it can be used directly as a span length.
constexpr std::size_t SECOND = SampleStream::RATE * SampleStream::CHANNELS;

std::vector<float> decode(const std::string& file) {
    const auto stream = SampleStream::openFile(files::dataPath("sounds/" + file));
    // Throwing ends the test here, so a missing file never reaches the measurements as silence.
    if (!stream)
        throw Error("no sound in " + file);
    std::vector<float> samples(stream->frameCount() * SampleStream::CHANNELS);
    EXPECT_EQ(stream->read(samples), samples.size()) << file << " is shorter than it says";
    return samples;
}

// Full amplitude gives 0, half of it about -6, and silence gives minus infinity.
double decibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

// Takes the root mean square over all channels together. The span must not be empty, as its size
// is the divisor.
double level(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples)
        sum += sample * sample;
    return decibels(std::sqrt(sum / static_cast<double>(samples.size())));
}

double peak(std::span<const float> samples) {
    float largest = 0;
    for (const float sample : samples)
        largest = std::max(largest, std::abs(sample));
    return decibels(largest);
}

// The level of the loudest tenth of a second.
double loudness(std::span<const float> samples) {
    constexpr std::size_t WINDOW = SECOND / 10;
    // Also the result for a sound shorter than one window, which the loop skips, so such a sound
    // fails the -24 limit.
    double loudest = -100;
    // Windows overlap by half, so a short burst cut by the end of one window lies whole in the
    // next.
    for (std::size_t at = 0; at + WINDOW <= samples.size(); at += WINDOW / 2)
        loudest = std::max(loudest, level(samples.subspan(at, WINDOW)));
    return loudest;
}

TEST(SoundContent, EffectsAreAudibleUnclippedAndWithinSixDecibels) {
    std::vector<std::pair<double, std::string>> levels;
    for (const std::string& file : files::list(files::dataPath("sounds"))) {
        if (!file.ends_with(".flac") && file != "zereduRampageMusic.ogg")
            continue;
        const std::vector<float> samples = decode(file);
        // -1 dB is an amplitude of about 0.89.
        EXPECT_LT(peak(samples), -1) << file;
        levels.emplace_back(loudness(samples), file);
    }
    ASSERT_FALSE(levels.empty());
    // Pairs compare by level first, so each end carries the name of its file into the message. The
    // range must not be empty, hence the assertion before it.
    const auto [quietest, loudest] = std::ranges::minmax(levels);
    EXPECT_GT(quietest.first, -24) << quietest.second;
    EXPECT_LT(loudest.first - quietest.first, 6) << loudest.second << " against " << quietest.second;
}

TEST(SoundContent, TracksAreEvenlyLoudAndEachWorldsIsLongEnoughAndRingsOut) {
    std::vector<std::string> tracks = {"gameplay_loop.ogg", "title_loop.ogg", "scoring_loop.ogg", "IntroAnim.ogg"};
    for (int world = 1; world <= 11; ++world)
        tracks.push_back(fmt::format("Stage{}.mp3", world));
    for (const std::string& file : tracks) {
        SCOPED_TRACE(file);
        const std::vector<float> samples = decode(file);
        EXPECT_LT(peak(samples), -1);
        EXPECT_NEAR(level(samples), -23, 1.5);
        if (file.starts_with("Stage")) {
            // An assertion, because last() below needs at least two seconds of samples.
            ASSERT_GE(samples.size(), 45 * SECOND);
            // The level above may be as low as -24.5, so the last two seconds are at least 4.5 dB
            // quieter than the whole.
            EXPECT_LT(level(std::span(samples).last(2 * SECOND)), -29) << "would clash with the gameplay loop";
        }
    }
}

TEST(SoundContent, LoopsJoinWithoutAClickOrAHole) {
    constexpr std::size_t EDGE = SECOND / 50;
    for (const char* file :
         {"fire_loop.flac", "tambloerLoop.flac", "tambloer_idle_loop.flac", "gameplay_loop.ogg", "title_loop.ogg"}) {
        SCOPED_TRACE(file);
        const std::vector<float> samples = decode(file);
        // Puts the end of the loop before its start, as playback does, with the seam at index
        // EDGE.
        std::vector<float> join(samples.end() - EDGE, samples.end());
        join.insert(join.end(), samples.begin(), samples.begin() + EDGE);

        std::vector<float> steps;
        // Channels alternate, so the neighbour in the same channel is two samples on.
        for (std::size_t i = 0; i + 2 < join.size(); ++i)
            steps.push_back(join[i + 2] - join[i]);
        const std::span<const float> all = steps;
        // The steps at EDGE - 2 and EDGE - 1 cross the seam, one for each channel. The largest
        // step on either side of them is the measure for a click.
        const double elsewhere = std::max(peak(all.first(EDGE - 2)), peak(all.subspan(EDGE)));
        EXPECT_LE(peak(all.subspan(EDGE - 2, 2)), elsewhere);
        // A gap at either edge would pull its 20 ms far below the level of the whole loop.
        EXPECT_GT(level(std::span(join).first(EDGE)), level(samples) - 15);
        EXPECT_GT(level(std::span(join).last(EDGE)), level(samples) - 15);
    }
}

} // namespace
} // namespace runtime
