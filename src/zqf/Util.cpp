/*
 * Draws random values, splits and decodes texts, computes angles, curves and colours, and dumps
 * values as text. The functions keep no state of their own, and the draws come from
 * Random::next(), stretched to the wanted range. Larger helpers build on smaller ones: bezier4
 * reduces its points for bezier3, and dumpObject orders its keys with getSortedKeys.
 */
#include "zqf/Util.h"

#include "runtime/core/Timer.h"
#include "runtime/host/Random.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace zqf {

namespace {

constexpr double FULL_TURN = 360;
constexpr double HALF_TURN = 180;

int hexDigitAt(std::u16string_view text, size_t index) {
    if (index >= text.size())
        return 0;
    return toInt(parseInt(toUtf8(text.substr(index, 1)), 16));
}

} // namespace

double Util::randSpread(double spread) {
    return Random::next() * 2 * spread - spread;
}

double Util::randNumber(double max) {
    return Random::next() * max;
}

double Util::randRange(double min, double max) {
    return Random::next() * (max - min) + min;
}

int Util::randRangeInt(int min, int max) {
    // The difference is taken in double because max - min can overflow an int. For 3 and 6 the
    // floor is 0, 1 or 2, giving 3, 4 or 5.
    return toInt(min + std::floor((static_cast<double>(max) - min) * Random::next()));
}

std::uint32_t Util::randUint(std::uint32_t limit) {
    return toUint(Random::next() * limit);
}

std::string Util::randomHex(int count) {
    std::string digits;
    while (count-- > 0)
        digits += fmt::format("{:x}", randUint(16));
    return digits;
}

double Util::randomCurvedRange(double min, double max, int draws) {
    double sum = 0;
    for (int draw = 0; draw < draws; ++draw)
        sum += randRange(min, max);
    return draws == 0 ? NOT_A_NUMBER : sum / draws;
}

std::vector<std::string> Util::split(std::string_view text, std::string_view separator, int limit) {
    std::vector<std::string> pieces = runtime::split(text, separator);
    // A negative limit turns into a huge size_t and cuts nothing. As empty pieces still count
    // here, "a,,b" with a limit of 2 leaves only "a".
    pieces.resize(std::min(pieces.size(), static_cast<size_t>(limit)));
    std::erase(pieces, "");
    return pieces;
}

bool Util::isNumber(std::string_view text) {
    return trim(text).find_first_not_of("0123456789") == std::string::npos;
}

std::string Util::unescapeMessageString(std::string_view text) {
    constexpr std::u16string_view ESCAPE = u"\\u00";
    std::u16string units = toUtf16(text);
    for (size_t at = units.find(ESCAPE); at != units.npos; at = units.find(ESCAPE)) {
        const size_t digits = at + ESCAPE.size();
        const auto decoded = static_cast<char16_t>(16 * hexDigitAt(units, digits) + hexDigitAt(units, digits + 1));
        units.replace(at, ESCAPE.size() + 2, 1, decoded);
    }
    return toUtf8(units);
}

std::vector<std::string> Util::SplitParameters(std::string_view text, int maxParts) {
    std::vector<std::string> pieces = runtime::split(text, ":");
    std::string rest;
    // Moves pieces from the end into the rest, keeping their order: "a:b:c:d" with a maximum of 2
    // ends as "a" and "b:c:d".
    for (; maxParts > 0 && std::ssize(pieces) > maxParts; pieces.pop_back())
        rest = rest.empty() ? pieces.back() : pieces.back() + ":" + rest;
    if (!rest.empty())
        pieces.back() += ":" + rest;
    return pieces;
}

std::vector<std::string> Util::getSortedKeys(const Value& record, bool numeric) {
    std::vector<std::string> keys = record.keys();
    std::sort(keys.begin(), keys.end());
    if (numeric) {
        // Keys that are no numbers rank last, and the stable sort keeps them alphabetical. NaN
        // itself must not be compared, as it would break the ordering that the sort requires.
        const auto rank = [](const std::string& key) {
            const double number = toNumber(key);
            return std::isnan(number) ? INFINITE : number;
        };
        std::stable_sort(keys.begin(), keys.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    }
    return keys;
}

double Util::normalizeAngle(double angle) {
    // The remainder keeps its sign and stays within one turn, so a single correction is enough:
    // -190 becomes 170.
    angle = std::fmod(angle, FULL_TURN);
    if (angle > HALF_TURN)
        return angle - FULL_TURN;
    return angle < -HALF_TURN ? angle + FULL_TURN : angle;
}

double Util::positizeAngle(double angle) {
    // -370 needs two turns and becomes 350. Angles from 0 up stay as they are, even beyond 360.
    return angle < 0 ? angle + FULL_TURN * std::ceil(-angle / FULL_TURN) : angle;
}

double Util::getAngleFromTwoPoints(double x1, double y1, double x2, double y2) {
    return positizeAngle(toDegrees(std::atan2(y2 - y1, x2 - x1)));
}

Point Util::bezier3(Point p0, Point p1, Point p2, double t) {
    return lerp(lerp(p0, p1, t), lerp(p1, p2, t), t);
}

Point Util::bezier4(Point p0, Point p1, Point p2, Point p3, double t) {
    return bezier3(lerp(p0, p1, t), lerp(p1, p2, t), lerp(p2, p3, t), t);
}

std::uint32_t Util::interpolateColor(std::uint32_t from, std::uint32_t to, double t) {
    std::uint32_t color = 0;
    for (const int shift : {24, 16, 8, 0}) {
        const double start = (from >> shift) & 0xFF;
        const double end = (to >> shift) & 0xFF;
        // The fraction is dropped, so halfway from 0 to 255 is 127. The mask keeps a channel from
        // spilling into its neighbours when t lies outside 0 to 1.
        color |= (toUint(start + (end - start) * t) & 0xFF) << shift;
    }
    return color;
}

void Util::defer(const Callback<>& callback) {
    Timer::once(0, callback);
}

std::vector<std::string> Util::getStackTrace(int max) {
    std::vector<std::string> frames = split(Error("").stackTrace(), "\n");
    // This happens before the cut, so that the helper's own frame takes none of the places.
    std::erase_if(frames, [](const std::string& frame) { return contains(frame, "Util::getStackTrace"); });
    if (max > 0 && std::ssize(frames) > max)
        frames.resize(max);
    return frames;
}

std::string Util::dumpObject(const Value& object) {
    if (object.isNil())
        return "null";
    std::vector<std::string> pairs;
    for (const std::string& key : getSortedKeys(object)) {
        const Value value = object[key];
        pairs.push_back(key + ":" + (value.isRecord() ? dumpObject(value) : value.toString()));
    }
    return object.toString() + "{" + join(pairs, ", ") + "}";
}

std::string Util::dumpUnsignedBytes(ByteView bytes, int radix, std::string_view separator, bool pad) {
    // std::to_chars accepts only bases 2 to 36. Eight digits hold any byte even in base 2.
    radix = std::clamp(radix, 2, 36);
    std::vector<std::string> values;
    for (const int byte : bytes) {
        char digits[8];
        std::string text(digits, std::to_chars(digits, std::end(digits), byte, radix).ptr);
        // Only one-digit values get a zero: 10 in base 16 becomes "0a".
        values.push_back(pad && byte < radix ? "0" + text : text);
    }
    return join(values, separator);
}

std::string Util::dumpSignedBytes(ByteView bytes, std::string_view separator) {
    std::vector<std::string> values;
    for (const std::uint8_t byte : bytes)
        values.push_back(std::to_string(static_cast<std::int8_t>(byte)));
    return join(values, separator);
}

} // namespace zqf
