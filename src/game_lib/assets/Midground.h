// The layer of a world's decorations, over its background picture.
#pragma once

#include "game_lib/assets/GameBackground.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class Midground : public QuelElementContainer {
public:
    // Replaces the children by the decorations of that background, which may be none.
    void update(const Ref<GameBackground>& gameBackground);

private:
    void place(const Decoration& decoration, double stretch);

    Ref<QuelTextureAtlas> _atlas;
};

} // namespace game_lib
