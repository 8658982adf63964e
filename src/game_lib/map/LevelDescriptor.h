// One level: its ids, its pin on the map and its rules. It reads the level's settings row each time it is asked, so
// changes from the server or a tournament take effect at once.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/map/GameMode.h"

#include <array>

namespace game_lib {

class GameBackground;
class GameBoard;
class LevelChallenge;
class LevelSettings;
class WorldDescriptor;

class LevelDescriptor : public Object {
public:
    static constexpr int NUM_STARS_PER_LEVEL = 3;
    using StarScores = std::array<int, NUM_STARS_PER_LEVEL>;
    // The bound of dynamic difficulty; the registry's own bound is lower.
    static constexpr int MAX_PROGRESSION_LEVEL_ID = 999999;
    // The item ids that a row's powerup weights select, in weight order.
    static constexpr std::array<int, 7> PowerupLookup{1006, 1010, 1004, 1009, 1008, 1005, 1003};

    // Registers the level, in place of any other with its id.
    LevelDescriptor(int worldID, int levelID, int number, int x, int y, const GameMode* mode = nullptr);
    // Also gives the level a row of defaults when it has none with an objective.
    static Ref<LevelDescriptor> buildFromJSON(int worldID, const Value& levelRecord);

    Ref<WorldDescriptor> world() const;
    bool isTournament() const;
    Ref<GameBackground> background() const;
    int displayNumber() const;
    std::string toString() const;

    // The layout ids, one for each tableau.
    std::vector<int> layout() const;
    int par() const;
    Value TournamentPrize() const;
    // The stars that open the level. No settings row gives it any.
    int unlockStars() const { return starGate; }
    void setUnlockStars(int stars) { starGate = stars; }
    bool hasStars() const;
    // The scores for one, two and three stars. They are worked out once.
    const StarScores& starCriteria() const;

    std::string getChallengeType() const;
    std::vector<int> getChallengeParams(bool applyPerk = false) const;
    std::string getChallengeDescription(bool applyPerk = false) const;
    Ref<LevelChallenge> buildChallenge() const;
    // Switches off what the level or the player's progress does not allow, and answers the objective.
    Ref<LevelChallenge> customizeBoard(GameBoard* board) const;
    bool getEndAfterChallenge() const { return gameMode->endAfterObjective; }
    int getChallengeTime() const { return 60; }
    bool isTimed() const { return gameMode->isTimed; }
    bool hideScore() const { return false; }
    bool offerMega() const { return gameMode != &GameMode::TUTORIAL; }

    int drawPileCount() const;
    int getNumCardsToAddToDrawPile(int tableauIndex) const;
    // None, for a level that deals no bonus cards, takes fewer seeded draws than an empty list.
    std::optional<std::vector<int>> getBonusCards(bool force = false) const;
    // Both roll the item ids to hide in the draw pile.
    std::vector<int> getDrawPilePowerups(bool perTableau = false) const;
    std::vector<int> getPlusFivePowerups() const;

    bool isTutorial() const { return id <= 2; }
    bool isPowerupTutorial() const;
    bool shouldDisableTableauScripting() const;

    const int id;
    const int worldID;
    const int number; // within the world, from 1
    const int x;
    const int y;
    const GameMode* const gameMode;

private:
    const LevelSettings& row() const;
    int fullDrawPileCount() const;
    StarScores computeStarCriteria() const;
    std::vector<int> rollPowerups(const std::vector<double>& chances) const;

    mutable std::optional<StarScores> starThresholds;
    int starGate = 0;
};

} // namespace game_lib
