// Places the bonus cards of a tableau, and plays them.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/SeededRand.h"

namespace game_lib {

class DeckCard;
class GameCard;

class BonusCard {
public:
    static void init() {} // PENDING
    using Cards = std::vector<Ref<GameCard>>;
    using Kinds = std::optional<std::vector<int>>;
    static std::vector<Ref<DeckCard>> addBonusCards(const Cards&, bool, int, SeededRand*, const Kinds&, int) {
        return {}; // PENDING
    }
    static void playBonusCard(GameCard*) {} // PENDING
};

} // namespace game_lib
