/*
 * Finds clips by name and parses each at most once until it is redefined or the folder changes.
 * The current Shelf holds the folder's paths, its shared styles and the definitions read so far;
 * the bound factories are kept apart from it and so survive a change of folder. create asks the
 * factories first, and a bound class comes back through its constructor to definition for the same
 * parsed clip. check walks a clip and all it places without making any instance.
 */
#include "runtime/display/ClipLibrary.h"

#include "runtime/core/Error.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/ClipMarks.h"
#include "runtime/display/ClipReader.h"
#include "runtime/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace runtime {
namespace {

namespace fs = std::filesystem;

// A folder of clips, and what has been read of it.
class Shelf {
public:
    // Adding an empty part and then taking the parent gives the same folder for "clips" and
    // "clips/". The member folder must stay declared before shared, which is built from it.
    explicit Shelf(const std::string& path)
        : folder((fs::absolute(path) / "").lexically_normal().parent_path().string()), shared(folder) {
        // Clips are only listed here and read later, so every styles.xml has been read before the
        // first clip needs it. Names leave out the subfolder: a/x.svg and b/x.svg clash, and the
        // constructor throws.
        for (const std::string& relative : files::list(folder)) {
            const fs::path file = fs::path(folder) / relative;
            if (file.filename() == "styles.xml")
                readStyles(file.string());
            else if (file.extension() == ".svg")
                addPath(file.stem().string(), file.string());
        }
    }

    std::shared_ptr<const ClipDefinition> definition(std::string_view name) {
        if (auto known = definitions.find(name); known != definitions.end())
            return known->second;
        auto path = paths.find(name);
        if (path == paths.end()) {
            reportMissing("clip", name);
            throw Error(fmt::format("the library has no clip {}", name));
        }
        return read(path->first, path->second, SvgFile::read(path->second));
    }

    void define(const std::string& name, const std::string& text) {
        const std::string path = fmt::format("{}/{}.svg", folder, name);
        // Read first, so that malformed text throws while the old definition and path still stand.
        // No file needs to exist at the path, because definition looks among the parsed clips
        // before it opens anything. Instances made earlier keep the definition they share.
        read(name, path, text);
        paths[name] = path;
    }

    std::map<std::string, std::string, std::less<>> paths;

private:
    void addPath(const std::string& name, const std::string& path) {
        if (auto [entry, isNew] = paths.emplace(name, path); !isNew)
            throw Error(fmt::format("{}:1: error: {} has the same name", path, entry->second));
    }

    void readStyles(const std::string& path) {
        SvgFile file(shared, path, SvgFile::read(path));
        for (pugi::xml_node node : file.root().children())
            styles.define(file, node);
    }

    std::shared_ptr<const ClipDefinition> read(const std::string& name, const std::string& path,
                                               const std::string& text) {
        SvgFile file(shared, path, text);
        std::shared_ptr<ClipDefinition> clip = readClip(file, styles);
        // The name is what tells a library clip from an inline one, whose name stays empty;
        // Clip::newInstance and checkUses go by it.
        clip->name = name;
        return definitions[name] = clip;
    }

    std::string folder;
    SvgFiles shared;
    ClipStyles styles;
    std::map<std::string, std::shared_ptr<const ClipDefinition>, std::less<>> definitions;
};

std::unique_ptr<Shelf> currentShelf;

Shelf& shelf() {
    // Opened on first use, so a program that calls setFolder beforehand never scans the data
    // folder.
    if (!currentShelf)
        currentShelf = std::make_unique<Shelf>(files::dataPath("clips"));
    return *currentShelf;
}

auto& factories() {
    // A local static exists by the first call, so classes may be bound while other static objects
    // are still being set up.
    static std::map<std::string, std::function<Ref<Clip>()>, std::less<>> bound;
    return bound;
}

// enclosing is passed by value, so it holds only the chain from the outermost clip down to this
// one. A clip may be placed twice side by side, but if a places b and b places a, the chain a, b
// already holds a and the check throws.
void checkUses(const ClipDefinition& clip, std::vector<std::string> enclosing) {
    if (!clip.name.empty())
        enclosing.push_back(clip.name);
    for (const Placement& placement : clip.placements) {
        if (auto* nested = std::get_if<std::shared_ptr<const ClipDefinition>>(&placement.content))
            checkUses(**nested, enclosing);
        auto* use = std::get_if<LibraryUse>(&placement.content);
        if (!use)
            continue;
        auto require = [&](bool holds, std::string_view fault) {
            if (!holds)
                throw Error(fmt::format("{}: error: the clip {} {}", placement.source, use->name, fault));
        };
        // The order matters: definition would throw for an absent clip without naming the
        // placement's file and line, and the second test is what ends the recursion for clips that
        // contain each other.
        require(ClipLibrary::has(use->name), "is not in the library");
        require(std::ranges::find(enclosing, use->name) == enclosing.end(), "is placed inside itself");
        auto used = ClipLibrary::definition(use->name);
        // An unknown label becomes 0, which the range test then refuses.
        const int frame = used->find(use->frame).value_or(0);
        require(frame >= 1 && frame <= used->frameCount, "has no frame " + use->frame.toString());
        checkUses(*used, enclosing);
    }
}

} // namespace

Ref<Clip> ClipLibrary::create(std::string_view name) {
    auto bound = factories().find(name);
    return bound == factories().end() ? make<Clip>(definition(name)) : bound->second();
}

bool ClipLibrary::has(std::string_view name) {
    return shelf().paths.contains(name);
}

std::vector<std::string> ClipLibrary::names() {
    std::vector<std::string> all;
    for (const auto& entry : shelf().paths)
        all.push_back(entry.first);
    return all;
}

Ref<Bitmap> ClipLibrary::createBitmap(std::string_view name, double scale) {
    Ref<Clip> clip = create(name);
    const Rectangle bounds = clip->getBounds();
    // Sizes round up so that no part of a pixel is cut off, and the matrix brings the top left
    // corner to the origin. Bounds with x -10 and width 20.3 at scale 2 give 41 pixels and a shift
    // of 20.
    auto bitmap = make<Bitmap>(int(std::ceil(bounds.width * scale)), int(std::ceil(bounds.height * scale)));
    bitmap->draw(*clip, {scale, 0, 0, scale, -bounds.x * scale, -bounds.y * scale}, scale);
    return bitmap;
}

void ClipLibrary::bind(std::string name, std::function<Ref<Clip>()> factory) {
    factories()[std::move(name)] = std::move(factory);
}

void ClipLibrary::setFolder(const std::string& folder) {
    // The new shelf is complete before it replaces the old one, so if reading the folder throws,
    // the old one stays in use.
    currentShelf = std::make_unique<Shelf>(folder);
}

void ClipLibrary::define(const std::string& name, const std::string& svg) {
    shelf().define(name, svg);
}

std::shared_ptr<const ClipDefinition> ClipLibrary::definition(std::string_view name) {
    return shelf().definition(name);
}

void ClipLibrary::check(std::string_view name) {
    checkUses(*definition(name), {});
}

} // namespace runtime
