// An XML file of the clip library or the kit, kept with what is needed to name a line in it and to copy art out of it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace runtime {

class SvgFile;

// An element that some art refers to.
struct SvgReference {
    SvgFile* file;
    std::string id;

    auto operator<=>(const SvgReference&) const = default;
};

// SVG text without clip marks, in which every reference is to an id of the same document.
struct SvgFragment {
    std::string text;
    std::set<SvgReference> references;
};

// The files that art refers to, each read once.
class SvgFiles {
public:
    explicit SvgFiles(std::string clipFolder);
    ~SvgFiles();

    // The file that `address` names when it is written in the file `from`; null if that is not in the kit or library.
    SvgFile* resolve(const std::string& from, std::string_view address);

private:
    std::string clipFolder;
    std::map<std::string, std::unique_ptr<SvgFile>> opened;
};

class SvgFile {
public:
    // Throws when the text is not well-formed. The prefix keeps this file's ids apart from those of others.
    SvgFile(SvgFiles& others, std::string path, std::string text, std::string idPrefix = {});
    ~SvgFile();

    static std::string read(const std::string& path);

    pugi::xml_node root() const;
    // "path:line"
    std::string locate(const pugi::xml_node& node) const;
    [[noreturn]] void fail(const pugi::xml_node& node, std::string_view message) const;

    void copyAttribute(const pugi::xml_node& node, std::string_view name, std::string_view value, SvgFragment& into);
    // Attributes named in `without` are left off the element itself.
    void copyElement(const pugi::xml_node& node, SvgFragment& into, const std::set<std::string_view>& without = {});
    // A document that draws the fragment in a group with the id `groupId`, and defines all that it refers to.
    std::string standalone(SvgFragment fragment, std::string_view groupId);

private:
    void index(const pugi::xml_node& node, int depth);
    std::string lineAt(std::ptrdiff_t offset) const;
    std::string localised(const pugi::xml_node& node, std::string_view address, SvgFragment& into);
    std::string withLocalUrls(const pugi::xml_node& node, std::string_view value, SvgFragment& into);
    const SvgFragment& definition(const std::string& id);

    struct Nodes;

    SvgFiles& others;
    std::string path;
    std::string text;
    std::string idPrefix;
    std::unique_ptr<Nodes> nodes;
    std::map<std::string, SvgFragment> definitions;
};

} // namespace runtime
