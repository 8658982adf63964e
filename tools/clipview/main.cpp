// Renders clips to PNG from their sources, and checks them for the build. docs/clips.md has examples.
#include "Sheet.h"
#include "runtime/core/Error.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/ClipSyntax.h"
#include "runtime/storage/Files.h"

#include <filesystem>
#include <fmt/format.h>
#include <set>

using namespace runtime;
namespace fs = std::filesystem;

namespace {

constexpr const char* USAGE = R"(usage: clipview [options] CLIP|FILE|FOLDER...
  -f FRAMES  numbers or labels with commas between, or "all"
  -s SCALE   pixels to the point; without it, large clips shrink to fit a contact sheet
  -b COLOUR  the background, as #rrggbb or "none"
  -o FILE    the picture to write
  -g         draw guides: boxes, text fields and the origin
  -t         print the tree of instances in place of a picture
  --check    read every clip and report its faults
)";
// Four of these fit a row of the sheet: with gaps of 12 the fourth ends at 12 + 3 * 442 + 430 =
// 1768, within 1800.
constexpr double LARGEST_THUMBNAIL = 430;
constexpr double LARGEST_PICTURE = 4096;

struct Options {
    std::vector<std::string> clips;
    std::string frames = "1";
    std::optional<double> scale;
    uint32_t background = 0xFF66788A;
    std::string output;
    bool guides = false;
    bool tree = false;
    bool check = false;
};

void addClips(const fs::path& argument, Options& options) {
    // Only the first clip argument names the picture, and -o wins whether it comes before or
    // after. A folder given as "ui/" has no file name, so its parent path "ui" is used and gives
    // "ui.png".
    if (options.output.empty())
        options.output = (argument.has_filename() ? argument : argument.parent_path()).stem().string() + ".png";
    // A bare clip name is no folder either and takes this path. A file loses its folder and
    // extension, since clips are looked up by name.
    if (!fs::is_directory(argument))
        return options.clips.push_back(argument.stem().string());
    for (const fs::path file : files::list(argument.string()))
        if (file.extension() == ".svg")
            options.clips.push_back(file.stem().string());
}

Options parseOptions(std::span<char*> arguments) {
    Options options;
    for (size_t index = 1; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Steps the loop's own index, so the value is not read again as an argument.
        auto value = [&]() -> std::string {
            if (++index == arguments.size())
                throw Error(USAGE);
            return arguments[index];
        };
        if (argument == "-f")
            options.frames = value();
        else if (argument == "-s")
            options.scale = clip_syntax::number(value());
        else if (argument == "-o")
            options.output = value();
        else if (argument == "-b") {
            const std::string color = value();
            // "none" leaves even the alpha at zero; a real colour gets full alpha, so #102030
            // becomes 0xFF102030.
            options.background = color == "none" ? 0 : 0xFF000000 | clip_syntax::color(color);
        } else if (argument == "-g")
            options.guides = true;
        else if (argument == "-t")
            options.tree = true;
        else if (argument == "--check")
            options.check = true;
        else if (argument.starts_with('-'))
            throw Error(USAGE);
        else
            addClips(argument, options);
    }
    // A folder without .svg files also ends here. --check needs no clips because it goes through
    // the whole library.
    if (options.clips.empty() && !options.check)
        throw Error(USAGE);
    return options;
}

std::string findClipSources() {
    // Climbs from the working directory first, then from the program's own path, which Linux gives
    // as a link. From /work/game/tools it tries that folder, /work/game and /work; the root has no
    // relative path and ends the climb.
    for (fs::path folder : {fs::current_path(), fs::read_symlink("/proc/self/exe")})
        for (; folder.has_relative_path(); folder = folder.parent_path())
            if (fs::is_directory(folder / "content/clips"))
                return (folder / "content/clips").string();
    throw Error("cannot find content/clips; run clipview inside the project");
}

// A fault in a file that many clips use is reported once.
bool checkLibrary() {
    std::set<std::string> faults;
    for (const std::string& name : ClipLibrary::names()) {
        // Errors are caught inside the loop, so one faulty clip does not hide the faults of the
        // rest.
        try {
            ClipLibrary::check(name);
        } catch (const Error& error) {
            faults.insert(error.what());
        }
    }
    for (const std::string& fault : faults)
        fmt::print(stderr, "{}\n", fault);
    return faults.empty();
}

void printTree(const DisplayObject& object, int depth) {
    const Rectangle box = object.boundsInParent();
    fmt::print("{:{}}{} ({}) at {:g},{:g}; bounds {:g},{:g} {:g} x {:g}", "", 2 * depth, object.name(),
               object.className(), object.x(), object.y(), box.x, box.y, box.width, box.height);
    if (auto* clip = dynamic_cast<const Clip*>(&object); clip && clip->totalFrames() > 1) {
        fmt::print("; frame {} of {}", clip->currentFrame(), clip->totalFrames());
        for (const FrameLabel& label : clip->labels())
            fmt::print(" {}:{}", label.name, label.frame);
    }
    fmt::print("\n");
    for (const auto& child : object.shownChildren())
        printTree(*child, depth + 1);
}

// The check comes first, so a faulty clip throws before an instance of it is made. Each frame gets
// its own instance, because a clip stands on one frame at a time and the caller draws them all
// later.
std::vector<Ref<Clip>> chosenFrames(const std::string& name, const std::string& frames) {
    ClipLibrary::check(name);
    std::vector<Frame> chosen;
    if (frames == "all") {
        for (int frame = 1; frame <= ClipLibrary::definition(name)->frameCount; ++frame)
            chosen.emplace_back(frame);
    } else {
        for (std::string_view word : clip_syntax::words(frames))
            chosen.emplace_back(word);
    }
    std::vector<Ref<Clip>> clips;
    for (const Frame& frame : chosen) {
        clips.push_back(ClipLibrary::create(name));
        clips.back()->setName(name);
        clips.back()->gotoAndStop(frame);
    }
    return clips;
}

std::string captionOf(const Clip& clip) {
    if (clip.totalFrames() == 1)
        return clip.name();
    // A clip named door on frame 3 of 12, labelled open, gives "door 3/12 open".
    return fmt::format("{} {}/{} {}", clip.name(), clip.currentFrame(), clip.totalFrames(),
                       clip.currentFrameLabel().value_or(""));
}

void view(const Options& options) {
    // All the clips are built before any output, so a fault in a later one leaves no half-printed
    // tree and no picture.
    std::vector<Ref<Clip>> clips;
    for (const std::string& name : options.clips)
        for (const auto& clip : chosenFrames(name, options.frames))
            clips.push_back(clip);
    if (options.tree) {
        for (const auto& clip : clips)
            printTree(*clip, 0);
        return;
    }
    // Counts frames, not names, so one clip with several frames also becomes a contact sheet. With
    // -s the thumbnail limit is lifted, but the larger limit still holds.
    const bool shrinks = clips.size() > 1 && !options.scale;
    clipview::Sheet sheet(options.scale.value_or(1), shrinks ? LARGEST_THUMBNAIL : LARGEST_PICTURE, options.guides);
    for (const auto& clip : clips)
        sheet.add(clip, captionOf(*clip));
    const std::string path = fs::absolute(options.output).string();
    sheet.render(options.background)->save(path);
    fmt::print("{}\n", path);
}

} // namespace

int main(int count, char** arguments) {
    try {
        const Options options = parseOptions({arguments, size_t(count)});
        // The folder has to be set before the library is asked for a clip, by the check or by
        // view. Options are parsed first, so wrong usage is reported even outside the project.
        ClipLibrary::setFolder(findClipSources());
        if (options.check)
            return checkLibrary() ? 0 : 1;
        view(options);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
