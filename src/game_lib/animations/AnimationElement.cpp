/*
 * Turns a display object into a textured image and places that image from a table of poses.
 * rasterise settles the density, size and offset of the texture, and makeQuelElement wraps the
 * result in an image that starts hidden. addFrame and addFrames fill the table, and goToFrame
 * reads it back, hiding the image where a frame has no pose.
 */
#include "game_lib/animations/AnimationElement.h"

#include "quelmar/QuelImage.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"
#include "zqf/Util.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

// The screen's, unless the part is too large for the GPU at that.
double densityFor(const Rectangle& bounds) {
    // rasterise rounds the left and top edges down and the right and bottom edges up, which can
    // add almost a pixel on each side. With a limit of 2048, a part 4092 wide gets at most (2048 -
    // 2) / 4092 = 0.5.
    constexpr int ROUNDING = 2;
    return std::min({QuelUtils::ScreenPixelDensity, (QuelTextureAtlas::MaxTextureWidth - ROUNDING) / bounds.width,
                     (QuelTextureAtlas::MaxTextureHeight - ROUNDING) / bounds.height});
}

// The rotation is used as radians, while the skews are converted from degrees. skewY turns the x
// axis and skewX the y axis. Without skew this is a plain scale and rotation: a quarter turn at
// scale 1 gives a = 0, b = 1, c = -1, d = 0.
Matrix matrixOf(const MotionPose& pose) {
    const double xAxis = pose.rotation + toRadians(pose.skewY);
    const double yAxis = pose.rotation + toRadians(pose.skewX);
    return {pose.scaleX * std::cos(xAxis),
            pose.scaleX * std::sin(xAxis),
            -pose.scaleY * std::sin(yAxis),
            pose.scaleY * std::cos(yAxis),
            pose.x,
            pose.y};
}

} // namespace

AnimationFrameInfo::AnimationFrameInfo(const DisplayObject* object)
    : AnimationFrameInfo(object ? object->matrix() : Matrix(), object ? object->alpha() : 1) {}

AnimationFrameInfo::AnimationFrameInfo(const Matrix& matrix, double alpha)
    : alpha(alpha), a(matrix.a), b(matrix.b), c(matrix.c), d(matrix.d), tx(matrix.tx), ty(matrix.ty) {}

Ref<QuelTexture> AnimationElement::rasterise(const Ref<DisplayObject>& part) {
    Util::stopAll(part);
    Rectangle bounds = part->getBounds();
    // A part without extent would make densityFor divide by zero and could leave a texture of no
    // size.
    bounds.width = std::max(bounds.width, 1.0);
    bounds.height = std::max(bounds.height, 1.0);
    const double density = densityFor(bounds);
    // At density 2, a part from 10.3 to 15.3 spans 20.6 to 30.6, so left is 20 and the width 31 -
    // 20 = 11.
    const double left = std::floor(bounds.x * density);
    const double top = std::floor(bounds.y * density);
    const int width = toInt(std::ceil(bounds.right() * density) - left);
    const int height = toInt(std::ceil(bounds.bottom() * density) - top);

    // Captured by value: the paint runs later, and its copy of the reference keeps the part alive
    // until then.
    const auto paint = [=] {
        const auto bitmap = make<Bitmap>(width, height);
        bitmap->draw(*part, {.a = density, .d = density, .tx = -left, .ty = -top}, density);
        return bitmap;
    };
    return make<QuelTextureAtlas>(make<CustomTextureSource>(paint, width, height, true, density))
        ->addTexture("default", 0, 0, width, height, left, top);
}

void AnimationElement::setQuelElement(const Ref<QuelElement>& element) {
    _image = element;
    _image->visible = false;
}

Ref<QuelImage> AnimationElement::makeQuelElement() {
    if (!source)
        return nullptr;
    // The exchange lets go of the display object, so a second call returns null and the first
    // image stays in place.
    const auto image = make<QuelImage>(rasterise(std::exchange(source, nullptr)));
    setQuelElement(image);
    return image;
}

void AnimationElement::addFrame(int frame, const DisplayObject* object) {
    setPose(frame, AnimationFrameInfo(object));
    // Frame 1 decides, whichever frame was just added, because setQuelElement had hidden the
    // image.
    if (_image && poseAt(1))
        _image->visible = true;
}

void AnimationElement::addFrames(const Motion& motion, int startFrame) {
    trace("New frame set. Starting frame: " + std::to_string(startFrame));
    // Three poses from start frame 5 fill frames 5, 6 and 7, replacing what stood there. A pose
    // without alpha is opaque.
    for (const MotionPose& pose : motion)
        setPose(startFrame++, {matrixOf(pose), pose.alpha.value_or(1)});
}

void AnimationElement::goToFrame(int frame) {
    if (!_image)
        return;
    const AnimationFrameInfo* pose = poseAt(frame);
    _image->visible = pose != nullptr;
    if (!pose)
        return;
    _image->applyMatrix2DValues(pose->a, pose->b, pose->c, pose->d, pose->tx, pose->ty);
    _image->alpha = pose->alpha;
}

const AnimationFrameInfo* AnimationElement::poseAt(int frame) const {
    const Frames& frames = *_frameInfo;
    // The pointer reaches into the table, so it must not be kept across a setPose, which may
    // resize it.
    return frame >= 0 && frame < std::ssize(frames) && frames[frame] ? &*frames[frame] : nullptr;
}

void AnimationElement::setPose(int frame, const AnimationFrameInfo& pose) {
    // Skipped frames become empty entries: writing frame 4 to an empty table leaves 0 to 3 without
    // a pose. A negative frame passes this test and makes at throw. Elements that share the table
    // see the change too.
    if (frame >= std::ssize(*_frameInfo))
        _frameInfo->resize(frame + 1);
    _frameInfo->at(frame) = pose;
}

} // namespace game_lib
