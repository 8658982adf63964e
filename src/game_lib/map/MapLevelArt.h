// The pictures, motions and slots that all level pins share. They last as long as any pin holds them.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/animations/TambloAnimation.h"
#include "quelmar/QuelTexture.h"

#include <array>
#include <memory>

namespace game_lib {

struct MapLevelArt {
    static constexpr int NUM_STARS = 3;

    struct FlyingStar {
        Ref<QuelTexture> texture;
        Ref<TambloAnimationDef> motion;
        Point position;
        double rotation = 0;
    };

    static std::shared_ptr<const MapLevelArt> shared();

    // Relative to a pin; known from the first pin on.
    static inline std::optional<Point> playerAvatarPosition;
    static inline std::optional<Point> friendsAvatarPosition;

    MapLevelArt();

    Ref<QuelTexture> lockedBase;
    // By the number of stars. The plate without any is also the base of an open pin.
    std::array<Ref<QuelTexture>, NUM_STARS + 1> plates;
    Ref<QuelTexture> miniFlag;
    Ref<QuelTexture> findablesIcon;
    Point findablesIconPosition;
    double friendsAvatarScale = 1;
    std::array<FlyingStar, NUM_STARS> stars;

private:
    void readSlots();
    void readStars();
};

} // namespace game_lib
