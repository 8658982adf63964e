/*
 * Packs the quads of its images, and of the collections nested in it, into one vertex buffer and
 * draws them with a single call. A change of children only sets a flag, and the next render or
 * bind writes the vertices anew. The GPU buffers come with bind and go with dispose, while the
 * vertices are kept in memory for the next bind.
 */
#include "quelmar/QuelImageCollection.h"

#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/gpu/GpuContext.h"

namespace quelmar {

// The capacity starts at 1 or more, because doubling 0 would never end.
QuelImageCollection::QuelImageCollection(const Ref<QuelTextureAtlas>& atlas, bool smoothing, int capacity)
    : Atlas(atlas), Smoothing(smoothing), Capacity(std::max(capacity, 1)) {}

void QuelImageCollection::willAdd(const QuelElement& child) {
    if (dynamic_cast<const QuelImageCollection*>(&child))
        return;
    if (!dynamic_cast<const QuelImage*>(&child))
        throw Error("child must be QuelImage");
    if (!child.usesAtlas(*Atlas))
        throw Error("child must have same Texture Atlas");
}

void QuelImageCollection::bind() {
    Binding = Atlas->bind(*currentStage());
    if (VertBuffer)
        return;
    // Nested collections can give more quads than there are children, so the kept vertices count
    // too.
    increaseCapacity(std::max(numChildren(), numQuads()));
    if (UpdateNeeded)
        updateVertexBuffer();
    else
        VertBuffer->upload(VertBufferSource);
}

void QuelImageCollection::dispose() {
    release(VertBuffer);
    release(IndexBuffer);
}

int QuelImageCollection::numQuads() const {
    return static_cast<int>(VertBufferSource.size()) / QUAD_FLOATS;
}

// Makes new, empty buffers even when the capacity suffices, so the caller has to upload
// afterwards. For 9 quads a capacity of 4 goes to 8 and then 16.
void QuelImageCollection::increaseCapacity(int quads) {
    dispose();
    while (Capacity < quads)
        Capacity *= 2;
    IndexBuffer = createQuadIndices(context(), Capacity);
    VertBuffer = context().createVertexBuffer(Capacity * QUAD_VERTICES, QUAD_VERTEX_FLOATS);
}

void QuelImageCollection::updateVertexBuffer() {
    // The number of quads is known only after the walk through the nested collections, so growing
    // comes after writing and before the upload.
    VertBufferSource.clear();
    writeQuads(*this);
    if (numQuads() > Capacity)
        increaseCapacity(numQuads());
    UpdateNeeded = false;
    VertBuffer->upload(VertBufferSource);
}

void QuelImageCollection::writeQuads(const QuelImageCollection& collection) {
    for (const Ref<QuelElement>& child : collection.children()) {
        if (const auto nested = child.as<QuelImageCollection>()) {
            writeQuads(*nested);
        } else if (const QuelTexture* texture = child.as<QuelImage>()->texture()) {
            appendQuad(VertBufferSource,
                       {texture->OffsetX, texture->OffsetY, texture->TextureWidth, texture->TextureHeight},
                       {texture->MinU, texture->MinV}, {texture->MaxU, texture->MaxV}, child->getLocalTransform());
        }
    }
}

void QuelImageCollection::render(const Matrix& parentMatrix, double, double parentAlpha) {
    if (numChildren() == 0 || !VertBuffer)
        return;
    if (UpdateNeeded)
        updateVertexBuffer();
    const double accumulatedAlpha = parentAlpha * alpha;
    updateTintVectors(accumulatedAlpha);
    if (accumulatedAlpha == 0 || !Binding || !Binding->TextureUploaded)
        return;
    if (!TexturedDraw{*this, *Atlas, *Binding, accumulatedAlpha, Smoothing, Mask, BlendFactor::one}.prepare(*stage()))
        return;

    GpuContext& gpu = context();
    useQuadVertices(gpu, VertBuffer);
    gpu.setVertexMatrix(0, getTransform(parentMatrix));
    // Two triangles a quad, and only for the quads written: 3 quads in a buffer for 4 draw 6
    // triangles.
    gpu.drawTriangles(*IndexBuffer, 0, 2 * numQuads());
    gpu.setTextureAt(1, nullptr);
}

} // namespace quelmar
