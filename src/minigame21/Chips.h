// The chips on the twenty-one table: stacks of five that show the balance, a chip for every 100 coins, and those
// that have been staked. Chips that have flown away are made again only when the balance grows.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace minigame21 {

class Chips : public Sprite {
public:
    static constexpr int COINS_PER_CHIP = 100;

    // Makes the first stacks for the balance.
    void reMoneyMc(int balance);
    // Adds chips until there is one for every 100 coins, and puts every chip back at home.
    void money_arr(int balance);
    // Flies the next chip at home to the betting spot.
    void stakeOne(int balance);
    // The staked chips fly to the dealer or to the player; gives how many flew.
    int reMoveMoney(bool lost);
    // Once a frame: chips that have flown off the top are gone, and chips that have come back go home.
    void is_moneyMove(int balance);
    // Takes back a stake that was never dealt, and shows the balance as it now is.
    void readAfresh(int balance);

    int moneyMoveNum = 0;
    const std::vector<Ref<Clip>>& chips() const { return moneyArr; }

private:
    void topUp(int balance);
    Point homeOf(size_t chip) const;

    std::vector<Ref<Clip>> moneyArr;
    int moneyNum = 0;
};

} // namespace minigame21
