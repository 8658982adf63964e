// The statistics of one level in play. Some counts unlock achievements of the platform's game service.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

// A separate base of members with defaults lets MiniLog::reset zero them in one assignment. A
// counter added here is reset without further code.
struct LevelCounts {
    int EntryCountFire = 0;
    int EntryCountFever = 0;
    int EntryCountFlawless = 0;
    // Each period adds its whole seconds.
    int FireModeTime = 0;
    int FeverModeTime = 0;
    int FlawlessModeTime = 0;
    int NumMistakes = 0;

    // Cards cleared while the board's fire mode and flawless play are both on. The next two
    // tallies leave these out.
    int NumCardsPlayedInFeverMode = 0;
    int NumCardsPlayedInFireMode = 0;
    int NumCardsPlayedInFlawless = 0;
    int NumCardsCleared = 0;
    // The four suit tallies leave out water, sand and crabgrass cards, so their sum can be lower
    // than NumCardsCleared.
    int NumClubsCleared = 0;
    int NumSpadesCleared = 0;
    int NumHeartsCleared = 0;
    int NumDiamondsCleared = 0;
    int NumWaterSpecial_CardsCleared = 0;
    int NumSandSpecial_CardsCleared = 0;
    int NumCrabgrassSpecial_CardsCleared = 0;
    int NumRoughSpecial_CardsCleared = 0;
    int NumCardsClearedByExplosiveShot = 0;
    int NumCardsClearedByLucky = 0;
    int NumCardsClearedBySkyball = 0;
    int NumCardsClearedByWorm = 0;
    int NumCardsDrawn = 0;
    // Starts again at each clearTableau, while NumCardsDrawn runs on until reset.
    int NumCardsDrawnInTableau = 0;

    int HighestCombo = 0;
    int NumComboCards = 0;
    int NumCombos = 0;
    int NumSuperCombos = 0;
    int TotalSuperComboPoints = 0;
    int NumSuperComboMeterFills = 0;
    int NumSuperComboPlusCardsEarned = 0;
};

class MiniLog : public Object, public LevelCounts {
public:
    static constexpr const char* LEVEL_STATUS_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_STATUS_EXITED = "level_exited";
    static constexpr const char* LEVEL_STATUS_ABANDONED = "level_abandoned";

    void reset();
    void playBonusCard(GameCard* card);
    void clearTableau();
    void startFever();
    void endFever();
    void startFire();
    void endFire();
    void startFlawless();
    void endFlawless();
    void mistake();
    void removeCard(GameCard* card);
    void removeRough(int count);
    void draw(int count);
    void setCombo(int combo);
    // The move log.
    std::string toString() const { return join(moves, ","); }

    // Since reset puts this back to complete, any other outcome has to be set after the reset.
    std::string EndLevelStatus = LEVEL_STATUS_COMPLETE;

private:
    void countByMode();
    void countByKind(const GameCard& card);

    // One short code for each entry, in order of play. A bonus card of value 7 and then a cleared
    // tableau read "B7,N".
    std::vector<std::string> moves;
    // The start times are in clock milliseconds, while the totals in LevelCounts are in seconds.
    double feverStart = 0;
    double fireStart = 0;
    double flawlessStart = 0;
};

} // namespace game_lib
