// The root of the element tree and the owner of the GPU context: it draws six layers and routes pointer input.
#pragma once

#include "quelmar/QuelElementContainer.h"

namespace runtime {
class GpuSlot;
class Stage;
} // namespace runtime

namespace quelmar {

// Its own scale and position fit the layers' design points to the viewport's pixels.
class QuelStage : public QuelElementContainer {
public:
    static constexpr int LAYER_BOTTOM = 0;
    static constexpr int LAYER_LOWER_UI = 1;
    static constexpr int LAYER_MIDDLE_UI = 2;
    static constexpr int LAYER_UPPER_UI = 3;
    static constexpr int LAYER_TOP = 4;
    static constexpr int LAYER_OVERLAY_UI = 5;
    static constexpr int LAYER_NUM = 6;

    // Whether `ContentScaleFactor` follows the platform stage's; read when the context is created.
    static inline bool WantsBestResolution = false;

    // `onReady` runs later: once when the context exists, or without one when the device has refused twice. It runs
    // again, without a context, when a lost context cannot be replaced.
    QuelStage(const Ref<Stage>& platformStage, Completion<> onReady, std::optional<Rectangle> viewport = std::nullopt);

    // The application's stage: the one made last, or none.
    static Ref<QuelStage> current();

    // The key of this stage's GPU objects in atlases and programs. There is one GPU slot.
    const unsigned StageID = 0;
    Ref<GpuContext> Context;
    double ContentScaleFactor = 1;
    // From viewport pixels to clip space, and back.
    Matrix ModelView;
    Matrix InverseModelView;
    // Applied to the corners of scissor rectangles; the identity except while drawing into a texture.
    Matrix ScissorTransform;

    // Any number that is no layer's gives the bottom layer.
    Ref<QuelElementContainer> getLayer(int layer) const;
    Ref<QuelElementContainer> getLayerBase() const { return getLayer(LAYER_BOTTOM); }
    Ref<QuelElementContainer> getLayerLowerUI() const { return getLayer(LAYER_LOWER_UI); }
    Ref<QuelElementContainer> getLayerMiddleUI() const { return getLayer(LAYER_MIDDLE_UI); }
    Ref<QuelElementContainer> getDefaultUILayer() const { return getLayer(LAYER_MIDDLE_UI); }
    Ref<QuelElementContainer> getLayerUpperUI() const { return getLayer(LAYER_UPPER_UI); }
    Ref<QuelElementContainer> getLayerTop() const { return getLayer(LAYER_TOP); }
    Ref<QuelElementContainer> getLayerOverlay() const { return getLayer(LAYER_OVERLAY_UI); }

    // Where pointer moves and releases can be followed across the whole screen.
    const Weak<Stage>& getPlatformStage() const { return platformStage; }
    const Rectangle& viewport() const { return viewport_; }
    void updateViewport(const Rectangle& rect);
    // In pixels of the render target.
    const std::optional<Rectangle>& getScissorRect() const { return currentScissor; }
    void setScissorRect(const std::optional<Rectangle>& rect);

    void draw();
    void hide() { setShown(false); }
    void show() { setShown(true); }
    bool isSoftwareRendering() const;
    void disposeContext();

    // Takes the whole tree off the GPU, and puts it back. The layers stay usable meanwhile.
    void clearStage();
    void restoreStage();
    // Whether the tree is off the stage only for a while: cleared, or after a lost context.
    bool holdsTreeAside() const { return parking || !recovering.empty(); }

    // Starts sending "mouseOver" and "mouseOut" through the tree.
    void enableMouseOver();
    // Takes viewport pixels, and hits the stage itself anywhere inside.
    QuelElement* hitTest(double x, double y) override;

protected:
    void willAdd(const QuelElement& child) override;

private:
    void onCreate();
    void onError(ErrorEvent& event);
    void creationFailed(const std::string& reason);
    void retryCreation();
    void configureBackBuffer();
    void buildProjection();
    void recover();
    void reattachTree();
    void showAfterRecovery();
    void setAllVisible(bool shown);
    void setShown(bool shown);
    bool hasLiveContext() const;

    void onPointer(MouseEvent& event);
    void onPointerMove(MouseEvent& event);
    Point inViewport(const MouseEvent& event) const;

    Weak<Stage> platformStage;
    GpuSlot& slot;
    Completion<> onReady;
    // The same callback, for telling of a context that is lost for good after `onReady` has run.
    Callback<> onReadyAgain;
    Rectangle viewport_;
    std::optional<Rectangle> currentScissor;
    bool mayRetry = true;
    bool hadContext = false;
    bool errorChecking = false;
    std::array<Ref<QuelElementContainer>, LAYER_NUM> Layers;
    // Holds the children between `clearStage` and `restoreStage`.
    Ref<QuelElementContainer> parking;
    // The children, while they are off the stage after a lost context.
    std::vector<Ref<QuelElement>> recovering;
};

} // namespace quelmar
