/*
 * Wraps a picture or a container as the child of a list entry, and records the size and box from
 * which the list works out its rows.
 */
#include "game_lib/ui/ScrollDialogLineItem.h"

namespace game_lib {

ScrollDialogLineItem::ScrollDialogLineItem(const Ref<QuelImage>& image, std::optional<Rectangle> bounds) {
    if (!image || !image->texture())
        return;
    addChild(image);
    width = image->texture()->Width();
    height = image->texture()->Height();
    // Without bounds the box falls back on the texture's size.
    boundsRect = bounds;
}

Ref<ScrollDialogLineItem>
ScrollDialogLineItem::CreateScrollDialogLineItemFromContainer(const Ref<QuelElement>& container,
                                                              const Rectangle& bounds) {
    const auto item = make<ScrollDialogLineItem>();
    item->addChild(container);
    item->width = bounds.width;
    item->height = bounds.height;
    item->boundsRect = bounds;
    return item;
}

} // namespace game_lib
