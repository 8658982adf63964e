/*
 * Keeps the named regions of one source and puts them on the GPU stage by stage. addTexture,
 * addTextureData and sliceTexture fill the entries, and SubTextureLookup gives the place of each
 * name. The first bind for a stage makes a binding, has the source upload into it and builds one
 * vertex buffer from the regions in list order, so a region added later has no quad there until
 * the atlas is disposed and bound again. BoundAtlases is a static list of plain pointers that
 * createBinding extends and dispose shortens; the static methods work through it.
 */
#include "quelmar/QuelTextureAtlas.h"

#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/core/Xml.h"
#include "runtime/display/Bitmap.h"
#include "runtime/gpu/GpuContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

constexpr int QUAD_INDICES = 6;

// One row or column of a nine-slice cut, in source pixels from the texture's corner.
struct Band {
    std::string_view letter;
    double start;
    double size;
};

// Each value is rounded down by itself: at a scale of 0.5, an x of 3 and a width of 3 both become
// 1, and a frameX of -5 becomes -3.
double scaledAttribute(const XmlElement& element, std::string_view name, double scale) {
    return toInt(std::floor(parseInt(element.attribute(name).value_or(""), 10) * scale));
}

void appendRegion(std::vector<float>& vertices, TextureRegion& region, int textureWidth) {
    // Counted in indices, so the vertices must be whole quads: with two quads already there, the
    // offset is 12.
    region.TriangleOffset = static_cast<int>(vertices.size()) / QUAD_FLOATS * QUAD_INDICES;
    region.TriangleCount = region.Reflect ? 4 : 2;
    // Mirrored halves meet one texel inside the edge, so that no seam shows.
    const double rightU = region.Reflect ? (region.PixelX + region.PixelWidth - 1) / textureWidth : region.MaxU;
    Rectangle area{region.OffsetX, region.OffsetY, region.TextureWidth, region.TextureHeight};
    appendQuad(vertices, area, {region.MinU, region.MinV}, {rightU, region.MaxV});
    if (!region.Reflect)
        return;
    // The second quad lies to the right of the first and runs its u range backwards, which mirrors
    // the picture.
    area.x += area.width;
    appendQuad(vertices, area, {rightU, region.MinV}, {region.MinU, region.MaxV});
}

} // namespace

QuelTextureAtlas::QuelTextureAtlas(const Ref<QuelTextureSource>& source)
    : TextureSource(source), premultiplied(!source->compressed()) {
    updateSource();
}

QuelTextureAtlas::~QuelTextureAtlas() {
    // BoundAtlases does not own its atlases, so the pointer must leave it before the object goes.
    dispose();
}

void QuelTextureAtlas::disposeAll() {
    // Each dispose takes its atlas off the list, which brings the next one to the front and in the
    // end stops the loop.
    while (!BoundAtlases.empty())
        BoundAtlases.front()->dispose();
}

void QuelTextureAtlas::disposeUnusedTextures(const Ref<QuelStage>& stage) {
    // Counts down because dispose erases the current atlas; those still to be visited keep their
    // places.
    for (size_t index = BoundAtlases.size(); index-- > 0;)
        if (!BoundAtlases[index]->isUsedByElement(*stage))
            BoundAtlases[index]->dispose();
}

void QuelTextureAtlas::showBoundAtlases() {
    trace("BOUND ATLASES:");
    for (const QuelTextureAtlas* atlas : BoundAtlases)
        trace("  " + atlas->toString());
}

bool QuelTextureAtlas::Compressed() const {
    return TextureSource->compressed();
}

bool QuelTextureAtlas::SourceTransparent() const {
    return TextureSource->transparent();
}

double QuelTextureAtlas::BitmapScaleFactor() const {
    return TextureSource->bitmapScaleFactor();
}

void QuelTextureAtlas::updateSource() {
    const QuelTextureSource& source = *TextureSource;
    Width = source.width() / source.pixelDensity();
    Height = source.height() / source.pixelDensity();
    if (source.textureWidth() > MaxTextureWidth || source.textureHeight() > MaxTextureHeight)
        throw Error(fmt::format("texture too large: {} {} x {}", source.toString(), source.textureWidth(),
                                source.textureHeight()));
    for (Entry& entry : entries)
        entry.region().updateCoordinates(source);
}

std::string QuelTextureAtlas::toString() const {
    return fmt::format("QuelTextureAtlas {} {}", id, TextureSource->toString());
}

Ref<QuelTexture> QuelTextureAtlas::textureAt(int index) {
    Entry& entry = entries[index];
    if (entry.texture)
        return entry.texture;
    const Ref<QuelTexture> texture = make<QuelTexture>(this, entry.stored);
    // Without the index the destructor would not clear the plain pointer in the entry. Because it
    // does, a name yields the same object while someone holds it, and later a new one with the
    // same region.
    texture->index = index;
    entry.texture = texture;
    return texture;
}

Ref<QuelTexture> QuelTextureAtlas::addTexture(const std::string& name, double x, double y, double width, double height,
                                              double offsetX, double offsetY) {
    // A new name gets the place that the push_back below fills; a known one keeps its place, so
    // live textures and their indexes stay valid.
    const auto [place, isNew] = SubTextureLookup.try_emplace(name, NumTextures());
    if (isNew)
        entries.push_back({name});
    const Ref<QuelTexture> texture = textureAt(place->second);
    texture->setTextureDimensions(toInt(x), toInt(y), toInt(width), toInt(height), toInt(offsetX), toInt(offsetY));
    return texture;
}

void QuelTextureAtlas::addTextureData(std::string_view xml, double scale) {
    const XmlElement root = parseXml(xml);
    Point extent;
    for (const XmlElement& element : root.children) {
        if (element.name != "SubTexture")
            continue;
        const auto read = [&](std::string_view name) { return scaledAttribute(element, name, scale); };
        const Rectangle area{read("x"), read("y"), read("width"), read("height")};
        addTexture(element.attribute("name").value_or(""), area.x, area.y, area.width, area.height, -read("frameX"),
                   -read("frameY"));
        extent = {std::max(extent.x, area.right()), std::max(extent.y, area.bottom())};
    }
    // A source without a size takes that of the box around the regions. Their coordinates were
    // worked out against the old size, so updateSource must run after the resize.
    if (TextureSource->width() == 0) {
        TextureSource->resize(extent.x, extent.y);
        updateSource();
    }
}

Ref<QuelTexture> QuelTextureAtlas::getTexture(std::string_view name) {
    Ref<QuelTexture> texture = findTexture(name);
    if (!texture)
        reportMissing("region", name);
    return texture;
}

Ref<QuelTexture> QuelTextureAtlas::findTexture(std::string_view name) {
    const auto found = SubTextureLookup.find(name);
    return found == SubTextureLookup.end() ? nullptr : textureAt(found->second);
}

std::optional<std::string> QuelTextureAtlas::lookupTextureName(const QuelTexture& texture) const {
    if (texture.Atlas != this || texture.index < 0)
        return std::nullopt;
    return entries[texture.index].name;
}

std::vector<Ref<QuelTexture>> QuelTextureAtlas::SubTextures() {
    std::vector<Ref<QuelTexture>> textures;
    for (int index = 0; index < NumTextures(); ++index)
        textures.push_back(textureAt(index));
    return textures;
}

// Pieces are named by row and column: a texture called box gives boxTL, boxTC and boxTR, then
// boxL, boxC and boxR, then boxBL, boxBC and boxBR.
void QuelTextureAtlas::sliceTexture(const std::string& name, const Rectangle& center) {
    const Ref<QuelTexture> whole = findTexture(name);
    if (!whole)
        throw Error(fmt::format("{} has no texture {} to slice", toString(), name));
    // The source of a mirrored texture has just the left half. With a SourceWidth of 30 and a
    // centre at x 10 that is 40 wide, left is 0 to 10, middle is 10 to 30 and reflected, and right
    // uses 0 to 10 again.
    const bool mirrored = whole->Reflect;
    const Band left{"L", 0, center.x};
    const Band middle{"C", center.x, mirrored ? center.width / 2 : center.width};
    const Band right =
        mirrored ? Band{"R", 0, center.x} : Band{"R", center.right(), whole->SourceWidth - center.right()};

    const auto cut = [&](const Band& row, const Band& column) {
        return addTexture(fmt::format("{}{}{}", name, row.letter, column.letter), whole->SourceX + column.start,
                          whole->SourceY + row.start, column.size, row.size);
    };
    for (const Band& row : {Band{"T", 0, center.y}, Band{"", center.y, center.height},
                            Band{"B", center.bottom(), whole->SourceHeight - center.bottom()}}) {
        // A top or bottom row without height is left out, since setTextureDimensions takes a
        // height of 0 for the full texture.
        if (!row.letter.empty() && row.size <= 0)
            continue;
        cut(row, left);
        cut(row, middle)->Reflect = mirrored;
        const Ref<QuelTexture> rightPiece = cut(row, right);
        // A reversed u range turns the left column's pixels around. It lasts until
        // updateCoordinates next sets the range.
        if (mirrored)
            std::swap(rightPiece->MinU, rightPiece->MaxU);
    }
}

// Asks just for the middle row, which sliceTexture makes even when there is no top or bottom row.
bool QuelTextureAtlas::isSliced(const QuelTexture& texture) const {
    const std::string name = lookupTextureName(texture).value_or("");
    return !name.empty() && hasTexture(name + "L") && hasTexture(name + "C") && hasTexture(name + "R");
}

QuelTextureBinding* QuelTextureAtlas::bind(const QuelStage& stage) {
    if (!Bindings.at(stage.StageID))
        createBinding(stage);
    return Bindings[stage.StageID];
}

QuelTextureBinding* QuelTextureAtlas::bind(const Ref<QuelStage>& stage, Completion<> onReady) {
    QuelTextureBinding* binding = bind(*stage);
    // The atlas is the target, so that it lives until the callback has run.
    if (binding && onReady)
        binding->whenReady(closure(this, [onReady] { onReady(); }));
    // Read afresh, because a callback that ran at once may have disposed the atlas and emptied the
    // slot.
    return Bindings[stage->StageID];
}

void QuelTextureAtlas::createBinding(const QuelStage& stage) {
    // The local reference keeps the binding alive when a failure makes dispose empty the slot;
    // bind then returns null.
    const Ref<QuelTextureBinding> binding = Bindings[stage.StageID] = make<QuelTextureBinding>();
    try {
        TextureSource->upload(*binding, *stage.Context);
        buildBuffers(*binding, *stage.Context);
        BoundAtlases.push_back(this);
    } catch (const std::exception& error) {
        dispose();
        trace("error binding texture: " + describe(error));
    }
}

void QuelTextureAtlas::buildBuffers(QuelTextureBinding& binding, GpuContext& context) {
    std::vector<float> vertices;
    // A mirrored region takes two quads: if the second of four regions is mirrored, their offsets
    // are 0, 6, 18 and 24.
    for (Entry& entry : entries)
        appendRegion(vertices, entry.region(), TextureSource->textureWidth());
    binding.Vertexes = createQuadVertices(context, vertices);
    binding.Indexes = createQuadIndices(context, static_cast<int>(vertices.size()) / QUAD_FLOATS);
    binding.QuadVertices = std::move(vertices);
}

bool QuelTextureAtlas::isBound(const Ref<QuelStage>& stage) const {
    return Bindings.at(stage->StageID) != nullptr;
}

bool QuelTextureAtlas::bindAttempted(const Ref<QuelStage>& stage) const {
    return isBound(stage) && Bindings[stage->StageID]->Attempted;
}

bool QuelTextureAtlas::isUploaded(const Ref<QuelStage>& stage) const {
    return isBound(stage) && Bindings[stage->StageID]->TextureUploaded;
}

bool QuelTextureAtlas::isUsedByElement(const QuelElement& element) const {
    return element.usesAtlas(*this);
}

void QuelTextureAtlas::dispose() {
    for (Ref<QuelTextureBinding>& binding : Bindings)
        release(binding);
    std::erase(BoundAtlases, this);
}

// Does nothing for an unknown name or a source that is not a bitmap. It paints into the source's
// own bitmap; the GPU gets the change when refreshBinding uploads it.
void QuelTextureAtlas::setImage(std::string_view name, const Bitmap& bitmap) {
    const Ref<QuelTexture> texture = findTexture(name);
    const auto source = TextureSource.as<BitmapTextureSource>();
    if (texture && source)
        source->Bitmap->copyPixels(bitmap, bitmap.rect(), {texture->PixelX, texture->PixelY}, true);
}

void QuelTextureAtlas::refreshBinding() {
    const auto source = TextureSource.as<BitmapTextureSource>();
    for (const Ref<QuelTextureBinding>& binding : Bindings)
        if (source && binding)
            source->refresh(*binding);
}

void QuelTextureAtlas::getBitmapData(BitmapReceiver callback) {
    TextureSource->getBitmapData(std::move(callback));
}

} // namespace quelmar
