// One rigid part of an animation: its image, and its pose on each frame.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace quelmar {
class QuelElement;
class QuelImage;
class QuelTexture;
} // namespace quelmar

namespace game_lib {

// A placement, as the six values of a matrix, and an opacity.
struct AnimationFrameInfo {
    AnimationFrameInfo() = default;
    // Of no object: the identity.
    explicit AnimationFrameInfo(const DisplayObject* object);
    AnimationFrameInfo(const Matrix& matrix, double alpha);

    double alpha = 1;
    double a = 1, b = 0, c = 0, d = 1;
    double tx = 0, ty = 0;
};

class AnimationElement : public Object {
public:
    // By frame number, from 1. Where there is no pose the part is hidden.
    using Frames = std::vector<std::optional<AnimationFrameInfo>>;
    static constexpr int NONE = -1;

    explicit AnimationElement(std::string instanceName = {}) : _instanceName(std::move(instanceName)) {}

    // A clip's child as a texture, in its own space: without its placement and opacity. It is drawn at its upload.
    static Ref<QuelTexture> rasterise(const Ref<DisplayObject>& part);

    const std::string& getInstanceName() const { return _instanceName; }
    void setName(std::string name) { _instanceName = std::move(name); }
    int getFirstFrame() const { return _firstFrame; }
    void setFirstFrame(int frame) { _firstFrame = frame; }
    int getLayer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }
    const std::shared_ptr<Frames>& getFrameInfoArray() const { return _frameInfo; }
    void setFrames(std::shared_ptr<Frames> frames) { _frameInfo = std::move(frames); }

    const Ref<QuelElement>& getElement() const { return _image; }
    bool isInitialized() const { return bool(_image); }
    // Hides the element until a frame is shown.
    void setQuelElement(const Ref<QuelElement>& element);
    void setDisplayObject(const Ref<DisplayObject>& object) { source = object; }
    // Makes the image from the display object; none without one.
    Ref<QuelImage> makeQuelElement();

    void addFrame(int frame, const DisplayObject* object);
    void addFrames(const Motion& motion, int startFrame);
    void goToFrame(int frame);

private:
    const AnimationFrameInfo* poseAt(int frame) const;
    void setPose(int frame, const AnimationFrameInfo& pose);

    Ref<DisplayObject> source;
    std::string _instanceName;
    Ref<QuelElement> _image;
    int _firstFrame = NONE;
    int _layer = NONE;
    std::shared_ptr<Frames> _frameInfo = std::make_shared<Frames>();
};

} // namespace game_lib
