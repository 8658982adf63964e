// The clip attributes of one element, with its styles applied.
#pragma once

#include "runtime/display/ClipSyntax.h"
#include "runtime/display/SvgFile.h"

#include <pugixml.hpp>

namespace runtime {

// Named sets of attributes.
class ClipStyles {
public:
    using Attributes = std::map<std::string, std::string, std::less<>>;

    // Styles that are not defined here are looked for in `shared`.
    explicit ClipStyles(const ClipStyles* shared = nullptr) : shared(shared) {}

    void define(const SvgFile& file, const pugi::xml_node& node);
    // Adds what the listed styles set, a later style over an earlier one.
    void expand(std::string_view names, Attributes& into, int depth = 0) const;

private:
    const ClipStyles* shared;
    std::map<std::string, Attributes, std::less<>> styles;
};

class ClipMarks {
public:
    static constexpr std::string_view PREFIX = "clip:";

    ClipMarks(const pugi::xml_node& node, const ClipStyles& styles);

    std::optional<std::string> take(std::string_view name);
    double number(std::string_view name, double fallback);
    bool flag(std::string_view name);
    // Throws for an attribute of the element itself that nothing took. A style may set more than applies.
    void requireAllTaken() const;

private:
    ClipStyles::Attributes own;
    ClipStyles::Attributes styled;
    std::string element;
};

} // namespace runtime
