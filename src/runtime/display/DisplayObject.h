// Anything on the display list: it has a placement, a look and bounds, and can be drawn into a bitmap.
#pragma once

#include "runtime/core/Geometry.h"
#include "runtime/core/Tweenable.h"
#include "runtime/display/Filter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

using cairo_t = struct _cairo;

namespace runtime {

class Bitmap;
class DisplayObjectContainer;
class Stage;

// Alpha multiplies, and Erase cuts out of, the nearest ancestor that is drawn as a group (Layer makes one).
enum class BlendMode { Normal, Layer, Alpha, Erase, Add, Multiply, Screen };

// Pixels of a display object, and the rectangle of its own space that they cover. No bitmap when nothing shows.
struct Raster {
    Ref<Bitmap> bitmap;
    Rectangle area;
};

class DisplayObject : public Tweenable {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return matrix_.tx; }
    double y() const { return matrix_.ty; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // Degrees, clockwise, from -180 to 180.
    double rotation() const { return rotation_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setScale(double scale);
    void setRotation(double degrees);
    const Matrix& matrix() const { return matrix_; }
    // Also ends a rotation about the vertical axis.
    void setMatrix(const Matrix& matrix);
    // From own space to that of the topmost ancestor's parent (the stage, when on it).
    Matrix concatenatedMatrix() const;

    // Degrees about the vertical axis through the origin, seen in perspective. Bounds and hit tests stay flat.
    double rotationY() const { return rotationY_; }
    void setRotationY(double degrees);
    // Where that rotation shows a point of own space, before matrix() applies; and the divisor of the perspective.
    Point project(const Point& local) const;
    double projectionDepth(double localX) const;

    // The size of the bounds in the parent's space. Setting it scales the object.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& transform);
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);
    // Drawn with all it holds as one picture, kept until any of it changes; a cache matrix fixes the picture's pixels
    // to the unit, whatever the object is shown at.
    bool cacheAsBitmap = false;
    std::optional<Matrix> cacheAsBitmapMatrix;

    // The object shows only where the mask, without its filters, has alpha. A mask is not drawn itself.
    // One that is on no common display list is placed as if it were a sibling.
    DisplayObject* mask() const { return mask_.get(); }
    void setMask(DisplayObject* mask);
    bool isMask() const { return maskOwner != nullptr; }
    // From the mask's space to this object's.
    Matrix maskMatrix() const;

    DisplayObjectContainer* parent() const { return parent_; }
    void removeFromParent() override;
    bool isOnStage() const override { return stage() != nullptr; }
    // The topmost ancestor, or the object itself.
    const DisplayObject* root() const;
    Stage* stage() const;

    // Bounds count hidden children and leave filters out. A null space means own space.
    Rectangle getBounds(const DisplayObject* space = nullptr) const;
    Rectangle boundsInParent() const { return boundsThrough(matrix_); }
    Rectangle boundsThrough(const Matrix& matrix) const;
    Point localToGlobal(const Point& point) const;
    Point globalToLocal(const Point& point) const;
    // Whether the bounding boxes overlap on screen.
    bool hitTestObject(const DisplayObject& other) const;
    // The pointer, in own space.
    double mouseX() const;
    double mouseY() const;

    // Differs after a change to what drawContent draws.
    uint64_t contentRevision() const { return contentRevision_; }
    // Differs after a change to what rasterise gives: own content, filters and mask, and everything about every
    // descendant. Own placement, colour and visibility count for the ancestors only.
    uint64_t subtreeRevision() const { return subtreeRevision_; }
    // The object and its descendants with filters and mask, at so many pixels to the unit, with room for the filters.
    Raster rasterise(double scaleX, double scaleY, double filterScale = 1) const;
    // Own content alone: no children, filters or mask.
    Raster rasteriseContent(double scaleX, double scaleY) const;

    // What a kind of object shows by itself, below its children, in own space. The context's matrix is set.
    virtual Rectangle contentBounds() const { return {}; }
    virtual void drawContent(cairo_t*) const {}
    virtual bool hitsContent(const Point& local) const;
    // The objects drawn above the content, bottom first: a container's children, a button's current state.
    virtual std::span<const Ref<DisplayObject>> shownChildren() const { return {}; }

    TweenProperty tweenProperty(std::string_view name) override;

protected:
    EventDispatcher* eventParent() const override;
    void listenersChanged(std::string_view type) override;

    // A subclass calls this whenever drawContent would draw something else.
    void contentChanged();
    void subtreeChanged();

private:
    friend class DisplayObjectContainer;
    friend class Graphics;
    friend class SimpleButton;
    friend class Stage;

    void placementChanged();
    void shownDifferently();
    void recompose();
    bool shows(const DisplayObject* other) const;
    Matrix matrixInto(const DisplayObject& space) const;
    void announce(std::string_view type, bool onStage);
    static void broadcastEnterFrame();

    // The container or button that shows this object.
    DisplayObject* holder = nullptr;
    DisplayObjectContainer* parent_ = nullptr;
    DisplayObject* maskOwner = nullptr;
    Ref<DisplayObject> mask_;

    std::string name_;
    Matrix matrix_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double skew = 0;
    double rotationY_ = 0;
    ColorTransform colorTransform_;
    FilterList filters_;
    BlendMode blendMode_ = BlendMode::Normal;
    bool visible_ = true;
    bool announcedOnStage = false;
    bool hearsFrames = false;
    uint64_t contentRevision_ = 1;
    uint64_t subtreeRevision_ = 1;
};

} // namespace runtime
