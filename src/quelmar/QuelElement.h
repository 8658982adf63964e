// One node of the tree that the GPU renderer draws: a placement, an opacity, a tint and the hooks of a drawable.
#pragma once

#include "quelmar/Prelude.h"
#include "runtime/gpu/GpuTypes.h"

#include <optional>
#include <string>

namespace runtime {
class GpuContext;
class MouseEvent;
} // namespace runtime

namespace quelmar {

class QuelElementContainer;
class QuelStage;
class QuelTextureAtlas;

// Dispatches "addedToStage" and "removedFromStage", and "mouseDown", "mouseUp" and "click" when it is hit.
class QuelElement : public Tweenable {
public:
    bool visible = true;
    // When off, neither the element nor its subtree takes pointer input.
    bool interactive = true;
    double alpha = 1;
    std::string name;

    // The premultiplied tints of the last draw, which those who use this element as a mask read.
    Vec4 TintMultVector{1, 1, 1, 1};
    Vec4 TintAddVector{0, 0, 0, 0};

    Ref<QuelStage> stage() const;
    Ref<QuelElementContainer> parent() const;
    // Does nothing without a parent.
    void removeFromParent() override;
    bool isOnStage() const override { return stage_ != nullptr; }

    double x() const { return x_; }
    double y() const { return y_; }
    Point position() const { return {x_, y_}; }
    virtual double scaleX() const { return scaleX_; }
    virtual double scaleY() const { return scaleY_; }
    // Degrees, clockwise, from -180 to 180.
    double rotation() const { return rotation_; }
    // The pivot: the point of own space that lies at (x, y).
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    // Radians.
    double skewX() const { return skewX_; }
    double skewY() const { return skewY_; }

    virtual void setX(double x) { place(x_, x); }
    virtual void setY(double y) { place(y_, y); }
    // A scale that is not finite throws; with a scale of 0 the element is neither drawn nor hit.
    virtual void setScaleX(double scale);
    virtual void setScaleY(double scale);
    // An angle that is not finite is ignored.
    virtual void setRotation(double degrees);
    virtual void setOffsetX(double offset) { place(offsetX_, offset); }
    virtual void setOffsetY(double offset) { place(offsetY_, offset); }
    void setSkewX(double radians) { place(skewX_, radians); }
    void setSkewY(double radians) { place(skewY_, radians); }
    void setPosition(double x, double y);
    void setPosition(const Point& point) { setPosition(point.x, point.y); }
    void setScale(double scale) { setScale(scale, scale); }
    void setScale(double scaleX, double scaleY);
    void setOffset(double offsetX, double offsetY);
    // Moves to the nearest whole pixel of the screen; needs a stage and a parent.
    void snapToPixel();

    // Replaces the local matrix until a placement value changes. The placement values stay as they are.
    void applyMatrix2D(const Matrix& matrix);
    void applyMatrix2DValues(double a, double b, double c, double d, double tx, double ty);
    // What the local matrix amounts to, however it was set. A mirror shows as a negative `mScaleY`.
    double mX() const { return getLocalTransform().tx; }
    double mY() const { return getLocalTransform().ty; }
    Point mPosition() const { return {mX(), mY()}; }
    double mRotation() const;
    double mScaleX() const;
    double mScaleY() const;

    const Matrix& getLocalTransform() const;
    const Matrix& getInverseLocalTransform() const;
    // The local matrix followed by the parent's.
    Matrix getTransform(const Matrix& parentMatrix) const;
    // Between own space and global space, which on a stage is the viewport's pixels.
    Matrix getGlobalTransform() const;
    Matrix getInverseGlobalTransform() const;
    Matrix getTransformTo(const QuelElement& target) const;
    Point localToGlobal(const Point& point) const;
    Point globalToLocal(const Point& point) const;

    // Both take 0xRRGGBB.
    virtual void setTintMult(uint32_t color);
    virtual void setTintAdd(uint32_t color);
    bool hasTintMult() const { return TintMult != Rgb{1, 1, 1}; }
    bool hasTintAdd() const { return TintAdd != Rgb{0, 0, 0}; }
    // Both tints, and `alpha` as the alpha multiplier.
    ColorTransform colorTransform() const;
    virtual void setColorTransform(const ColorTransform& transform);

    bool CanRender() const { return scaleX_ != 0 && scaleY_ != 0; }
    // `parentMatrix` leads to clip space; `scale` and `parentAlpha` are the products of the ancestors'.
    virtual void render(const Matrix& parentMatrix, double scale, double parentAlpha);
    virtual bool usesAtlas(const QuelTextureAtlas& atlas) const;

    // These take a point of own space and return the element that was hit or that dispatched, or null.
    virtual QuelElement* hitTest(double x, double y);
    virtual QuelElement* handleMouseEvent(MouseEvent& event, double x, double y);
    virtual QuelElement* handleMouseOutEvent(MouseEvent& event, double x, double y);
    virtual QuelElement* handleMouseOverEvent(MouseEvent& event, double x, double y);

    // For containers, and for elements that draw others which are not their children.
    virtual void setStage(QuelStage* newStage);

    TweenProperty tweenProperty(std::string_view property) override;

protected:
    // Creates GPU resources on joining a stage. It may run again with no `dispose` between.
    virtual void bind() {}
    // Releases them on leaving the stage, to which the element may come back.
    virtual void dispose() {}

    // Null when off the stage.
    QuelStage* currentStage() const;
    // The stage's context; throws when there is none.
    GpuContext& context() const;
    void updateTintVectors(double accumulatedAlpha);
    // Narrows the stage's scissor to a rectangle in stage units; false when less than a pixel is left.
    bool applyScissorRect(const Rectangle& rect);
    QuelElement* dispatchMouseEvent(MouseEvent& event, double x, double y);

    bool IsMouseOver = false;

private:
    friend class QuelElementContainer;
    using Rgb = std::array<double, 3>;

    void place(double& field, double value) {
        if (field == value)
            return;
        field = value;
        LocalTransformDirty = true;
    }
    void rebuildLocalTransform() const;

    double x_ = 0, y_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    double rotation_ = 0;
    double offsetX_ = 0, offsetY_ = 0;
    double skewX_ = 0, skewY_ = 0;
    Rgb TintMult{1, 1, 1};
    Rgb TintAdd{0, 0, 0};

    mutable bool LocalTransformDirty = false;
    mutable Matrix LocalTransform;
    // Made when first asked for, since most elements are never hit-tested.
    mutable std::optional<Matrix> InverseLocalTransform;

    Weak<QuelStage> stage_;
    // The parent clears this when it lets go or is destroyed.
    QuelElementContainer* parent_ = nullptr;
};

} // namespace quelmar
