// The four hazards: rough swallows the discard, water and the sand wedge unlock cards, and crabgrass spreads.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/GameCard.h"
#include "quelmar/QuelEmitter.h"

#include <map>

namespace game_lib {

class Special_Card {
public:
    static constexpr int ROUGH = GameCard::HAZARD_ROUGH;
    static constexpr int WATER = GameCard::HAZARD_WATER;
    static constexpr int SANDWEDGE = GameCard::HAZARD_SAND_WEDGE;
    static constexpr int CRABGRASS = GameCard::HAZARD_CRABGRASS;

    // Crabgrass counts plays, not draws.
    static constexpr bool CRABGRASS_USE_MATCH = true;
    static constexpr double CRABGRASS_RADIUS = 200;
    static constexpr int CRABGRASS_STARTING_TIMER = 5;
    static constexpr double CRABGRASS_INFECT_ROUGH_CHANCE = 0.7;
    static constexpr double CRABGRASS_INFECT_CLONE_CHANCE = 0.2;
    static constexpr int CRABGRASS_MAX_INFECT_CARDS = 5;

    // The lesson that introduces each hazard.
    static inline const std::map<int, int> Special_CardTypeToTutorial{
        {ROUGH, 18}, {WATER, 17}, {SANDWEDGE, 16}, {CRABGRASS, 19}};

    Special_Card() = delete;

    // False for rough, which stays on the tableau; else the caller takes the card off. Rough that is hit by another
    // card costs no discard.
    static bool playSpecial_Card(GameCard* card, GameCard* byCard = nullptr);
    // The card stays on the tableau as a plain one.
    static void removeSpecial_Card(GameCard* card);
    static void sendToDiscard(GameCard* card, GameBoard* board, int discardIndex, double x, double y,
                              bool onSecondPile = false);

    static void convertCardToCrabgrass(GameCard* card);
    static void decrementCrabgrassCounter(GameCard* card);
    static void triggerCrabgrass(GameCard* card);

    // Strips the rough's look, in a burst of grass.
    static Ref<QuelEmitter> removeRough(GameCard* card);
    static void startSandAnimation(GameCard* card);
    static Ref<QuelEmitter> startWaterAnimation(GameCard* card);
    static void startCrabgrassAnimation(GameCard* card);
};

} // namespace game_lib
