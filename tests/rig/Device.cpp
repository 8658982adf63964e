/*
 * Prepares the process for a repeatable headless run and moves it forward one frame at a time. The
 * constructor fixes the time zone, language, random seed and storage, then hooks the log and the
 * error handlers. Faults from these hooks meet in noteFault(), which ticks off expected ones and
 * fails the test for others. Frames pass only through step(), which wait(), waitUntil() and
 * picture() build on, while skipTime() moves the clock alone.
 */
#include "rig/Device.h"

#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/Clock.h"
#include "runtime/host/Random.h"
#include "runtime/host/System.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/SecretStore.h"
#include "zqf/console/Console.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace rig {

namespace {

constexpr size_t LOG_LINES_SHOWN = 25;

bool insideTest() {
    return testing::UnitTest::GetInstance()->current_test_info() != nullptr;
}

} // namespace

// The class must declare temporaryFolder before folder, whose initialiser reads its path.
Device::Device(const Options& options)
    : folder(options.userFolder.empty() ? temporaryFolder.path : options.userFolder),
      host(options.width, options.height, options.date) {
    setenv("TZ", "UTC", 1);
    tzset();
    files::setUserFolder(folder);
    SecretStore::memory.emplace();
    System::language = options.language;
    Random::seed(options.seed);
    GpuSlot::skipFilling = true;
    watchForFaults();
}

Device::~Device() {
    // The hooks hold a pointer to this device, so they are removed before its members go.
    Console::Observer = nullptr;
    setTraceSink(nullptr);
    setUncaughtErrorHook(nullptr);
    setMissingContentHook(nullptr);
    if (!insideTest())
        return;
    for (const ExpectedFault& fault : expectedFaults)
        EXPECT_FALSE(fault.outstanding) << "no error held \"" << fault.part << '"';
    // An exception on its way out counts too, since the test framework has not yet recorded it as
    // a failure. A log shorter than 25 lines is printed whole.
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
        fmt::print("The log ended with:\n  {}\n",
                   fmt::join(std::span(log).last(std::min(log.size(), LOG_LINES_SHOWN)), "\n  "));
}

void Device::watchForFaults() {
    setTraceSink([this, echo = std::getenv("TAMBLO_LOG") != nullptr](std::string_view line) {
        log.emplace_back(line);
        if (echo)
            fmt::print(stderr, "[{}] {}\n", Clock::milliseconds(), line);
    });
    setUncaughtErrorHook([this](const std::exception& error) { noteFault("uncaught: " + describe(error)); });
    setMissingContentHook([this](auto kind, auto name) { noteFault(fmt::format("missing {}: {}", kind, name)); });
    Console::Observer = closure([this](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error)
            noteFault(text);
    });
}

void Device::noteFault(const std::string& text) {
    bool expected = false;
    // The loop does not stop at the first match, so one fault can settle several expectations.
    for (ExpectedFault& fault : expectedFaults) {
        if (contains(text, fault.part)) {
            fault.outstanding = false;
            expected = true;
        }
    }
    // A fault that repeats with the same text, as one raised in each frame would, is reported
    // once.
    if (expected || std::count(unexpectedFaults.begin(), unexpectedFaults.end(), text) > 0)
        return;
    unexpectedFaults.push_back(text);
    if (insideTest())
        ADD_FAILURE() << text;
}

void Device::expectError(std::string part) {
    expectedFaults.push_back({std::move(part), true});
}

void Device::allowError(std::string part) {
    expectedFaults.push_back({std::move(part), false});
}

bool Device::logged(std::string_view part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return contains(line, part); });
}

void Device::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        beforeStep();
        if (UrlLoader::anyLoading())
            UrlLoader::waitForActivity(networkPatienceMs);
        frameBegins();
        host.step();
        frameEnds();
    }
}

void Device::wait(double seconds) {
    // Part of a frame counts as a whole one, but a rounding error does not: 30.6 becomes 31
    // frames, while 36.0000000001 stays 36.
    step(toInt(std::ceil(seconds * stage().frameRate - 1e-9)));
}

bool Device::waitUntil(const std::function<bool()>& condition, double timeout) {
    // The condition is tested before the first step, so one that already holds costs no frame.
    for (const auto start = Clock::milliseconds(); !condition(); step())
        if (static_cast<double>(Clock::milliseconds() - start) > timeout * 1000)
            return false;
    return true;
}

void Device::skipTime(double seconds) {
    Clock::advance(seconds * 1000);
}

void Device::invoke(const std::string& address, const std::string& source) {
    guarded([&] { System::application().dispatchEvent(InvokeEvent({address, source})); });
}

Ref<Bitmap> Device::picture() {
    // Filling is switched on for a single frame and then put back as it was. The game itself
    // advances by that frame, so taking a picture is not free of effect.
    const bool skipping = std::exchange(GpuSlot::skipFilling, false);
    step();
    GpuSlot::skipFilling = skipping;
    return host.picture();
}

Ref<Bitmap> Device::screenshot(const std::string& name) {
    const Ref<Bitmap> shot = picture();
    files::write(fmt::format("{}/../screenshots/{}.png", files::dataFolder(), name), shot->encodePng());
    return shot;
}

} // namespace rig
