// A clip as read from its file. It never changes, and all the clip's instances share it.
#pragma once

#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"

namespace runtime {

class Art;

// How a placed object stands on one frame.
struct Stance {
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    double z = 0;
};

struct TextDefinition {
    std::string text;
    TextFormat format;
    double width = 0;
    double height = 0;
    TextFieldAutoSize autoSize = TextFieldAutoSize::None;
    bool multiline = false;
    bool wordWrap = false;
    bool input = false;
};

struct LibraryUse {
    std::string name;
    Frame frame;
};

// One child of a timeline, over all the frames on which it exists.
struct Placement {
    bool existsOn(int frame) const { return frames.empty() || frames[frame - 1]; }
    const Stance& stanceOn(int frame) const { return stances[std::min(size_t(frame), stances.size()) - 1]; }

    std::variant<std::shared_ptr<const Art>, std::shared_ptr<const ClipDefinition>, LibraryUse, TextDefinition> content;
    std::string name;
    // Its file and line.
    std::string source;
    // Empty for all of them.
    std::vector<bool> frames;
    // The last holds for all later frames.
    std::vector<Stance> stances{Stance()};
    std::optional<FilterList> filters;
    ColorTransform tint;
    BlendMode blendMode = BlendMode::Normal;
    std::string maskName;
    bool isButton = false;
};

struct ClipRecord {
    std::string name;
    std::vector<bool> frames;
    Value entries;
};

struct ClipDefinition {
    enum class Playback { Still, Once, Loop };

    // The frame's number, which may be out of range; none for an unknown label.
    std::optional<int> find(const Frame& frame) const;

    std::string name;
    int frameCount = 1;
    std::vector<FrameLabel> labels;
    Playback playback = Playback::Still;
    double framesPerSecond = 24;
    FilterList filters;
    bool isButton = false;
    bool isPlaceholder = false;
    std::vector<Placement> placements;
    std::vector<ClipRecord> records;
    std::map<std::string, Motion, std::less<>> motions;
};

// Makes the object that a placement describes, standing as on the given frame.
Ref<DisplayObject> instantiate(const Placement& placement, int frame);

} // namespace runtime
