// A framed place for a profile picture, as the player and friends have on the map.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelImage.h"

namespace game_lib {

class AvatarHolder : public QuelElementContainer {
public:
    // The frame is that of the holder's back, which shows while there is no picture.
    explicit AvatarHolder(double scale = 1, int backFrame = 1);

    // None empties the holder.
    void setPic(const Ref<QuelTexture>& texture);
    bool hasPic() const { return bool(_pic); }
    double getHeight() const { return _iconHolderBack->texture()->Height(); }

protected:
    Ref<QuelImage> _iconHolderBack;
    Ref<QuelImage> _iconHolderFront;

private:
    Ref<QuelImage> _pic;
    Point picPosition;
    double picScale;
};

} // namespace game_lib
