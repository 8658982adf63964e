// Plays a timeline on the GPU stage: each part is one image, moved through a table of poses.
#pragma once

#include "game_lib/animations/AnimationElement.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

// Of N frames it shows 1 to N - 1: reaching frame N ends the play, or starts the next.
class Animation : public QuelElementContainer {
public:
    static constexpr double DEFAULT_FRAME_TIME = 0.04167;

    // Goes on from where it stands. Does nothing, and does not call back, when already playing.
    virtual void Play(Completion<> onStarted = {});
    virtual void Pause();
    virtual void Stop();
    virtual void Complete();
    // Safe to repeat.
    virtual void Cleanup();

    void Reset();
    // The next advance shows that frame.
    void GoToFrame(int frame) { _currentFrame = frame - 1; }
    // Shows frame 1, and logs the parts that have no image.
    void Finalize();
    bool getFinalized() const { return _finalized; }
    bool isPlaying() const { return _playing; }
    int currentFrame() const { return _currentFrame; }

    void SetFramesPerSecond(int fps);
    // In seconds for each frame.
    double getFrameRate() const { return _frameRate; }
    void SetRepeating(bool repeating) { _loop = repeating; }
    // Called once.
    void SetOnComplete(Completion<> onComplete) { _onComplete = std::move(onComplete); }
    void SetNumberOfFrames(int count) { _numFrames = count; }
    int GetNumberOfFrames() const { return _numFrames; }

    void CallFunctionAtFrame(const Callback<>& callback, int frame);
    bool RemoveCallbackAtFrame(const Callback<>& callback, int frame);

    void AddAnimationElement(const Ref<AnimationElement>& element) { _animationElements.push_back(element); }
    const std::vector<Ref<AnimationElement>>& GetElements() const { return _animationElements; }
    Ref<QuelImage> getImageForElement(std::string_view instanceName) const;

    // One frame on, however long the last one took.
    void advanceFrame();
    std::string toString() const;

protected:
    // Stacks the images of the parts, the first at the bottom.
    void addElementImages();

    std::vector<Ref<AnimationElement>> _animationElements;

private:
    bool _playing = false;
    double _frameRate = DEFAULT_FRAME_TIME;
    int _currentFrame = 0;
    bool _loop = false;
    Completion<> _onComplete;
    int _numFrames = 0;
    bool _finalized = false;
    std::map<int, std::vector<Callback<>>> _frameCallbacks;
};

} // namespace game_lib
