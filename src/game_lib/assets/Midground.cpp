/*
 * Lays out a world's decorations as images in a layer that is centred like the background picture.
 * update drops the old images, takes over the new atlas and sets the layer's position, and then
 * place adds one image per decoration. The position must be set first, because place derives the
 * side shifts from it.
 */
#include "game_lib/assets/Midground.h"

#include "zqf/AppBase.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double WIDE_ASPECT = 1.775;
constexpr double NARROW_ASPECT = 1.333;
constexpr double NARROW_INSET = 50;
constexpr double DECORATION_DENSITY_RATIO = 1.75;

// The narrower the screen, the further the side decorations move out of the way.
int sideInset() {
    // At 1.775 or wider the result is 0, at 1.5 it is 0.275 / 0.442 * 50, about 31, and at 1.333
    // it is 50. Narrower screens go beyond that, as there is no upper limit.
    const double aspect = double(AppBase::VisibleWidth) / AppBase::ScreenHeight;
    return toInt(std::max((WIDE_ASPECT - aspect) / (WIDE_ASPECT - NARROW_ASPECT), 0.0) * NARROW_INSET);
}

} // namespace

void Midground::update(const Ref<GameBackground>& gameBackground) {
    removeChildren();
    if (!gameBackground)
        return;
    // The layer disposes of the old atlas, but not when the next background shares it. Without a
    // background the atlas is kept until a later update.
    if (_atlas && _atlas != gameBackground->foregroundAtlas())
        _atlas->dispose();
    _atlas = gameBackground->foregroundAtlas();
    if (!_atlas)
        return;

    const QuelTextureAtlas& picture = *gameBackground->backgroundTexture()->Atlas;
    // Negative when the picture is wider than the screen: 1000 visible and 1200 wide give -100.
    setX((AppBase::VisibleWidth - toInt(picture.Width)) / 2.0);
    // Widens the images only, never narrows them: factors 2 and 1 give 2 / 1.75, about 1.14, while
    // equal factors give 0.57, which is raised to 1 below.
    const double stretch = picture.BitmapScaleFactor() / _atlas->BitmapScaleFactor() / DECORATION_DENSITY_RATIO;
    for (const Decoration& decoration : gameBackground->foregroundElements())
        place(decoration, std::max(stretch, 1.0));
}

void Midground::place(const Decoration& decoration, double stretch) {
    const auto texture = _atlas->findTexture(decoration.name);
    if (!texture)
        return;
    // With x at -100 and an inset of 31, a left decoration shifts by 69 and a right one by -69.
    // Together with the layer's own -100, each follows its screen edge and then moves 31 outwards.
    const int side = decoration.align == "left" ? -1 : decoration.align == "right" ? 1 : 0;
    const auto image = addImage(texture, side * (x() + sideInset()) + decoration.offset.x, decoration.offset.y,
                                decoration.scale.x * stretch, decoration.scale.y, decoration.rotation);
    if (decoration.tint != 0)
        image->setTintMult(decoration.tint);
}

} // namespace game_lib
