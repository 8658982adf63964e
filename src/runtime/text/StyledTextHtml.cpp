/*
 * Turns markup into formatted text in one pass from tag to tag. A stack holds complete formats: an
 * opening tag pushes the current one with its own changes applied, a closing tag pops, and text
 * between tags takes the top.
 */
#include "runtime/text/StyledText.h"

#include "runtime/core/Strings.h"

#include <algorithm>
#include <charconv>

namespace runtime {

namespace {

constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\u00A0"}, {"&amp;", "&"},
};

// Each entity is replaced once and its result is not read again, so "&amp;lt;" becomes "&lt;" and
// not "<".
std::string withoutEntities(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const auto entity = std::ranges::find_if(ENTITIES, [&](const auto& e) { return text.starts_with(e.first); });
        const bool found = entity != std::end(ENTITIES);
        result += found ? entity->second : text.substr(0, 1);
        text.remove_prefix(found ? entity->first.size() : 1);
    }
    return result;
}

// The search runs on a lower-case copy while the value is cut from the original, which keeps its
// case. `name` must be lower-case, and the 2 skips the space and the equals sign.
std::optional<std::string> attribute(std::string_view tag, const std::string& name) {
    const size_t at = asciiLower(tag).find(' ' + name + '=');
    if (at == std::string::npos)
        return std::nullopt;
    std::string_view value = tag.substr(at + name.size() + 2);
    // A space stands for "no quote": such a value ends at the next space or at the end of the tag.
    const char quote = value.starts_with('"') || value.starts_with('\'') ? value[0] : ' ';
    value.remove_prefix(quote == ' ' ? 0 : 1);
    return withoutEntities(value.substr(0, value.find(quote)));
}

// Reading stops at the first character that is no digit, so "12px" gives 12. Empty or overflowing
// input gives none.
std::optional<uint32_t> number(std::string_view digits, int base) {
    uint32_t value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value, base).ec != std::errc{})
        return std::nullopt;
    return value;
}

TextFormat formatOfTag(std::string_view name, std::string_view tag) {
    if (name == "b")
        return {.bold = true};
    if (name == "i")
        return {.italic = true};
    if (name == "u")
        return {.underline = true};
    if (name == "a")
        return {.url = attribute(tag, "href"), .target = attribute(tag, "target")};
    if (name == "p")
        return {.align = parseTextAlign(asciiLower(attribute(tag, "align").value_or("")))};
    if (name != "font")
        return {};
    const std::string color = attribute(tag, "color").value_or("");
    return {.font = attribute(tag, "face"),
            .size = number(attribute(tag, "size").value_or(""), 10),
            .color = color.starts_with('#') ? number(color.substr(1), 16) : std::nullopt};
}

} // namespace

StyledText StyledText::fromHtml(std::string_view html, const TextFormat& base) {
    StyledText text;
    std::vector<TextFormat> open{base};
    while (true) {
        const size_t tagBegin = html.find('<');
        // Without a "<" the search starts at npos and finds nothing either, so the rest, even an
        // unclosed tag, is taken as text.
        const size_t tagEnd = html.find('>', tagBegin);
        text.append(toUtf16(withoutEntities(html.substr(0, tagEnd == html.npos ? html.npos : tagBegin))), open.back());
        if (tagEnd == html.npos)
            return text;
        const std::string_view tag = html.substr(tagBegin + 1, tagEnd - tagBegin - 1);
        // Starting at 1 keeps the slash of "/p" in the name, while "br/" is still cut to "br".
        const std::string name = asciiLower(tag.substr(0, tag.find_first_of(" /", 1)));
        html.remove_prefix(tagEnd + 1);

        if (name == "br" || (name == "/p" && !html.empty()))
            text.append(u"\n", open.back());
        if (name.starts_with('/')) {
            // Closing tags pop the innermost format whatever their name; `base` stays at the
            // bottom so that `open.back()` is valid.
            if (open.size() > 1)
                open.pop_back();
        } else if (name != "br" && !tag.ends_with('/')) {
            // Unknown tags push an unchanged copy, which their closing tag then removes.
            open.push_back(open.back());
            open.back().apply(formatOfTag(name, tag));
        }
    }
}

} // namespace runtime
