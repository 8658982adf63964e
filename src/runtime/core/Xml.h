// Reads XML into a plain tree of elements.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

struct XmlElement {
    // The first direct child of that name, or null.
    const XmlElement* child(std::string_view childName) const;
    std::optional<std::string> attribute(std::string_view attributeName) const;

    std::string name; // with its prefix, as written
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text; // the element's own character data
    int line = 0;
};

// Gives the root element. Throws an Error that names the line for a malformed or too deeply nested document.
XmlElement parseXml(std::string_view text);

} // namespace runtime
