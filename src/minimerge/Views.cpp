/*
 * Carries the player from the paid start of a merge game to the payout at its end. Constructors
 * wire the buttons, while setData does what must happen at an opening, since the screen manager
 * makes a screen once and calls setData when it opens. The final score comes through AppData; only
 * the win flag is passed as data.
 */
#include "minimerge/Views.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/player/PlayerItems.h"
#include "minimerge/Main.h"
#include "minimerge/kit/SoundManager.h"
#include "runtime/core/Timer.h"
#include "shell/Main_Root.h"
#include "shell/ShellWidgets.h"
#include "shell/Tween.h"
#include "shell/zidezaridi.h"

namespace minimerge {

using namespace shell;

namespace {

constexpr int ENTRY_FEE = 200;
constexpr int POINTS_PER_COIN = 10;
constexpr double PAUSE_MS = 600;
constexpr double GROW_SECONDS = 0.5;
constexpr double SCORE_Y = 260;
constexpr ColorTransform BRIGHTENED{8, 8, 8};

} // namespace

TitleView::TitleView() : SkinnedScreen("TitleSkin") {
    onTap(*art, "play_btn", method(this, &TitleView::onPlayClick));
}

void TitleView::setData(Value data) {
    BaseScreen::setData(std::move(data));
    zidezaridi::me->close2()->setVisible(true);
    update_money("zidezaridi_t3");
}

void TitleView::onPlayClick() {
    // Exactly 200 tokens are enough; with less, the return leaves before the fee is taken or the
    // title closed.
    if (PlayerItems::getTokens() < ENTRY_FEE) {
        SoundEffects::play("invalid");
        return update_money("zidezaridi_t3");
    }
    PlayerItems::set_money(-ENTRY_FEE);
    SoundManager::instance().playSound("openwindow");
    close();
    // The explicit zeros keep the manager from centring the board in its layer.
    ScreenManager::show<Main>(AppData::sceneLayer, {.x = 0, .y = 0, .modal = false});
}

void PauseView::setData(Value data) {
    BaseScreen::setData(std::move(data));
    // The timer itself calls onBackClick, 600 ms after the opening.
    Timer::once(PAUSE_MS, method(this, &PauseView::onBackClick));
}

void PauseView::onBackClick() {
    SoundManager::instance().playSound("closewindow");
    returnToTitle();
}

GameOverView::GameOverView() : SkinnedScreen("GameOverSkin"), scoreText(make<BitmapText>("Score_bmd", 32, 36, -4)) {
    scoreText->setColorTransform(BRIGHTENED);
    addChild(scoreText);
    onTap(*art, "back_btn", closure(this, [this] { returnToTitle(); }));
}

void GameOverView::setData(Value data) {
    BaseScreen::setData(data);
    SoundManager::instance().playSound("gameover");
    setScale(0);
    Tween::to(this, {{"scaleX", 1}, {"scaleY", 1}},
              {.seconds = GROW_SECONDS, .curve = Tween::easeOutBack, .onUpdate = method(this, &GameOverView::centre)});

    const int score = AppData::score();
    scoreText->setText(std::to_string(score));
    scoreText->setPosition(std::floor((MergeGame::AREA.width - scoreText->width()) / 2), SCORE_Y);
    art->get("success_mc")->setVisible(data.toBool());
    art->get("success_mc")->gotoAndPlay(1);
    win_money = payOut(score);
}

int GameOverView::payOut(int score) {
    Main_Root::me->submit_score_merge(score);
    // Whole-number division drops the remainder, so 1239 points pay 123 coins.
    PlayerItems::set_money(score / POINTS_PER_COIN);
    return score / POINTS_PER_COIN;
}

// Runs as the tween updates, so that the screen grows from the middle of the area: at half scale
// and a width of 400, x is 100. Where the curve overshoots full scale, the position turns
// negative.
void GameOverView::centre() {
    setPosition(std::floor(MergeGame::AREA.width * (1 - scaleX()) / 2),
                std::floor(MergeGame::AREA.height * (1 - scaleY()) / 2));
}

} // namespace minimerge
