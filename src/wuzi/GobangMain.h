// The gomoku tab: its menu, the board and the stakes. GameLogic judges the moves and plays the other side.
#pragma once

#include "shell/HubTab.h"
#include "wuzi/GameLogic.h"
#include "wuzi/Question.h"

namespace runtime {
class MouseEvent;
}

namespace wuzi {

class GobangMain : public shell::HubTab {
public:
    // Side of one cell in the board's local units, used both to find the pressed cell and to place
    // stones.
    static constexpr double gridsize = 25;
    // The screen's own sounds.
    enum SoundId { S_MOVE, S_WIN, S_LOSE, S_FORBIDDEN };

    static void bindClips();
    GobangMain();

    // Leaving ends the game without returning the stake.
    void leave() override { canPlay = false; }
    bool awaitsPlayer() const { return canPlay && crtSide == mySide; }

    GameLogic ai;
    // Has to be set before startGame, which derives otherSide from it and passes it to ai.
    int mySide = WHITE;
    int otherSide = BLACK;

private:
    enum class Mode { Computer, Puzzle };

    void initConstructor();
    void setUpTexts();
    void showBalances();
    void loadConfig();
    void saveConfig();
    void updateLevel();
    void btnLevel_Hanlder1();
    void btnLevel_Hanlder2();
    void btnLevel_Hanlder3();
    void chooseLevel(int choice);
    void drawPuzzleNumber();

    void btnRenJi_Handler();
    void btnCanJu_Handler();
    bool affordStake(int stake);
    void startGame(Mode mode);
    void loadCanJu();
    void giveUp();

    void AddMyChessman(MouseEvent& event);
    bool checkForbidden(Cell cell);
    void showForbiddenTip(Pattern pattern, Cell cell);
    void AIResponse();
    Ref<Clip> addStone(Cell cell, int colour);
    void AddChessman(Cell cell);
    void passTurnTo(int colour);
    void showCurrentUser();
    bool checkWinner(Cell cell);
    void doWin(const char* state, SoundId sound, int payout);
    static void playSound(SoundId sound);

    // The colour that AddChessman draws and checkWinner judges.
    int crtSide = BLACK;
    // While this is false, presses on the board and computer replies are ignored.
    bool canPlay = false;
    Mode gameMode = Mode::Computer;
    int level = 0;
    // What the current game cost; a win pays this times bet_p.
    int bet_money = 0;
    int bet_p = 2;
    // Counted from 1, as Question::cell expects.
    int gate = 1;
    int chessNum = 1;
    // Kept so that startGame can remove the stones and doWin can show their numbers.
    std::vector<Ref<Clip>> allChess;
    Ref<Clip> posHint;
    Question questions;
};

} // namespace wuzi
