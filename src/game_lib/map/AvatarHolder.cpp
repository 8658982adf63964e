/*
 * Builds a framed picture holder from two flattened images, a back and a front, and slips the
 * profile picture between them.
 */
#include "game_lib/map/AvatarHolder.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/display/Clip.h"

namespace game_lib {

AvatarHolder::AvatarHolder(double scale, int backFrame) : picScale(scale) {
    const auto back = clips::createStopped("link_mail_iconTile", backFrame);
    Clip& slot = *back->get("inst_avatar");
    // The hidden placeholder gives the picture's place, scaled by hand because the picture is not
    // a child of the scaled clip.
    picPosition = Point{slot.x(), slot.y()} * scale;
    slot.setVisible(false);
    back->get("inst_frame")->setVisible(false);
    back->setScale(scale);
    _iconHolderBack = addImage(clips::rasterise(back));

    const auto front = clips::createStopped("link_mail_avatarFrame");
    front->setScale(scale);
    _iconHolderFront = addImage(clips::rasterise(front));
}

void AvatarHolder::setPic(const Ref<QuelTexture>& texture) {
    removeChild(std::exchange(_pic, nullptr));
    if (!texture)
        return;
    _pic = addImage(texture, picPosition.x, picPosition.y, picScale, picScale);
    // A new child lands on top. Taking the front's index moves it just below the frame.
    setChildIndex(_pic, getChildIndex(_iconHolderFront));
}

} // namespace game_lib
