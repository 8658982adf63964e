/*
 * Merges and compares text formats whose members may each be set or unset. Both apply and
 * keepCommon walk one tuple of member pointers, so they treat the members alike. The rest supplies
 * values: a parser for alignment names and one shared format with every member set.
 */
#include "runtime/text/TextFormat.h"

#include <tuple>

namespace runtime {

namespace {

// A member left out of this tuple would be skipped by apply and keepCommon, while the defaulted
// operator== would still compare it.
constexpr std::tuple MEMBERS{
    &TextFormat::font,     &TextFormat::size,        &TextFormat::color,         &TextFormat::bold,
    &TextFormat::italic,   &TextFormat::underline,   &TextFormat::url,           &TextFormat::target,
    &TextFormat::align,    &TextFormat::leftMargin,  &TextFormat::rightMargin,   &TextFormat::indent,
    &TextFormat::leading,  &TextFormat::blockIndent, &TextFormat::letterSpacing, &TextFormat::kerning,
    &TextFormat::tabStops,
};

void forEachMember(auto visit) {
    std::apply([&](auto... member) { (visit(member), ...); }, MEMBERS);
}

} // namespace

std::optional<TextAlign> parseTextAlign(std::string_view name) {
    if (name == "left")
        return TextAlign::Left;
    if (name == "center")
        return TextAlign::Center;
    if (name == "right")
        return TextAlign::Right;
    return std::nullopt;
}

const TextFormat& TextFormat::initial() {
    static const TextFormat format{
        .font = "Arial",
        .size = 12,
        .color = 0,
        .bold = false,
        .italic = false,
        .underline = false,
        .url = "",
        .target = "",
        .align = TextAlign::Left,
        .leftMargin = 0,
        .rightMargin = 0,
        .indent = 0,
        .leading = 0,
        .blockIndent = 0,
        .letterSpacing = 0,
        .kerning = true,
        .tabStops = std::vector<double>{},
    };
    return format;
}

void TextFormat::apply(const TextFormat& changes) {
    forEachMember([&](auto member) {
        // Tests whether a value is present, not what it is: a set false, 0 or empty string still
        // overwrites.
        if (changes.*member)
            this->*member = changes.*member;
    });
}

void TextFormat::keepCommon(const TextFormat& other) {
    forEachMember([&](auto member) {
        // A set member also differs from an unset one, so size 12 against none ends unset. Once
        // unset here, a member stays so through further calls.
        if (this->*member != other.*member)
            (this->*member).reset();
    });
}

} // namespace runtime
