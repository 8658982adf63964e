// Places the bonus cards of a freshly dealt tableau, and starts the effect of one that is played.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/BoardState.h"

namespace game_lib {

class DeckCard;

class BonusCard {
public:
    BonusCard() = delete;

    // `kinds` has an entry for each candidate card, and is absent on a level that deals none. Answers the cards that
    // were replaced.
    static std::vector<Ref<DeckCard>> addBonusCards(const CardList& tableau, int tableauIndex, SeededRand* rand,
                                                    std::optional<std::vector<int>> kinds, int levelId);
    // The card has left the tableau already, and becomes the effect's moving piece.
    static void playBonusCard(GameCard* card);

    // Counts a card that a bonus card has cleared. The 500th of a game earns the achievement.
    static void countCleared(int& counter, const std::string& achievement);
};

} // namespace game_lib
