// Readers of the small notations in a clip's attributes. Each throws a ClipSyntaxError for what it cannot read.
#pragma once

#include "runtime/display/ClipDefinition.h"

#include <stdexcept>

namespace runtime::clip_syntax {

// The reader of the clip adds the file and line.
struct ClipSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int MAX_FRAMES = 10000;

// Parted by white space or commas.
std::vector<std::string_view> words(std::string_view text);
double number(std::string_view text);
std::vector<double> numbers(std::string_view text);
int frameNumber(std::string_view text);
bool flag(std::string_view text);
uint32_t color(std::string_view text);
ColorTransform tint(std::string_view text);
Matrix transform(std::string_view text);
FilterList filters(std::string_view text);

// The frames that a list of numbers, ranges and labels names. The result is as long as the timeline, or longer where
// a number lies past its end.
std::vector<bool> frameSet(std::string_view text, const ClipDefinition& timeline);

// What keyframes can change. Angles are in degrees.
struct Pose {
    Matrix matrix() const;
    static Pose of(const Matrix& matrix);

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double skewX = 0;
    double skewY = 0;
    double alpha = 1;
    double z = 0;
    bool visible = true;
};

// A pose for every frame up to the last key.
std::vector<Pose> keyframes(std::string_view text, const Pose& placed, const ClipDefinition& timeline);

[[noreturn]] void throwUnknown(std::string_view what, std::string_view word, const std::string& known);

template <class T>
T oneOf(std::string_view what, std::string_view word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices)
        if (name == word)
            return value;
    std::string known;
    for (const auto& choice : choices)
        (known += ' ') += choice.first;
    throwUnknown(what, word, known);
}

} // namespace runtime::clip_syntax
