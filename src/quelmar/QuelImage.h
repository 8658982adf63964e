// Draws one texture, with optional blend factors, drop shadow, mask and nine-slice stretching.
#pragma once

#include "quelmar/QuelElement.h"
#include "quelmar/QuelTextureAtlas.h"

namespace quelmar {

struct TexturedDraw;

class QuelImage : public QuelElement {
public:
    // Counted from the start of the frame; the second are those skipped for an alpha of 0.
    static inline int numImagesRendered = 0;
    static inline int numAlphaImages = 0;
    // The application sets this on a device too weak to draw drop shadows.
    static inline bool isLowEndDevice = false;

    // Without a texture the image is neither drawn nor hit until it gets one.
    explicit QuelImage(const Ref<QuelTexture>& texture = {}, bool smoothing = true);

    bool Smoothing;
    // In place of the usual blend factors.
    std::optional<BlendFactor> SourceBlend;
    std::optional<BlendFactor> DestinationBlend;
    // Sets both factors to `one`, so that the image adds light.
    void setAdditive() { SourceBlend = DestinationBlend = BlendFactor::one; }

    const Ref<QuelTexture>& texture() const { return FTexture; }
    // The slices and the shadow keep the texture they were made with.
    void setTexture(const Ref<QuelTexture>& texture);
    // Puts the pivot at the middle of the texture's size.
    virtual void center();
    // The box around the texture in the target's space; no target means own space.
    Rectangle getBounds(const Ref<QuelElement>& target = {}) const;

    // Makes and returns a silhouette that is drawn just below the image, (dx, dy) away in its own space.
    Ref<QuelImage> addDropShadow(uint32_t color = 0, double shadowAlpha = 0.5, double dx = 5, double dy = 5,
                                 double scale = 1);

    // The image shows only where the mask does. The mask must be on the stage, where it is usually invisible.
    const Ref<QuelImage>& mask() const { return Mask; }
    void setMask(const Ref<QuelImage>& mask) { Mask = mask; }
    // From clip space to this image's texture coordinates; none when off the stage.
    std::optional<Matrix> getMaskTransform() const;

    // When the atlas holds nine-slice pieces of the texture, scaling stretches the middle ones.
    void initImageSlices();
    double scaleX() const override;
    double scaleY() const override;
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;
    void setOffsetX(double offset) override;
    void setOffsetY(double offset) override;
    void setRotation(double degrees) override;

    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    bool usesAtlas(const QuelTextureAtlas& atlas) const override;
    QuelElement* hitTest(double x, double y) override;

protected:
    void bind() override;

    Ref<QuelTexture> FTexture;
    Ref<QuelTextureBinding> Binding;

private:
    // A row of a nine-slice image. A piece that has no room has a scale of 0.
    struct SliceRow {
        Ref<QuelImage> left, middle, right;

        std::array<QuelImage*, 3> pieces() const { return {left, middle, right}; }
    };
    struct SliceGrid {
        std::optional<SliceRow> top;
        SliceRow middle;
        std::optional<SliceRow> bottom;

        template <typename Visit>
        void forEachRow(Visit visit) const;
        double fixedHeight() const;
    };

    void reportMissingBinding() const;
    void drawSlices(const TexturedDraw& draw, const Matrix& transform) const;

    Ref<QuelImage> DropShadow;
    Ref<QuelImage> Mask;
    std::optional<SliceGrid> Slices;
};

// The box around the images that an element shows, itself or within it, in the target's space; empty when it shows
// none.
Rectangle shownImageBounds(const QuelElement& element, const Ref<QuelElement>& target);

} // namespace quelmar
