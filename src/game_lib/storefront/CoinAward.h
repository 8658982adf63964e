// Coins that fly to the top bar, and are credited and saved when the last one lands.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelImage;
class QuelTexture;
} // namespace quelmar

namespace game_lib {

// It starts at once and needs no owner. Should the frame clock be cleared or the application leave the foreground
// first, the whole amount is credited then. It is credited once, and `onCredited` runs after the save.
class CoinAward : public Object {
public:
    // The start is in stage pixels. The amount must be above 0. A `receipt` names the purchase that the award pays
    // for: it is saved in the same write as the coins, so that after a kill both are there or neither is.
    CoinAward(int amount, Point start, int wantedFlights, Completion<> onCredited = {}, std::string receipt = {});

    // Whether the coins of that purchase were saved.
    static bool isPaid(const std::string& receipt);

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
    std::string receipt;
};

} // namespace game_lib
