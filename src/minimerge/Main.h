// The merge game's board: reads swipes, shows what MergeGrid makes of them, and ends the game.
#pragma once

#include "minimerge/Card.h"
#include "minimerge/MergeGame.h"
#include "minimerge/MergeGrid.h"

#include <set>

namespace runtime {
class MouseEvent;
class Stage;
class Timer;
} // namespace runtime

namespace minimerge {

class Main : public SkinnedScreen {
public:
    Main();

    // Starts a new game.
    void setData(Value data) override;
    void close() override;

    const MergeGrid& grid() const { return grid_; }
    // For a position that no deal gives.
    void addTile(int cell, int id);

    bool lock = false;
    bool isOver = false;

private:
    void onMouseDown(MouseEvent& event);
    void onMouseUp(MouseEvent& event);
    void swipe(Direction direction);
    void render();
    bool runMergePass(Direction direction);
    void followGrid();

    void showTile(int cell, double growSeconds);
    void removeTile(int key);
    void after(double milliseconds, const Callback<>& action);
    void addNew();
    void delayAddNew();
    void gameOverCheck();
    void showOverAnimation();
    void showResult(bool won);
    void setScore(int score);

    MergeGrid grid_;
    std::map<int, Ref<Card>> cards; // by the tile's key
    Ref<Sprite> cardContainer;
    std::set<Direction> pendingChecks;
    std::vector<Ref<Timer>> delays;
    std::optional<Point> pressedAt;
    Weak<Stage> swipeSource;
};

} // namespace minimerge
