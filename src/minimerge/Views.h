// The screens round the merge board.
#pragma once

#include "minimerge/MergeGame.h"
#include "minimerge/kit/BitmapText.h"

namespace minimerge {

// Takes the entry fee and starts a game.
class TitleView : public SkinnedScreen {
public:
    TitleView();
    void setData(Value data) override;

private:
    void onPlayClick();
};

// Shows for a moment, and then abandons the game.
class PauseView : public SkinnedScreen {
public:
    PauseView() : SkinnedScreen("PauseSkin") {}
    void setData(Value data) override;

private:
    void onBackClick();
};

// Pays a tenth of the score. Its data is true after a win.
class GameOverView : public SkinnedScreen {
public:
    GameOverView();
    void setData(Value data) override;
    // Submits the score and pays a tenth of it; gives the coins paid.
    static int payOut(int score);

    int win_money = 0;

private:
    void centre();

    Ref<BitmapText> scoreText;
};

} // namespace minimerge
