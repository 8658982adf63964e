// Plays ranges of a clip's frames at a rate of its own. Each label of the clip begins a sequence, and "all" is the
// whole. It sends UPDATE before each frame, and "complete" when a sequence ends that names no next one.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace minimerge {

enum class PlayMode { FORWARD, BACKWARD };

// Something that plays frames. A frame is given as a number or as a label.
class IAnimation {
public:
    virtual ~IAnimation() = default;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void playFromFrame(const Frame& frame) = 0;
    virtual void stopOnFrame(const Frame& frame) = 0;
    virtual void nextFrame() = 0;
    virtual void prevFrame() = 0;
    virtual int totalFrames() const = 0;
    virtual int currentFrame() const = 0;
    virtual bool isPlaying() const = 0;
    virtual PlayMode playMode() const = 0;
    virtual int frameRate() const = 0;
    virtual void setFrameRate(int rate) = 0;
};

class ClipAnimation : public Sprite, public IAnimation {
public:
    static constexpr const char* UPDATE = "update";

    struct Sequence {
        std::string name;
        int startFrame = 1;
        int endFrame = 1;
        int loops = 0;
        PlayMode playMode = PlayMode::FORWARD;
        std::optional<std::string> nextSequence;
        int nextSequenceDelay = 0; // milliseconds
    };

    explicit ClipAnimation(Clip* mc = nullptr, int frameRate = 30);

    // Starts playing "all".
    void setClip(Clip* mc);
    void addSequence(const Sequence& added) { sequences[added.name] = added; }
    void removeSequence(const std::string& name) { sequences.erase(name); }
    const std::string& currentSequence() const { return sequence.name; }
    void setCurrentSequence(const std::string& name);

    void play() override;
    void stop() override;
    // A number is held within the current sequence; a label is not.
    void playFromFrame(const Frame& frame) override;
    void stopOnFrame(const Frame& frame) override;
    void nextFrame() override { stopOnFrame(frame_ + 1); }
    void prevFrame() override { stopOnFrame(frame_ - 1); }
    void setFrameScript(const Frame& frame, const Callback<>& script) { frameScripts[numberOf(frame)] = script; }
    void addEachFrameScript(const Callback<>& script);

    int totalFrames() const override { return clip ? clip->totalFrames() : 0; }
    int currentFrame() const override { return frame_; }
    bool isPlaying() const override { return playing; }
    PlayMode playMode() const override { return sequence.playMode; }
    int frameRate() const override { return frameRate_; }
    void setFrameRate(int rate) override;

    // The passes to play, until the next sequence is selected; 0 or less is endless.
    int loops = 0;

private:
    int numberOf(const Frame& frame) const;
    void goTo(const Frame& frame);
    void show(int frame);
    void tick();
    void endSequence();

    Ref<Clip> clip;
    std::map<std::string, Sequence> sequences;
    std::map<int, Callback<>> frameScripts;
    Sequence sequence;
    int frameRate_;
    int frame_ = 1;
    int loopCount = 0;
    bool playing = false;
};

} // namespace minimerge
