// Draws many images of one atlas in a single call. Of a child only the texture and the local matrix count.
#pragma once

#include "quelmar/QuelElementContainer.h"

namespace runtime {
class GpuIndexBuffer;
class GpuVertexBuffer;
} // namespace runtime

namespace quelmar {

class QuelTextureBinding;

// Takes images of its atlas and other collections as children, and throws for anything else.
class QuelImageCollection : public QuelElementContainer {
public:
    // The capacity is in images, and doubles as needed.
    explicit QuelImageCollection(const Ref<QuelTextureAtlas>& atlas, bool smoothing = true, int capacity = 1);

    const Ref<QuelTextureAtlas>& atlas() const { return Atlas; }
    int capacity() const { return Capacity; }
    const Ref<QuelImage>& mask() const { return Mask; }
    void setMask(const Ref<QuelImage>& mask) { Mask = mask; }
    // To be called after moving children or changing their textures, which the collection does not notice.
    void setUpdateNeeded(bool needed = true) { UpdateNeeded = needed; }

    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    bool usesAtlas(const QuelTextureAtlas& atlas) const override { return Atlas == &atlas; }

protected:
    void bind() override;
    void dispose() override;
    void willAdd(const QuelElement& child) override;
    void childrenChanged() override { UpdateNeeded = true; }

private:
    int numQuads() const;
    void increaseCapacity(int quads);
    void updateVertexBuffer();
    void writeQuads(const QuelImageCollection& collection);

    Ref<QuelTextureAtlas> Atlas;
    Ref<QuelTextureBinding> Binding;
    bool Smoothing;
    bool UpdateNeeded = true;
    int Capacity;
    std::vector<float> VertBufferSource;
    Ref<GpuVertexBuffer> VertBuffer;
    Ref<GpuIndexBuffer> IndexBuffer;
    Ref<QuelImage> Mask;
};

} // namespace quelmar
