// One GPU texture, made from a texture source, and the named textures that are cut from it.
#pragma once

#include "quelmar/QuelTexture.h"
#include "runtime/gpu/GpuTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class GpuContext;
}

namespace quelmar {

class QuelElement;
class QuelStage;
class QuelTextureBinding;

// It reaches the GPU when first bound, and leaves it on `dispose` or when nobody holds it or any of its textures.
class QuelTextureAtlas : public Object {
public:
    static inline int MaxTextureWidth = 2048;
    static inline int MaxTextureHeight = 2048;
    static inline bool PowerOfTwoRequired = false;

    // Throws when the source needs a texture beyond the limits.
    explicit QuelTextureAtlas(const Ref<QuelTextureSource>& source);
    ~QuelTextureAtlas() override;

    static void disposeAll();
    // Disposes every bound atlas that no element under the stage uses.
    static void disposeUnusedTextures(const Ref<QuelStage>& stage);
    static void showBoundAtlases();

    const Ref<QuelTextureSource> TextureSource;
    // The whole source in design points.
    double Width = 0;
    double Height = 0;

    bool Compressed() const;
    bool SourceTransparent() const;
    double BitmapScaleFactor() const;
    bool Premultiplied() const { return premultiplied; }
    void setPremultiplied(bool flag) { premultiplied = flag; }
    BlendFactor SourceBlend() const { return premultiplied ? BlendFactor::one : BlendFactor::sourceAlpha; }
    // To be called after the source has changed its size.
    void updateSource();
    std::string toString() const;

    // In source pixels, with fractions cut off. A name that exists is redefined in place. Define every texture before
    // the first `bind`.
    Ref<QuelTexture> addTexture(const std::string& name, double x, double y, double width, double height,
                                double offsetX = 0, double offsetY = 0);
    // Defines a texture for each "SubTexture" element of the XML text.
    void addTextureData(std::string_view xml, double scale = 1);
    // Both give none for a name that is not defined; `getTexture` also reports it as missing content.
    Ref<QuelTexture> getTexture(std::string_view name);
    Ref<QuelTexture> findTexture(std::string_view name);
    bool hasTexture(std::string_view name) const { return SubTextureLookup.contains(name); }
    std::optional<std::string> lookupTextureName(const QuelTexture& texture) const;
    // In the order of definition.
    std::vector<Ref<QuelTexture>> SubTextures();
    int NumTextures() const { return static_cast<int>(entries.size()); }

    // Defines the nine-slice pieces of a texture around a centre given in source pixels from its top left corner.
    void sliceTexture(const std::string& name, const Rectangle& center);
    bool isSliced(const QuelTexture& texture) const;

    // The stage's binding, made and uploaded on first use; null when that fails.
    QuelTextureBinding* bind(const QuelStage& stage);
    // The same; the callback runs when the upload attempt has ended, at once if it already has.
    QuelTextureBinding* bind(const Ref<QuelStage>& stage, Completion<> onReady = {});
    bool isBound(const Ref<QuelStage>& stage) const;
    bool bindAttempted(const Ref<QuelStage>& stage) const;
    bool isUploaded(const Ref<QuelStage>& stage) const;
    bool isUsedByElement(const QuelElement& element) const;
    // Frees the GPU side. The textures stay defined, and the next `bind` uploads again.
    void dispose();

    // For an atlas over a bitmap: paints over the named texture, and shows what was painted.
    void setImage(std::string_view name, const Bitmap& bitmap);
    void refreshBinding();
    void getBitmapData(BitmapReceiver callback);

private:
    friend class QuelTexture;

    // Textures own the atlas, so it cannot own them. While one exists it holds the region, and hands it back after.
    struct Entry {
        std::string name;
        TextureRegion stored = {};
        QuelTexture* texture = nullptr;

        TextureRegion& region() { return texture ? *texture : stored; }
    };

    Ref<QuelTexture> textureAt(int index);
    void createBinding(const QuelStage& stage);
    void buildBuffers(QuelTextureBinding& binding, GpuContext& context);

    static inline std::vector<QuelTextureAtlas*> BoundAtlases;
    static inline int nextID = 1;

    int id = nextID++;
    bool premultiplied = true;
    std::vector<Entry> entries;
    std::map<std::string, int, std::less<>> SubTextureLookup;
    // By stage id.
    std::array<Ref<QuelTextureBinding>, 1> Bindings;
};

} // namespace quelmar
