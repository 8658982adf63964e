// A headless machine to run the game, or a part of it, on. See docs/testing.md.
#pragma once

#include "quelmar/QuelElementContainer.h"
#include "rig/TemporaryFolder.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/display/Bitmap.h"
#include "runtime/host/HeadlessHost.h"

#include <functional>

namespace rig {

using namespace quelmar;

struct Options {
    int width = 1024;
    int height = 768;
    std::string language = "en-US";
    std::uint64_t seed = 1;
    double date = 1781006400000; // noon UTC on 9 June 2026
    std::string userFolder;      // a temporary one by default
};

// An error in the log, an exception caught by the net, or missing content fails the test unless it was expected.
// There is one device to a process. Positions are stage pixels, and times are seconds.
class Device {
public:
    explicit Device(const Options& options = {});
    virtual ~Device();

    Stage& stage() const { return host.stage(); }
    const std::string& userFolder() const { return folder; }

    void step(int frames = 1);
    void wait(double seconds);
    // Steps until the condition holds. False when the time ran out first.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, double timeout = 20);
    // Lets time pass with no frame, as in a stall or a sleep.
    void skipTime(double seconds);

    void tap(Point at);
    // These aim as a player would, and throw when no part of the target can be reached.
    void tap(QuelElement* element);
    void tap(DisplayObject* object);
    void tap(std::string_view name);
    void drag(Point from, Point to, double seconds = 0.3);
    void pressKey(int keyCode, int charCode = 0);
    void back() { pressKey(keys::BACK); }
    void minimise() { host.setActive(false); }
    void restore() { host.setActive(true); }
    void invoke(const std::string& address, const std::string& source = "");
    // The stage pixel at which a point of the 1024 x 768 design screen shows.
    Point design(double x, double y) const;
    // Where a tap would reach the element or one of its descendants.
    std::optional<Point> reach(QuelElement* element) const;

    // These look through what is visible, topmost first: the display list, then the GPU stage.
    std::vector<Ref<Object>> everythingShown() const;
    template <class T>
    std::vector<Ref<T>> findAll() const {
        std::vector<Ref<T>> found;
        for (const Ref<Object>& object : everythingShown())
            if (auto match = object.as<T>())
                found.push_back(match);
        return found;
    }
    template <class T>
    Ref<T> find() const {
        const auto found = findAll<T>();
        return found.empty() ? nullptr : found.front();
    }
    // By instance name or class name.
    Ref<Object> find(std::string_view name) const;
    // Throws when none appears in time.
    template <class T>
    Ref<T> waitFor(double timeout = 20) {
        if (!waitUntil([this] { return bool(find<T>()); }, timeout))
            throw Error("no " + demangle(typeid(T).name()) + " appeared");
        return find<T>();
    }
    // The visible trees as indented text, for finding one's way.
    std::string outline(int maxDepth = 6) const;

    // Runs one frame with its pixels filled in, which step() leaves out.
    Ref<Bitmap> picture();
    // Also saves it as screenshots/<name>.png beside the test program.
    Ref<Bitmap> screenshot(const std::string& name);

    // From now on a fault whose text holds this is no failure; the test fails if there is none.
    void expectError(std::string part);
    // The same, for a fault that need not happen.
    void allowError(std::string part);
    // Whether a log line of any level held the text.
    bool logged(std::string_view part) const;
    const std::vector<std::string>& faults() const { return unexpectedFaults; }

    // How long each frame really waits while an HTTP request is out, so that the stepped clock cannot outrun a server.
    int networkPatienceMs = 20;
    // Runs before each frame: the place to poll a loopback server.
    std::function<void()> beforeStep = [] {};
    // Run just before and after the host's own frame, which they bracket for timing.
    std::function<void()> frameBegins = [] {};
    std::function<void()> frameEnds = [] {};

private:
    struct ExpectedFault {
        std::string part;
        bool outstanding;
    };

    void watchForFaults();
    void noteFault(const std::string& text);

    TemporaryFolder temporaryFolder;
    std::string folder;
    HeadlessHost host;
    std::vector<std::string> log;
    std::vector<ExpectedFault> expectedFaults;
    std::vector<std::string> unexpectedFaults;
};

} // namespace rig
