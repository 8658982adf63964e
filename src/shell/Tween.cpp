/*
 * Animates named properties of objects from their current values to given goals. Tween::to adds an
 * entry to the shared running list, and a hidden sprite's frame event makes advanceAll step the
 * entries by clock time. Ending a tween only marks it as over; the entry is erased after the next
 * pass over the list.
 */
#include "shell/Tween.h"

#include "runtime/display/Sprite.h"
#include "runtime/host/Clock.h"

namespace shell {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;

struct Track {
    TweenProperty property;
    double goal;
    std::optional<double> start; // read when the delay is over
};

struct Running {
    Ref<Tweenable> target;
    std::vector<Track> tracks;
    Tween::Options options;
    double startsAt;
    bool over = false;

    // Two tracks count as the same property when their setters are equal.
    bool drives(const Track& other) const {
        return std::any_of(tracks.begin(), tracks.end(),
                           [&](const Track& own) { return own.property.set == other.property.set; });
    }
};

std::vector<std::shared_ptr<Running>> running;

double now() {
    return static_cast<double>(Clock::milliseconds()) / 1000;
}

void advance(Running& tween) {
    // Negative during the delay, so nothing is read or set yet. With a start at 10.5 and a length
    // of 0.5 seconds, the time 10.75 gives 0.5.
    const double progress = (now() - tween.startsAt) / tween.options.seconds;
    if (tween.over || progress < 0)
        return;
    // Written as a negation so that a zero length also ends: 0/0 is not a number, which is not
    // below 1, and the tween goes straight to its goal.
    tween.over = !(progress < 1);
    for (Track& track : tween.tracks) {
        track.start = track.start.value_or(track.property.get(*tween.target));
        // The last step sets the goal itself, so rounding in the curve leaves no remainder.
        track.property.set(*tween.target, tween.over
                                              ? track.goal
                                              : std::lerp(*track.start, track.goal, tween.options.curve(progress)));
    }
    tween.options.onUpdate();
    if (tween.over)
        tween.options.onComplete.finish();
}

void advanceAll() {
    // Works on a copy, because a callback may start a tween and so change the list during the
    // loop.
    for (const auto& tween : std::vector(running))
        guarded([&] { advance(*tween); });
    std::erase_if(running, [](const auto& tween) { return tween->over; });
}

} // namespace

// Starts at 0, ends at 1 and passes the goal on the way: t = 0.5 already gives about 1.088.
double Tween::easeOutBack(double t) {
    const double left = t - 1;
    return 1 + left * left * ((BACK_OVERSHOOT + 1) * left + BACK_OVERSHOOT);
}

void Tween::to(Tweenable* target, Goals goals, Options options) {
    static const Ref<Sprite> frameSource = make<Sprite>();
    frameSource->addEventListener(Event::ENTER_FRAME, &advanceAll);

    std::vector<Track> tracks;
    for (const auto& [name, goal] : goals) {
        const Track& track = tracks.emplace_back(Track{target->tweenProperty(name), goal, {}});
        if (!track.property)
            throw Error(fmt::format("{} has no property {} to tween", target->className(), name));
        for (const auto& earlier : running)
            earlier->over |= earlier->target == target && earlier->drives(track);
    }
    const double startsAt = now() + options.delay;
    running.push_back(std::make_shared<Running>(Running{target, std::move(tracks), std::move(options), startsAt}));
}

// The target stays at the values reached so far; nothing is moved to its goal here.
void Tween::cancel(const Tweenable* target) {
    for (const auto& tween : running)
        tween->over |= tween->target == target;
}

// A tween still waiting out its delay counts as running.
bool Tween::isRunning(const Tweenable* target) {
    return std::any_of(running.begin(), running.end(),
                       [&](const auto& tween) { return !tween->over && tween->target == target; });
}

} // namespace shell
