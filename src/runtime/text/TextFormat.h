#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

enum class TextAlign { Left, Center, Right };

/// The alignment named "left", "center" or "right"; none for any other text.
std::optional<TextAlign> parseTextAlign(std::string_view name);

/// The look of a piece of text. Applying a format changes only the members that it sets:
/// `TextFormat{.font = "Arial", .size = 12, .align = TextAlign::Center}`.
struct TextFormat {
    std::optional<std::string> font{};
    std::optional<double> size{};
    std::optional<uint32_t> color{};
    std::optional<bool> bold{};
    std::optional<bool> italic{};
    std::optional<bool> underline{};
    std::optional<std::string> url{};
    std::optional<std::string> target{};
    std::optional<TextAlign> align{};
    std::optional<double> leftMargin{};
    std::optional<double> rightMargin{};
    std::optional<double> indent{};
    std::optional<double> leading{};
    std::optional<double> blockIndent{};
    std::optional<double> letterSpacing{};
    std::optional<bool> kerning{};
    std::optional<std::vector<double>> tabStops{};

    /// The format of a new text field, with every member set.
    static const TextFormat& initial();

    /// Takes over the members that `changes` sets.
    void apply(const TextFormat& changes);
    /// Unsets the members in which `other` differs.
    void keepCommon(const TextFormat& other);

    bool operator==(const TextFormat&) const = default;
};

} // namespace runtime
