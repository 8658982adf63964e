/*
 * Gathers the clip attributes of an element from two layers, its own and those of the styles it
 * names. ClipStyles::expand flattens the styles into one map when a ClipMarks is made; the reader
 * then takes each attribute that it understands, and requireAllTaken reports what is left of the
 * element's own.
 */
#include "runtime/display/ClipMarks.h"

#include <fmt/format.h>

namespace runtime {

using clip_syntax::ClipSyntaxError;

void ClipStyles::define(const SvgFile& file, const pugi::xml_node& node) {
    Attributes attributes;
    for (pugi::xml_attribute attribute : node.attributes())
        attributes[attribute.name()] = attribute.value();
    // Extracted, so that expand does not hand the style's name on as an attribute of the element.
    auto name = attributes.extract("name");
    if (!name)
        file.fail(node, "a style needs a name");
    if (!styles.emplace(name.mapped(), std::move(attributes)).second)
        file.fail(node, fmt::format("the style {} is defined twice", name.mapped()));
}

void ClipStyles::expand(std::string_view names, Attributes& into, int depth) const {
    constexpr int MAX_DEPTH = 8;
    for (std::string_view name : clip_syntax::words(names)) {
        auto style = styles.find(name);
        // The whole lookup moves to the shared set, so a shared style builds only on other shared
        // styles.
        if (style == styles.end() && shared) {
            shared->expand(name, into, depth);
            continue;
        }
        if (style == styles.end())
            throw ClipSyntaxError(fmt::format("there is no style {}", name));
        // Ends the recursion when styles name each other in a ring. Depths 0 to 8 pass, so a chain
        // of up to nine styles is accepted.
        if (depth > MAX_DEPTH)
            throw ClipSyntaxError(fmt::format("the style {} builds on itself", name));
        // The base goes in first, so that the style's own values overwrite it.
        if (auto base = style->second.find("style"); base != style->second.end())
            expand(base->second, into, depth + 1);
        for (const auto& [key, value] : style->second)
            into[key] = value;
    }
}

ClipMarks::ClipMarks(const pugi::xml_node& node, const ClipStyles& styles) : element(node.name()) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        // On an element that has the prefix itself, plain attributes count too: x on a <clip:text>
        // is read as clip:x is on a <g>.
        std::string_view name = attribute.name();
        if (name.starts_with(PREFIX))
            own.emplace(name.substr(PREFIX.size()), attribute.value());
        else if (element.starts_with(PREFIX))
            own.emplace(name, attribute.value());
    }
    if (auto names = take("style"))
        styles.expand(*names, styled);
}

std::optional<std::string> ClipMarks::take(std::string_view name) {
    // Taking an own attribute removes it, and a second take would find the style's value instead,
    // so each name should be taken once.
    if (auto found = own.find(name); found != own.end())
        return std::move(own.extract(found).mapped());
    auto found = styled.find(name);
    return found == styled.end() ? std::nullopt : std::optional(found->second);
}

double ClipMarks::number(std::string_view name, double fallback) {
    auto text = take(name);
    return text ? clip_syntax::number(*text) : fallback;
}

bool ClipMarks::flag(std::string_view name) {
    auto text = take(name);
    return text && clip_syntax::flag(*text);
}

void ClipMarks::requireAllTaken() const {
    if (!own.empty())
        throw ClipSyntaxError(fmt::format("<{}> takes no clip attribute \"{}\" here", element, own.begin()->first));
}

} // namespace runtime
