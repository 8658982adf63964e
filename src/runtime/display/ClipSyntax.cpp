/*
 * Parses the short texts that describe colours, transforms, filters, frame ranges and keyframes,
 * and returns plain values. Text is first cut into words or name(arguments) calls, then each piece
 * goes to a reader that checks it and throws ClipSyntaxError quoting the text it rejects. Nothing
 * is kept between calls, but frame ranges and keyframes look up labels in the timeline passed in,
 * so its labels and frame count must be filled in first. Keyframes are expanded here into one pose
 * per frame, easing included.
 */
#include "runtime/display/ClipSyntax.h"

#include "runtime/core/Numbers.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Decomposition.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace runtime::clip_syntax {
namespace {

constexpr std::string_view SEPARATORS = " \t\r\n,";
constexpr double OUTLINE_STRENGTH = 10;

// Being noreturn lets a function such as transformStep end with this call instead of a return
// value.
[[noreturn]] void expected(std::string_view what, std::string_view text) {
    throw ClipSyntaxError(fmt::format("\"{}\" is not {}", text, what));
}

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

// "name=value", or a bare name with an empty value.
std::pair<std::string_view, std::string_view> setting(std::string_view word) {
    size_t equals = word.find('=');
    return {word.substr(0, equals), equals == word.npos ? "" : word.substr(equals + 1)};
}

// Reads "name(arguments) name(arguments)".
std::vector<std::pair<std::string_view, std::string_view>> calls(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> found;
    // The exact text "none" gives an empty list, as does text made only of separators.
    while (text.find_first_not_of(SEPARATORS) != text.npos && text != "none") {
        size_t open = text.find('(');
        // This takes the first closing parenthesis, so arguments cannot contain parentheses of
        // their own.
        size_t close = text.find(')');
        auto name = words(text.substr(0, open));
        // A missing "(" makes open npos, which is greater than any real close, so the second test
        // catches it. The word count rejects both a nameless "(3)" and two names before one
        // parenthesis.
        if (close == text.npos || open > close || name.size() != 1)
            expected("of the form name(…)", text);
        found.emplace_back(name[0], text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    return found;
}

// The name and the argument count must both match. A known name with the wrong number of arguments
// falls through to the same error as an unknown name.
Matrix transformStep(std::string_view name, std::string_view arguments) {
    const std::vector<double> v = numbers(arguments);
    const size_t count = v.size();
    if (name == "matrix" && count == 6)
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    if (name == "translate" && (count == 1 || count == 2))
        return {1, 0, 0, 1, v[0], count == 2 ? v[1] : 0};
    // With one argument v.back() is v[0], so scale(2) is uniform, while scale(2, 3) uses 3 for y.
    if (name == "scale" && (count == 1 || count == 2))
        return {v[0], 0, 0, v.back()};
    if (name == "rotate" && count == 1)
        return Decomposition{1, 1, v[0]}.at(0, 0);
    // Turns about the point (v[1], v[2]): the point is first moved to the origin, then the
    // rotation is placed back at it.
    if (name == "rotate" && count == 3)
        return chained({1, 0, 0, 1, -v[1], -v[2]}, Decomposition{1, 1, v[0]}.at(v[1], v[2]));
    if (name == "skewX" && count == 1)
        return {1, 0, std::tan(toRadians(v[0])), 1};
    if (name == "skewY" && count == 1)
        return {1, std::tan(toRadians(v[0])), 0, 1};
    expected("a transform", fmt::format("{}({})", name, arguments));
}

// The settings of one filter. Each is read at most once, so that what is left over is a mistake.
class FilterSettings {
public:
    // Sorts words by their form, so they may come in any order: "#f00 4 alpha=0.5" sets color,
    // blur and alpha. A setting given twice keeps its last value.
    explicit FilterSettings(std::string_view text) {
        for (std::string_view word : words(text)) {
            auto [name, value] = setting(word);
            if (word.starts_with('#'))
                values["color"] = word;
            else if (!std::isnan(toNumber(word)))
                values["blur"] = word;
            else
                values[name] = value;
        }
    }

    template <class T, class Reader>
    void read(std::string_view name, T& into, Reader reader) {
        // Extracting removes the entry, which is how applyTo can tell what was never used. A
        // setting that is absent leaves the default in place.
        if (auto entry = values.extract(name))
            into = T(reader(entry.mapped()));
    }

    // The filter arrives holding its defaults, and the requires tests pick settings by the fields
    // its type has. Because reading empties the map, one FilterSettings serves one filter.
    template <class Kind>
    Kind applyTo(Kind filter) {
        // The shared blur is read before the single axes so that they can override it: "4 blurX=8"
        // gives 8 across and 4 down. The lambda sets blurY itself and returns the value for blurX.
        read("blur", filter.blurX, [&](std::string_view text) { return filter.blurY = number(text); });
        read("blurX", filter.blurX, number);
        read("blurY", filter.blurY, number);
        read("quality", filter.quality, [](std::string_view text) { return toInt(number(text)); });
        if constexpr (requires { filter.strength; })
            read("strength", filter.strength, number);
        if constexpr (requires { filter.distance; }) {
            read("distance", filter.distance, number);
            read("angle", filter.angle, number);
        }
        if constexpr (requires { filter.inner; }) {
            read("color", filter.color, color);
            read("alpha", filter.alpha, number);
            read("inner", filter.inner, flag);
            read("knockout", filter.knockout, flag);
        }
        if constexpr (requires { filter.hideObject; })
            read("hide", filter.hideObject, flag);
        if constexpr (requires { filter.shadowColor; }) {
            read("color", filter.highlightColor, color);
            read("shadow", filter.shadowColor, color);
            read("alpha", filter.highlightAlpha,
                 [&](std::string_view text) { return filter.shadowAlpha = number(text); });
        }
        if (!values.empty())
            expected("a setting of this filter", values.begin()->first);
        return filter;
    }

private:
    // Views into the argument text, which must outlive this object.
    std::map<std::string_view, std::string_view> values;
};

Filter filter(std::string_view name, std::string_view arguments) {
    FilterSettings settings(arguments);
    if (name == "outline") {
        GlowFilter outline =
            settings.applyTo(GlowFilter{.color = 0, .blurX = 2, .blurY = 2, .strength = OUTLINE_STRENGTH});
        // Widens the given size to an odd blur, so the default 2 becomes 5 and outline(3) becomes
        // 7.
        outline.blurX = 2 * outline.blurX + 1;
        outline.blurY = 2 * outline.blurY + 1;
        return outline;
    }
    auto defaults = oneOf<Filter>("filter", name,
                                  {{"glow", GlowFilter{.color = 0xFFFFFF}},
                                   {"shadow", DropShadowFilter()},
                                   {"bevel", BevelFilter()},
                                   {"blur", BlurFilter()}});
    // The generic lambda compiles applyTo separately for each filter type, so each accepts its own
    // settings.
    return std::visit([&](auto kind) { return Filter(settings.applyTo(kind)); }, defaults);
}

// A word made only of digits is read as a frame number, even if a label has the same text. The
// result may lie beyond the timeline's frame count.
int firstFrameOf(std::string_view word, const ClipDefinition& timeline) {
    std::optional<int> frame = isDigits(word) ? frameNumber(word) : timeline.find(word);
    if (!frame || *frame < 1)
        expected("a frame number or a label of this timeline", word);
    return *frame;
}

// A number ends at itself, but a label lasts until the frame before the next later label, or to
// the end of the timeline. With labels at 1 and 10 in 20 frames, they end at 9 and 20. The search
// relies on labels being sorted by frame.
int lastFrameOf(std::string_view word, const ClipDefinition& timeline) {
    const int first = firstFrameOf(word, timeline);
    auto next = std::ranges::upper_bound(timeline.labels, first, {}, &FrameLabel::frame);
    if (isDigits(word))
        return first;
    return next == timeline.labels.end() ? timeline.frameCount : next->frame - 1;
}

using Easing = double (*)(double);

// Four parabolas with the same steepness, chosen by where t falls. For t = 0.5 the second applies:
// 7.5625 * (0.5 - 1.5 / 2.75)² + 0.75 = 0.765625. At t = 1 no arc matches and the result is
// exactly 1.
double bounce(double t) {
    constexpr double STEEPNESS = 7.5625;
    constexpr double SPAN = 2.75;
    // Where each arc ends, where it peaks, and how high.
    constexpr double ARCS[][3] = {{1, 0, 0}, {2, 1.5, 0.75}, {2.5, 2.25, 0.9375}, {SPAN, 2.625, 0.984375}};
    for (const auto& [end, peak, height] : ARCS)
        if (t < end / SPAN)
            return STEEPNESS * std::pow(t - peak / SPAN, 2) + height;
    return 1;
}

// Maps the share of time passed to the share of change made. Results may leave the range 0 to 1:
// "back" gives about 1.088 at t = 0.5. "hold" stays at 0, so the change happens only on the key's
// own frame.
Easing easing(std::string_view name) {
    constexpr double OVERSHOOT = 1.70158;
    return oneOf<Easing>(
        "ease", name,
        {
            {"linear", [](double t) { return t; }},
            {"in", [](double t) { return t * t; }},
            {"out", [](double t) { return t * (2 - t); }},
            {"inout", [](double t) { return (1 - std::cos(PI * t)) / 2; }},
            {"back", [](double t) { return 1 + std::pow(t - 1, 2) * ((OVERSHOOT + 1) * (t - 1) + OVERSHOOT); }},
            {"bounce", bounce},
            {"elastic", [](double t) { return 1 - std::exp2(-10 * t) * std::cos(t * 20 * PI / 3); }},
            {"hold", [](double) { return 0.0; }},
        });
}

// Settings apply in the order written, so a later one wins. dx and dy count from the placed pose,
// not the previous key: with placed.x at 100, dx=5 on two keys gives 105 both times.
void change(Pose& pose, std::string_view name, std::string_view value, const Pose& placed) {
    if (name == "visible")
        pose.visible = flag(value);
    else if (name == "scale")
        pose.scaleX = pose.scaleY = number(value);
    else if (name == "dx")
        pose.x = placed.x + number(value);
    else if (name == "dy")
        pose.y = placed.y + number(value);
    else {
        auto field = oneOf<double Pose::*>("key setting", name,
                                           {{"x", &Pose::x},
                                            {"y", &Pose::y},
                                            {"sx", &Pose::scaleX},
                                            {"sy", &Pose::scaleY},
                                            {"rotate", &Pose::rotation},
                                            {"skewX", &Pose::skewX},
                                            {"skewY", &Pose::skewY},
                                            {"alpha", &Pose::alpha},
                                            {"z", &Pose::z}});
        pose.*field = number(value);
    }
}

// Visibility and z are not blended and keep the value of from until the next key. Rotation is
// mixed as a plain number, so going from 350 to 10 runs down through 180.
Pose between(Pose from, const Pose& to, double share) {
    for (auto field :
         {&Pose::x, &Pose::y, &Pose::scaleX, &Pose::scaleY, &Pose::rotation, &Pose::skewX, &Pose::skewY, &Pose::alpha})
        from.*field += (to.*field - from.*field) * share;
    // Easings that overshoot could otherwise push alpha outside its range.
    from.alpha = std::clamp(from.alpha, 0.0, 1.0);
    return from;
}

} // namespace

// The message puts no space after the colon, so known has to bring its own.
void throwUnknown(std::string_view what, std::string_view word, const std::string& known) {
    throw ClipSyntaxError(fmt::format("unknown {} \"{}\"; try one of:{}", what, word, known));
}

// The words are views into text and are valid only as long as it is. Runs of separators count as
// one, so "a,, b" gives two words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    for (size_t start = 0; (start = text.find_first_not_of(SEPARATORS, start)) != text.npos;
         start += found.back().size())
        found.push_back(text.substr(start, text.find_first_of(SEPARATORS, start) - start));
    return found;
}

double number(std::string_view text) {
    double value = toNumber(text);
    if (text.empty() || !std::isfinite(value))
        expected("a number", text);
    return value;
}

std::vector<double> numbers(std::string_view text) {
    std::vector<double> values;
    for (std::string_view word : words(text))
        values.push_back(number(word));
    return values;
}

// Requiring digits alone rejects forms such as "+3" and "3.0", and the range is checked before the
// conversion to int.
int frameNumber(std::string_view text) {
    if (!isDigits(text) || number(text) < 1 || number(text) > MAX_FRAMES)
        expected(fmt::format("a frame number from 1 to {}", MAX_FRAMES), text);
    return toInt(number(text));
}

// Empty text means true, so a bare name such as "knockout" switches the setting on.
bool flag(std::string_view text) {
    return text.empty() || oneOf<bool>("flag", text, {{"1", true}, {"0", false}, {"true", true}, {"false", false}});
}

uint32_t color(std::string_view text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end of the text, so a stray letter after valid digits is an error.
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7) ||
        std::from_chars(text.data() + 1, end, value, 16).ptr != end)
        expected("a colour such as #fa0 or #ffaa00", text);
    // The short form spreads its digits apart, then multiplying by 0x11 doubles each one: 0xFA0
    // becomes 0x0F0A00, then 0xFFAA00.
    return text.size() == 7 ? value : ((value & 0xF00) << 8 | (value & 0xF0) << 4 | (value & 0xF)) * 0x11;
}

// A colour becomes multipliers from 0 to 1, so #ff0000 keeps only red. Three plain numbers are
// taken as they are and may exceed 1.
ColorTransform tint(std::string_view text) {
    if (text.starts_with('#')) {
        uint32_t value = color(text);
        return {(value >> 16) / 255.0, (value >> 8 & 255) / 255.0, (value & 255) / 255.0};
    }
    std::vector<double> factors = numbers(text);
    if (factors.size() != 3)
        expected("a colour or three multipliers", text);
    return {factors[0], factors[1], factors[2]};
}

Matrix transform(std::string_view text) {
    Matrix result;
    // Each new step goes in front of those already read, so the last one written acts on a point
    // first: "translate(10) scale(2)" takes x = 1 to 12.
    for (auto [name, arguments] : calls(text))
        result = chained(transformStep(name, arguments), result);
    return result;
}

FilterList filters(std::string_view text) {
    FilterList list;
    for (auto [name, arguments] : calls(text))
        list.push_back(filter(name, arguments));
    return list;
}

// Index 0 stands for frame 1. Ranges may overlap, and the result grows beyond the timeline's frame
// count if a range reaches further.
std::vector<bool> frameSet(std::string_view text, const ClipDefinition& timeline) {
    std::vector<bool> frames(timeline.frameCount);
    for (std::string_view word : words(text)) {
        // A word that is itself a label is taken whole, so labels may contain a dash.
        const size_t dash = timeline.find(word) ? word.npos : word.find('-');
        const std::string_view ending = dash == word.npos ? word : word.substr(dash + 1);
        const int first = firstFrameOf(word.substr(0, dash), timeline);
        // An open range such as "5-" runs to the end of the timeline. A lone label covers its
        // whole stretch, while a lone number covers one frame.
        const int last = ending.empty() ? std::max(first, timeline.frameCount) : lastFrameOf(ending, timeline);
        if (last < first)
            expected("a rising range of frames", word);
        frames.resize(std::max(frames.size(), size_t(last)));
        std::fill(frames.begin() + first - 1, frames.begin() + last, true);
    }
    return frames;
}

Matrix Pose::matrix() const {
    return Decomposition{scaleX, scaleY, rotation + skewY, skewX - skewY}.at(x, y);
}

// The values go in by position, so they depend on the order of Pose's fields. Fields not listed
// keep their defaults.
Pose Pose::of(const Matrix& matrix) {
    Decomposition parts = Decomposition::of(matrix);
    return {matrix.tx, matrix.ty, parts.scaleX, parts.scaleY, parts.rotation, parts.skew};
}

// Returns one pose per frame from frame 1 to the last key, and at least one pose even for empty
// text. Each key starts from the pose of the key before it, so settings it leaves out carry over.
std::vector<Pose> keyframes(std::string_view text, const Pose& placed, const ClipDefinition& timeline) {
    std::vector<Pose> poses;
    for (const std::string& key : split(text, ";")) {
        const std::vector<std::string_view> parts = words(key);
        if (parts.empty())
            continue;
        const size_t frame = firstFrameOf(parts[0].substr(0, parts[0].find(':')), timeline);
        // One pose is stored per frame, so the size equals the previous key's frame number.
        if (frame <= poses.size())
            expected("later than the key before it", trim(key));
        // Without a key on frame 1, the placed pose serves as the starting point.
        if (poses.empty() && frame > 1)
            poses.push_back(placed);

        // A copy is needed because adding poses below can move the vector's contents.
        const Pose from = poses.empty() ? placed : poses.back();
        Pose to = from;
        // Easing covers the way into this key and returns to linear for the next one.
        Easing ease = easing("linear");
        for (std::string_view word : std::span(parts).subspan(1)) {
            if (auto [name, value] = setting(word); name == "ease")
                ease = easing(value);
            else
                change(to, name, value, placed);
        }
        // Fills the frames between keys. From frame 1 to frame 5 there are 4 steps, so frames 2 to
        // 4 get shares 0.25, 0.5 and 0.75 before easing. The step count is fixed up front because
        // poses grows in the loop.
        for (size_t step = 1, steps = frame - poses.size(); step < steps; ++step)
            poses.push_back(between(from, to, ease(double(step) / double(steps))));
        // The key's own frame gets its exact pose, whatever the easing would give at 1.
        poses.push_back(to);
    }
    return poses.empty() ? std::vector{placed} : poses;
}

} // namespace runtime::clip_syntax
