// The merge game's board: reads swipes, shows what MergeGrid makes of them, and ends the game.
#pragma once

#include "minimerge/Card.h"
#include "minimerge/MergeGame.h"
#include "minimerge/MergeGrid.h"

namespace runtime {
class MouseEvent;
class Stage;
class Timer;
} // namespace runtime

namespace minimerge {

// The score readout and the pause button of the board's art.
class GameInfo : public Object {
public:
    explicit GameInfo(Clip* skin);
    // Shows the coins that the score would pay, before rounding down.
    void setScore(int score);

private:
    Ref<Clip> skin;
};

class Main : public SkinnedScreen {
public:
    Main();

    // Starts a new game.
    void setData(Value data) override;
    void close() override;

    const MergeGrid& grid() const { return grid_; }
    // For a position that no deal gives.
    void addTile(int cell, int id);

    const Ref<GameInfo> gameInfo;
    bool lock = false;
    bool isOver = false;

private:
    void onMouseDown(MouseEvent& event);
    void onMouseUp(MouseEvent& event);
    void createCard();
    void swipe(Direction direction);
    void render();
    bool& needCheck(Direction direction);
    bool runMergePass(Direction direction);
    void setMatchScore(int id);
    void followGrid();

    void showTile(int cell, double growSeconds);
    void removeTile(int key);
    void after(double milliseconds, const Callback<>& action);
    void addNew();
    void delayAddNew();
    void gameOverCheck();
    void gameIsVictory();
    void gameIsOver();
    void endGame(bool won);
    void showOverAnimation();
    void showResult(bool won);
    void revealTheRest();
    void setScore(int score);

    MergeGrid grid_;
    std::map<int, Ref<Card>> cards; // by the tile's key
    Ref<Sprite> cardContainer;
    // A swipe in that direction moved tiles, and its merge pass has not run yet.
    bool needLeftCheck = false;
    bool needRightCheck = false;
    bool needDownCheck = false;
    bool needUpCheck = false;
    std::vector<Ref<Timer>> delays;
    // The end screen of a game that has ended, still to open.
    Ref<Timer> resultDue;
    // By tile key, the exponents of the tiles that the end reveal has not turned over yet.
    std::map<int, int> unrevealed;
    std::optional<Point> pressedAt;
    Weak<Stage> swipeSource;
};

} // namespace minimerge
