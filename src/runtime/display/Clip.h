// An instance of a library clip: a sprite whose children follow a timeline. See docs/clips.md.
#pragma once

#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct ClipDefinition;

// A frame number (from 1) or a frame label.
struct Frame {
    Frame(int number = 1) : number(number) {}
    Frame(std::string label) : label(std::move(label)) {}
    Frame(std::string_view label) : label(label) {}
    Frame(const char* label) : label(label) {}

    std::string toString() const { return label.empty() ? std::to_string(number) : label; }
    bool operator==(const Frame&) const = default;

    int number = 0;
    std::string label;
};

struct FrameLabel {
    std::string name;
    int frame;
};

struct MotionPose {
    double x = 0;
    double y = 0;
    double rotation = 0; // radians
    double scaleX = 1;
    double scaleY = 1;
    double skewX = 0; // degrees
    double skewY = 0;
    std::optional<double> alpha;
};
using Motion = std::vector<MotionPose>;

class Clip : public Sprite {
public:
    // An empty clip of one frame.
    Clip();
    // For a class bound to a library clip; others call ClipLibrary::create.
    explicit Clip(std::string_view libraryName);
    explicit Clip(std::shared_ptr<const ClipDefinition> definition);
    ~Clip() override;

    // Empty for a clip that is drawn inline in another.
    const std::string& libraryName() const;
    // A fresh instance of the same drawing, library or inline.
    Ref<Clip> newInstance() const;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // In frame order.
    const std::vector<FrameLabel>& labels() const;
    // The label of exactly this frame; and the last label at or before it.
    std::optional<std::string> currentFrameLabel() const;
    std::optional<std::string> currentLabel() const;
    bool hasLabel(std::string_view label) const;

    // The frame's children exist on return. A number is clamped, and a text of digits that is no label counts as one.
    // An unknown label throws and changes nothing.
    void gotoAndStop(const Frame& frame);
    void gotoAndPlay(const Frame& frame);
    void nextFrame() { gotoAndStop(currentFrame_ + 1); }
    void prevFrame() { gotoAndStop(currentFrame_ - 1); }
    void play();
    void stop() { playing = false; }
    bool isPlaying() const { return playing; }

    // The instance that the current frame places under that name, even if code has since renamed or removed it.
    DisplayObject* member(std::string_view name) const;
    // The member at a dotted path, or null when it is absent or of another kind.
    template <class T = DisplayObject>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(memberAt(path));
    }
    // As find, but throws in place of giving null.
    template <class T = Clip>
    T* get(std::string_view path) const {
        if (T* found = find<T>(path))
            return found;
        throwMissing(path);
    }

    // A map set by a frame shown so far, or null.
    const Value* record(std::string_view name) const;
    const Motion* motion(std::string_view name) const;

protected:
    void constructed() override;
    // Runs for frame 1 after construction, and whenever another frame has been built.
    virtual void frameEntered(int /*frame*/) {}

private:
    friend class Stage;

    static void advancePlayingClips(double seconds);
    void advance(double seconds);
    int frameNumber(const Frame& frame) const;
    void showFrame(int frame);
    void buildFrame(int frame);
    void announceFrame();
    void discard(size_t index);
    void attachMasks(const std::vector<size_t>& order, const std::vector<size_t>& arrivals);
    void restack(const std::vector<size_t>& order, const std::vector<size_t>& arrivals);
    const std::string& describedName() const;
    DisplayObject* memberAt(std::string_view path) const;
    [[noreturn]] void throwMissing(std::string_view path) const;

    std::shared_ptr<const ClipDefinition> definition;
    // By placement; empty for those that are not on the current frame.
    std::vector<Ref<DisplayObject>> placed;
    std::vector<size_t> stacking;
    std::map<std::string_view, const Value*> records;
    int currentFrame_ = 0;
    bool playing = false;
    bool enrolled = false;
    bool frameAnnounced = false;
    double framesDue = 0;
};

} // namespace runtime
