// The points for what is left over when a level is done.
#pragma once

namespace game_lib::EndBonus {

int forTime(int seconds);
int forCards(int cardsLeft, double multiplier);
// Under 52-card rules each card is worth more than the one before.
int forRisingCards(int cardsLeft, double multiplier);
// The worth of the nth card, from 1.
double risingStep(int n);

} // namespace game_lib::EndBonus
