/*
 * Builds a scrolling list out of a clip's art: a picture behind, the scroll container, and a
 * picture in front. The clip serves only during construction, after which the rasterised images
 * stand in for it. Their atlases are kept here until cleanup disposes of them.
 */
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"

namespace game_lib {

NewDialogScrollComponent::NewDialogScrollComponent(std::string_view clipName, const Frame& frame,
                                                   ScrollContainer::Direction direction, int partitions) {
    const Ref<Clip> clip = clipName.empty() ? make<Clip>() : clips::createStopped(clipName, frame);
    const auto addPicture = [&](const std::string& instanceName, bool takesPresses) {
        DisplayObject* art = clips::findForFrame(*clip, instanceName, frame);
        if (!art)
            return;
        const Point at{art->x(), art->y()};
        // The place is noted before the art moves to 0, 0 for drawing, and the image gets it back
        // afterwards.
        art->setPosition(0, 0);
        const auto image = addChild(make<QuelImage>(clips::rasterise(art)));
        image->setPosition(at);
        image->interactive = takesPresses;
        atlases.push_back(image->texture()->Atlas);
    };
    const DisplayObject* placed = clips::findForFrame(*clip, "inst_scissorRect", frame);
    // Without inst_scissorRect the whole clip is the window.
    const DisplayObject& window = placed ? *placed : *clip;
    _scrollContainer =
        make<ScrollContainer>(Rectangle{0, 0, window.width(), window.height()}, direction, this, partitions);

    addPicture("inst_socket", true);
    addChild(_scrollContainer)->setPosition(window.x(), window.y());
    addPicture("inst_scrollMask", false);
}

void NewDialogScrollComponent::setX(double x) {
    QuelElementContainer::setX(x);
    updateScissorRect();
}

void NewDialogScrollComponent::setY(double y) {
    QuelElementContainer::setY(y);
    updateScissorRect();
}

void NewDialogScrollComponent::cleanup() {
    _scrollContainer->cleanup();
    removeChildren();
    // Emptying the list first keeps a second cleanup from disposing of an atlas twice.
    for (const Ref<QuelTextureAtlas>& atlas : std::exchange(atlases, {}))
        atlas->dispose();
}

} // namespace game_lib
