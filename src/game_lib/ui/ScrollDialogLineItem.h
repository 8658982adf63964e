// One entry of a scrolling list: a picture or a container, and the box that it takes up.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class ScrollDialogLineItem : public QuelElementContainer {
public:
    // An image without a texture makes an empty item.
    explicit ScrollDialogLineItem(const Ref<QuelImage>& image = {}, std::optional<Rectangle> bounds = {});
    static Ref<ScrollDialogLineItem> CreateScrollDialogLineItemFromContainer(const Ref<QuelElement>& container,
                                                                             const Rectangle& bounds);

    double Width() const { return width; }
    double Height() const { return height; }
    const std::optional<Rectangle>& Bounds() const { return boundsRect; }
    double BoundsWidth() const { return boundsRect ? boundsRect->width : width; }
    double BoundsHeight() const { return boundsRect ? boundsRect->height : height; }
    void cleanup() { removeChildren(); }

private:
    double width = 0;
    double height = 0;
    std::optional<Rectangle> boundsRect;
};

} // namespace game_lib
