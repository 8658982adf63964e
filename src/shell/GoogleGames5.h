// The client of the platform's game service. What is reported while the player is signed out is dropped.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class GameServicesKit;
}

namespace shell {

class GoogleGames5 : public Sprite {
public:
    // The kit must have a provider.
    GoogleGames5();

    void signIn(bool silently = false);
    void submitScore(int score = 0);
    void submitScore_minimerge(int score = 0);
    void unlockAchievement(const std::string& id);
    // Signed out, these two only start the sign-in.
    void displayLeaderboard();
    void displayAchievementsUI();

private:
    void onNotice(const std::string& type, const std::string& message);

    Ref<GameServicesKit> kit;
};

} // namespace shell
