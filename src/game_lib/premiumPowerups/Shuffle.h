// Throws the tableau off the top of the screen, and lands it with the same faces in other places.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

struct ShuffleData {
    Ref<GameCard> Card;
    int Suit;
    int Value;
    double DestinationY;
    double Rotation;
};

class Shuffle : public PremiumPowerupBase {
public:
    static constexpr double MAX_DELAY = 0.5;

    // Every card gives its face once and gets one. Hazard cards choose first, so that they can avoid the bonus faces.
    static std::vector<ShuffleData> buildShuffleData(const CardList& tableau);

    Shuffle();

    bool available() const override { return true; }

private:
    void arm() override;
    void usePowerup(GameCard* card) override;
    void cleanup() override;
    void shuffle();
    void onFlippedUp();
    void fall(const ShuffleData& record);
    void onFlippedDown();

    std::vector<ShuffleData> ShuffleDataArray;
    size_t CardsFlipped = 0;
};

} // namespace game_lib
