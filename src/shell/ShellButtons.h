// Small clips that act by themselves wherever the art places them.
#pragma once

namespace shell {

// Gives photo_btn, shareboard, leaderboard, restore_game, bought_ok and lan_all their behaviour.
void bindShellButtons();

} // namespace shell
