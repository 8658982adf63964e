/*
 * Reads SVG files and copies parts of them as text that can stand in a single document. Each file
 * is parsed and indexed by id on construction, and its text is kept to turn offsets into line
 * numbers. During copying, links and url() values become prefixed local ids, and the elements they
 * name are gathered as references. The standalone method then follows those references, across
 * files where needed, and writes each definition once. SvgFiles owns the files it resolves, so it
 * must outlive the references to them.
 */
#include "runtime/display/SvgFile.h"

#include "runtime/core/Error.h"
#include "runtime/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <pugixml.hpp>

namespace runtime {
namespace {

namespace fs = std::filesystem;

// The root has depth 0, so depth 100 is still accepted. copyElement recurses over the same tree
// and relies on this bound too.
constexpr int MAX_DEPTH = 100;

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// Clip marks and the notes of drawing programs.
bool isForeign(std::string_view name) {
    return name.starts_with("xmlns") || (name.find(':') != name.npos && name != "xml:space" && name != "xlink:href");
}

} // namespace

SvgFiles::SvgFiles(std::string clipFolder) : clipFolder(std::move(clipFolder)) {}

SvgFiles::~SvgFiles() = default;

SvgFile* SvgFiles::resolve(const std::string& from, std::string_view address) {
    const fs::path kit = (fs::path(clipFolder) / "../kit").lexically_normal();
    const fs::path written(address);
    // However deep a clip lies, "kit/" means the kit.
    bool namesKit = written.parent_path().filename() == "kit";
    // With the clip folder "assets/clips" and a clip in "assets/clips/a", "../b.svg" gives
    // "assets/clips/b.svg", while "../../kit/c.svg" gives "assets/kit/c.svg". The ".." steps are
    // worked out here, before the prefix test below looks at the path.
    const fs::path target =
        namesKit ? kit / written.filename() : (fs::path(from).parent_path() / written).lexically_normal();

    if (auto known = opened.find(target.string()); known != opened.end())
        return known->second.get();
    bool shipped = target.parent_path() == kit || target.string().starts_with(clipFolder + "/");
    if (!shipped || !fs::is_regular_file(target))
        return nullptr;
    // The prefix counts the files opened so far, so the id "a" of the first two files becomes
    // "file0-a" and "file1-a". A file that fails to parse throws before it is stored, and takes no
    // number.
    auto file = std::make_unique<SvgFile>(*this, target.string(), SvgFile::read(target.string()),
                                          fmt::format("file{}-", opened.size()));
    return (opened[target.string()] = std::move(file)).get();
}

struct SvgFile::Nodes {
    pugi::xml_document document;
    std::map<std::string, pugi::xml_node, std::less<>> byId;
    std::vector<pugi::xml_node> styleSheets;
};

SvgFile::SvgFile(SvgFiles& others, std::string path, std::string text, std::string idPrefix)
    : others(others), path(std::move(path)), text(std::move(text)), idPrefix(std::move(idPrefix)),
      nodes(std::make_unique<Nodes>()) {
    // The parameter was moved from, so this-> is needed to reach the member. load_buffer parses a
    // copy, which leaves the text intact for lineAt.
    auto result =
        nodes->document.load_buffer(this->text.data(), this->text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Error(fmt::format("{}: error: {}", lineAt(result.offset), result.description()));
    index(root(), 0);
}

SvgFile::~SvgFile() = default;

std::string SvgFile::read(const std::string& path) {
    std::optional<std::string> content = files::readText(path);
    if (!content)
        throw Error("cannot read " + path);
    return *std::move(content);
}

void SvgFile::index(const pugi::xml_node& node, int depth) {
    if (depth > MAX_DEPTH)
        fail(node, "elements are nested too deeply");
    // Looking an attribute up by name gives the first one, so a second with the same name differs
    // from it. The parser itself lets such repeats through.
    for (pugi::xml_attribute attribute : node.attributes())
        if (node.attribute(attribute.name()) != attribute)
            fail(node, fmt::format("attribute {} is given twice", attribute.name()));
    // When an id occurs twice, emplace keeps the first element.
    if (pugi::xml_attribute id = node.attribute("id"))
        nodes->byId.emplace(id.value(), node);
    if (std::string_view(node.name()) == "style")
        nodes->styleSheets.push_back(node);
    for (pugi::xml_node child : node.children())
        index(child, depth + 1);
}

pugi::xml_node SvgFile::root() const {
    return nodes->document.document_element();
}

std::string SvgFile::lineAt(std::ptrdiff_t offset) const {
    auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return fmt::format("{}:{}", path, 1 + std::count(text.begin(), end, '\n'));
}

std::string SvgFile::locate(const pugi::xml_node& node) const {
    return lineAt(node.offset_debug());
}

void SvgFile::fail(const pugi::xml_node& node, std::string_view message) const {
    throw Error(fmt::format("{}: error: {}", locate(node), message));
}

// Turns "#a" into this file's prefix and "a", and "b.svg#a" into the prefix of that file and "a".
// The reference is recorded but not followed, so elements that refer to each other cause no
// endless recursion.
std::string SvgFile::localised(const pugi::xml_node& node, std::string_view address, SvgFragment& into) {
    if (address.starts_with("data:"))
        return std::string(address);
    size_t hash = address.find('#');
    if (hash == address.npos)
        fail(node, fmt::format("\"{}\" names no #id", address));
    SvgFile* file = hash == 0 ? this : others.resolve(path, address.substr(0, hash));
    if (!file)
        fail(node, fmt::format("{} is not a file of the kit or the clip library", address.substr(0, hash)));
    // This check lets definition look the id up later without a missing case.
    std::string id(address.substr(hash + 1));
    if (!file->nodes->byId.contains(id))
        fail(node, fmt::format("{} has no element with the id \"{}\"", file->path, id));
    into.references.insert({file, id});
    return "#" + file->idPrefix + id;
}

std::string SvgFile::withLocalUrls(const pugi::xml_node& node, std::string_view value, SvgFragment& into) {
    constexpr std::string_view OPENING = "url(";
    constexpr std::string_view PADDING = " '\"";
    std::string result;
    for (size_t start; (start = value.find(OPENING)) != value.npos;) {
        start += OPENING.size();
        size_t end = value.find(')', start);
        if (end == value.npos)
            fail(node, "url( is not closed");
        // Spaces and quotes around the address are dropped: in "url( '#a' )" first is 6 and last
        // is 7, which leaves "#a". Empty brackets give an empty address, which localised refuses.
        size_t first = value.find_first_not_of(PADDING, start);
        size_t last = value.find_last_not_of(PADDING, end - 1);
        result += value.substr(0, start);
        result += localised(node, value.substr(first, first < end ? last + 1 - first : 0), into);
        // The rest starts at the closing bracket, so the bracket is copied with the text that
        // follows, and the search moves on.
        value.remove_prefix(end);
    }
    return result += value;
}

void SvgFile::copyAttribute(const pugi::xml_node& node, std::string_view name, std::string_view value,
                            SvgFragment& into) {
    if (isForeign(name))
        return;
    // Both "href" and "xlink:href" come out as "href", so the result needs no xlink namespace.
    bool isLink = name.ends_with("href");
    into.text += ' ';
    into.text += isLink ? "href" : name;
    into.text += "=\"";
    if (name == "id")
        into.text += idPrefix;
    // The parser has decoded entities such as &amp;, so the value must be escaped again.
    appendEscaped(into.text, isLink ? localised(node, value, into) : withLocalUrls(node, value, into));
    into.text += '"';
}

void SvgFile::copyElement(const pugi::xml_node& node, SvgFragment& into, const std::set<std::string_view>& without) {
    if (node.type() != pugi::node_element) {
        // Text is copied as it is, except inside a style element, where url() may name an id that
        // has been prefixed.
        bool isStyleSheet = std::string_view(node.parent().name()) == "style";
        appendEscaped(into.text, isStyleSheet ? withLocalUrls(node, node.value(), into) : node.value());
        return;
    }
    if (isForeign(node.name()))
        return;
    (into.text += '<') += node.name();
    for (pugi::xml_attribute attribute : node.attributes()) {
        // An element with both forms of the link would otherwise end up with two href attributes.
        bool repeatsLink = std::string_view(attribute.name()) == "xlink:href" && node.attribute("href");
        if (!without.contains(attribute.name()) && !repeatsLink)
            copyAttribute(node, attribute.name(), attribute.value(), into);
    }
    into.text += '>';
    for (pugi::xml_node child : node.children())
        copyElement(child, into);
    ((into.text += "</") += node.name()) += '>';
}

const SvgFragment& SvgFile::definition(const std::string& id) {
    if (auto known = definitions.find(id); known != definitions.end())
        return known->second;
    SvgFragment fragment;
    copyElement(nodes->byId.at(id), fragment);
    return definitions[id] = std::move(fragment);
}

std::string SvgFile::standalone(SvgFragment fragment, std::string_view groupId) {
    SvgFragment definitionsUsed;
    for (const pugi::xml_node& sheet : nodes->styleSheets)
        copyElement(sheet, definitionsUsed);
    fragment.references.merge(definitionsUsed.references);

    std::vector<SvgReference> pending(fragment.references.begin(), fragment.references.end());
    // The reference set doubles as the record of what was queued. If a refers to b and b to a,
    // then a is written, b is added and written, and the second mention of a adds nothing, so the
    // loop ends.
    while (!pending.empty()) {
        // This refers into the definitions map, not into pending, so it outlives the pop and the
        // pushes below.
        const SvgFragment& next = pending.back().file->definition(pending.back().id);
        pending.pop_back();
        definitionsUsed.text += next.text;
        for (const SvgReference& reference : next.references)
            if (fragment.references.insert(reference).second)
                pending.push_back(reference);
    }
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg"><defs>{}</defs><g id="{}">{}</g></svg>)",
                       definitionsUsed.text, groupId, fragment.text);
}

} // namespace runtime
