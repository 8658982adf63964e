// The two pictures of an achievement, both drawn from one clip. The caller disposes the texture's atlas.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelTexture.h"

namespace game_lib {

class PlayerAchievement;

namespace trophy_module {

Rectangle rowBounds();
Ref<QuelTexture> drawRow(const PlayerAchievement& achievement);
Ref<QuelTexture> drawBanner(const PlayerAchievement& achievement);

} // namespace trophy_module

} // namespace game_lib
