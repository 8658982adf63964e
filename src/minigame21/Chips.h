// The chips on the twenty-one table: stacks that show the balance, and those that have been staked.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace minigame21 {

class Chips : public Sprite {
public:
    static constexpr int COINS_PER_CHIP = 100;

    // Puts a chip at home for every 100 coins, as far as the table has room.
    void layOut(int coins);
    void stakeOne();
    int stakedCount() const { return static_cast<int>(staked.size()); }
    // The staked chips fly to the dealer or to the player, and `onArrival` runs as each gets there.
    void clearStake(bool lost, const Callback<>& onArrival);

private:
    std::vector<Ref<Clip>> moneyArr;
    std::vector<Ref<Clip>> staked;
};

} // namespace minigame21
