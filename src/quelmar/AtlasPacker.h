// Lays the named instances of a clip out in one atlas, and draws them there at each upload.
#pragma once

#include "quelmar/QuelUtils.h"

#include <unordered_set>

namespace quelmar {

// The free space of an atlas. Each placement cuts one free rectangle into two.
class FreeRectangles {
public:
    FreeRectangles(int width, int height, int padding);

    // The top left corner of the place, or none when nothing holds that size.
    std::optional<Point> take(double width, double height);

private:
    std::vector<Rectangle> emptyRects;
    int padding;
};

// The atlas's source keeps the packer alive, and through it the clip.
class AtlasPacker : public Object {
public:
    AtlasPacker(const Ref<DisplayObjectContainer>& sprite, QuelUtils::Names instanceNames, double maxWidth,
                int padding);

    // After three attempts it gives the atlas with whatever did fit.
    Ref<QuelTextureAtlas> pack(double textureWidth, double textureHeight, double pixelDensity);

private:
    struct Placement {
        Ref<DisplayObject> object;
        Matrix matrix;
    };

    bool isNamed(const DisplayObject& object) const;
    void addDisplayObjectToList(const Ref<DisplayObject>& object);
    bool placeAll(QuelTextureAtlas& atlas, double density);
    bool addTextureToAtlas(QuelTextureAtlas& atlas, FreeRectangles& space, DisplayObject& object, double density);
    Matrix scaleInSprite(const DisplayObject& object, double density) const;
    void scaleFiltersRecurse(const Ref<DisplayObject>& object, double factor);
    void shrinkToUsedSize(QuelTextureAtlas& atlas);
    void hideChildren(const DisplayObject& object, std::vector<DisplayObject*>& hidden) const;
    Ref<Bitmap> buildAtlasBitmap() const;

    Ref<DisplayObjectContainer> sprite;
    QuelUtils::Names instanceNames;
    double maxWidth;
    int padding;
    std::vector<Ref<DisplayObject>> displayElements;
    std::vector<Placement> placements;
    std::unordered_set<Ref<DisplayObject>> scaledFilters;
    int width = 0;
    int height = 0;
    int usedWidth = 0;
    int usedHeight = 0;
};

} // namespace quelmar
