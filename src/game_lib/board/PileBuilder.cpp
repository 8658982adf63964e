/*
 * Refills a draw pile from leftover cards and scatters powerups through it. The decks are changed
 * in place, and refresh also resizes or draws from `fresh`, so a caller can't count on that deck's
 * contents afterwards.
 */
#include "game_lib/board/PileBuilder.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/SettingList.h"
#include "zqf/Util.h"

namespace game_lib {

void PileBuilder::replaceWith(DrawDeck& pile, const DrawDeck& fresh, bool carryOver) {
    if (!carryOver)
        pile.setLength(0);
    pile.appendDeck(&fresh, false);
}

void PileBuilder::refresh(DrawDeck& pile, DrawDeck& fresh, int cardsToAdd) {
    if (cardsToAdd > 0) {
        fresh.resize(cardsToAdd);
        pile.appendDeck(&fresh);
        return;
    }
    fresh.ensureNoAdjacentValues();
    // Faces change from the last position backwards until either deck runs out: with 10 cards and
    // 4 fresh ones, positions 9 to 6 change and the rest stay.
    for (int position = pile.length() - 1; position >= 0 && fresh.length() > 0; --position)
        pile.replaceCard(fresh.drawRecord(), position);
}

void PileBuilder::hidePowerups(DrawDeck& pile, const std::vector<int>& itemIds) {
    std::vector<SettingList> ranges{GameSettings::PowerupInsertRange1, GameSettings::PowerupInsertRange2,
                                    GameSettings::PowerupInsertRange3};
    // The first three items each get a range of their own in random order; later ones share one
    // wide range.
    Util::arrayShuffle(ranges);
    for (size_t i = 0; i < itemIds.size(); ++i) {
        if (i < ranges.size())
            pile.insertPowerup(itemIds[i], ranges[i].integer(0), ranges[i].integer(1));
        else
            pile.insertPowerup(itemIds[i], 2, pile.length() - 1);
    }
}

} // namespace game_lib
