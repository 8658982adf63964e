// Replays motions of a clip on containers, from wherever each stands.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class Clip;
}

namespace quelmar {
class QuelElementContainer;
}

namespace game_lib {

// Scale and alpha are set; the rest is the change since the frame before.
struct TambloAnimationFrame {
    static constexpr double KEEP_ALPHA = -1;

    double Rotation = 0; // degrees
    double ScaleX = 1, ScaleY = 1;
    double PositionX = 0, PositionY = 0;
    double SkewX = 0, SkewY = 0; // radians
    double Alpha = KEEP_ALPHA;
};

class TambloAnimationDef : public Object {
public:
    // Throws when the clip has no such motion.
    TambloAnimationDef(const Ref<Clip>& clip, std::string_view motionName);

    int frames() const { return static_cast<int>(_frames.size()); }
    // From 0; null past the end.
    const TambloAnimationFrame* getFrameInfo(int index) const;
    const TambloAnimationFrame* getLastFrame() const { return getFrameInfo(frames() - 1); }
    void cleanup() { _frames.clear(); }

private:
    std::vector<TambloAnimationFrame> _frames;
};

// Once started it needs no owner.
class TambloAnimation : public Object {
public:
    static constexpr double FRAME_TIME = 0.0384;

    explicit TambloAnimation(int loops = 1) : loops(loops) {}

    // The passes still to play: 0 counts as 1, and a negative number has no end.
    int loops;
    // After each pass that is followed by another.
    Callback<> onLoop;
    Completion<> onComplete;

    void addAnimation(const Ref<QuelElementContainer>& container, const Ref<TambloAnimationDef>& def);
    void start();
    void stopLooping() { loops = 1; }
    // Forgets the containers and the callbacks. The steps go on, over nothing, until the passes run out.
    void cleanup();

private:
    struct Track {
        Weak<QuelElementContainer> container;
        Ref<TambloAnimationDef> def;
    };

    void step();
    void endPass();

    std::vector<Track> tracks;
    int _frameIndex = 0;
    int _numFrames = 0;
};

} // namespace game_lib
