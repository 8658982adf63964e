// Coins that fly to the top bar, and are credited and saved when the last one lands.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelImage;
class QuelTexture;
} // namespace quelmar

namespace game_lib {

// It starts at once and needs no owner. Should the frame clock be cleared or the application leave the foreground
// first, the whole amount is credited then.
class CoinAward : public Object {
public:
    // The start is in stage pixels. The amount must be above 0.
    CoinAward(int amount, Point start, int wantedFlights, Completion<> onCredited = {});

    // What each flight carries.
    static std::vector<int> split(int amount, int wantedFlights);

private:
    void launch();
    void land(QuelImage* coin, int value);
    void credit();

    int amount;
    std::vector<int> flights;
    size_t launched = 0;
    size_t landed = 0;
    bool credited = false;
    Point from, bend, to;
    Ref<QuelTexture> art;
    std::vector<Ref<QuelImage>> coins;
    Completion<> onCredited;
};

} // namespace game_lib
