// Eases a level for a player who keeps playing it without earning more stars.
#pragma once

namespace game_lib {

class DynamicDifficulty {
public:
    DynamicDifficulty() = delete;

    // The games since the player's best stars last improved.
    static int getLevelFailureCount(int levelId);
    static bool shouldDynamicallyTuneLevel(int levelId);
    // Both in percent.
    static double getDynamicDifficultyPowerupChanceIncrease(int levelId);
    static double getDynamicDifficultyPowerupChance(int levelId);
    static int computeDynamicDifficultyCritterCardCount(int levelId);
    // Records a game; one that was not won has 0 stars.
    static void updateDynamicDifficultyLevelData(int levelId, int stars);
};

} // namespace game_lib
