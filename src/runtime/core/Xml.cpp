/*
 * Parses XML with pugixml and copies the result into elements that own their strings, so the
 * parser's document can go when parseXml() returns. convert() walks the nodes depth first, in
 * document order, and one LineCounter travels along to turn offsets into line numbers.
 */
#include "runtime/core/Xml.h"

#include "runtime/core/Error.h"

#include <algorithm>
#include <fmt/format.h>
#include <pugixml.hpp>

namespace runtime {

namespace {

constexpr int MAX_DEPTH = 128;

// Gives the line of each of a rising series of offsets.
class LineCounter {
public:
    explicit LineCounter(std::string_view document) : text(document) {}

    int lineAt(std::ptrdiff_t offset) {
        // Counting resumes where the last call ended, so the document is scanned only once over
        // all calls. An offset behind that point gives the current line.
        const size_t end = std::clamp(static_cast<size_t>(offset), counted, text.size());
        line += static_cast<int>(std::count(text.begin() + counted, text.begin() + end, '\n'));
        counted = end;
        return line;
    }

private:
    std::string_view text;
    size_t counted = 0;
    int line = 1;
};

XmlElement convert(const pugi::xml_node& node, LineCounter& lines, int depth) {
    XmlElement element;
    element.name = node.name();
    element.line = lines.lineAt(node.offset_debug());
    // The root has depth 0, so 129 levels pass and the next one throws. The limit bounds this
    // recursion.
    if (depth > MAX_DEPTH)
        throw Error(fmt::format("line {}: XML nested too deeply", element.line));
    for (const auto& attribute : node.attributes())
        element.attributes.emplace_back(attribute.name(), attribute.value());
    // Text on both sides of a child element runs together: "a", a child, then "c" gives "ac".
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element)
            element.children.push_back(convert(child, lines, depth + 1));
        else
            element.text += child.value();
    }
    return element;
}

} // namespace

// The pointer leads into the children vector and holds only until that vector changes or goes.
const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& element : children)
        if (element.name == childName)
            return &element;
    return nullptr;
}

// An attribute written with an empty value gives an empty string, which callers can tell from a
// missing one.
std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return std::nullopt;
}

XmlElement parseXml(std::string_view text) {
    pugi::xml_document document;
    LineCounter lines(text);
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Error(fmt::format("line {}: {}", lines.lineAt(result.offset), result.description()));
    return convert(document.document_element(), lines, 0);
}

} // namespace runtime
