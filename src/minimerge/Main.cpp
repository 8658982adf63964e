/*
 * Turns swipes into moves on the grid and shows them with one card per tile, matched by key. A
 * swipe slides the grid at once; render then waits until the cards have stopped gliding, runs the
 * merge pass and has a new tile added. The lock refuses new presses while a tile is awaited or
 * growing. When the grid is won or lost, the cards turn over, add their values to the score, and a
 * timer opens the end screen.
 */
#include "minimerge/Main.h"

#include "minimerge/Effects.h"
#include "minimerge/Views.h"
#include "minimerge/kit/MathUtil.h"
#include "minimerge/kit/ObjectPool.h"
#include "minimerge/kit/SoundManager.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Stage.h"
#include "shell/ShellWidgets.h"
#include "shell/Tween.h"
#include "shell/zidezaridi.h"

namespace minimerge {

namespace {

constexpr Point FIRST_CELL{119, 160};
constexpr int LONGEST_TAP = 40; // stage pixels
constexpr double DEAL_GROW_SECONDS = 0.3;
constexpr double SPAWN_GROW_SECONDS = 0.1;
constexpr double SPAWN_DELAY_MS = 300;
// The last card reaches its half-way point after at most 0.7 + 0.1 = 0.8 seconds, so by then the
// score is complete.
constexpr double RESULT_DELAY_MS = 1500;

// Two neighbouring octants share a direction, which makes four sectors of 90 degrees. Stage y
// grows downward, so angles just above zero lead from Right to Down.
constexpr Direction DIRECTION_OF_OCTANT[] = {Direction::Right, Direction::Down, Direction::Down, Direction::Left,
                                             Direction::Left,  Direction::Up,   Direction::Up,   Direction::Right};

void playSound(const std::string& name) {
    SoundManager::instance().playSound(name);
}

} // namespace

GameInfo::GameInfo(Clip* skin) : skin(skin) {
    shell::onTap(*skin, "pause_btn", [] {
        playSound("openwindow");
        ScreenManager::show<PauseView>(AppData::uiLayer);
    });
}

void GameInfo::setScore(int score) {
    // Ten points make one coin: a score of 25 reads 2.5.
    shell::setCaption(*skin, "score_txt", numberToString(score / 10.0));
}

Main::Main() : SkinnedScreen("GameSkin"), gameInfo(make<GameInfo>(art->get("info_mc"))), cardContainer(make<Sprite>()) {
    cardContainer->setPosition(FIRST_CELL.x, FIRST_CELL.y);
    addChild(cardContainer);
}

void Main::setData(Value data) {
    BaseScreen::setData(std::move(data));
    // The last game ended, but a new one begins before its end screen opens: that game is paid now, without it.
    if (const Ref<Timer> due = std::exchange(resultDue, nullptr); due && due->running()) {
        // Stopped first, or the old end screen would still open over the new game. The payment
        // reads the old score, so it has to come before the score is set to 0 below.
        due->stop();
        GameOverView::payOut(AppData::score());
    }
    unrevealed.clear();
    shell::zidezaridi::me->close2()->setVisible(false);
    update_money("zidezaridi_t2");
    needLeftCheck = needRightCheck = needDownCheck = needUpCheck = false;
    pressedAt.reset();
    isOver = false;
    setScore(0);
    createCard();

    // Listening on the stage also catches a release outside the board. The stage is kept so that
    // close can take the listeners off the same object.
    swipeSource = parentContainer()->stage();
    swipeSource->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &Main::onMouseDown));
    swipeSource->addEventListener(MouseEvent::MOUSE_UP, method(this, &Main::onMouseUp));
    addEventListener(Event::ENTER_FRAME, method(this, &Main::render));
}

void Main::close() {
    BaseScreen::close();
    // Must come before the cards are removed: cancelling their tweens also drops the callbacks
    // that would have added these values.
    revealTheRest();
    for (const Ref<Timer>& delay : std::exchange(delays, {}))
        delay->stop();
    // removeTile takes the entry out of the map, so the loop starts from the first one each time
    // instead of holding an iterator.
    while (!cards.empty())
        removeTile(cards.begin()->first);
    swipeSource->removeEventListener(MouseEvent::MOUSE_DOWN, method(this, &Main::onMouseDown));
    swipeSource->removeEventListener(MouseEvent::MOUSE_UP, method(this, &Main::onMouseUp));
    removeEventListener(Event::ENTER_FRAME, method(this, &Main::render));
}

void Main::createCard() {
    lock = true;
    for (const int cell : grid_.deal())
        showTile(cell, DEAL_GROW_SECONDS);
    after(DEAL_GROW_SECONDS * 1000, closure(this, [this] { lock = false; }));
}

void Main::addTile(int cell, int id) {
    // The old card has to go first, since put gives the cell a new key and the old one could no
    // longer be found there.
    if (grid_.at(cell))
        removeTile(grid_.at(cell)->key);
    grid_.put(cell, id);
    showTile(cell, SPAWN_GROW_SECONDS);
}

void Main::onMouseDown(MouseEvent& event) {
    if (!lock && !isOver)
        pressedAt = Point{event.stageX, event.stageY};
}

void Main::onMouseUp(MouseEvent& event) {
    // Clears the press whatever follows, so one press serves one release at most.
    const auto from = std::exchange(pressedAt, std::nullopt);
    if (!from || isOver)
        return;
    // A drag of 41 right and 10 down has a length of about 42, beyond the limit of 40, and an
    // angle of about 14 degrees, so it is a swipe to the right.
    const Point moved{std::trunc(event.stageX - from->x), std::trunc(event.stageY - from->y)};
    if (toInt(moved.length()) > LONGEST_TAP)
        swipe(DIRECTION_OF_OCTANT[MathUtil::getQuadrant(std::atan2(moved.y, moved.x))]);
}

void Main::swipe(Direction direction) {
    // When tiles slid, the merge pass is left to render, after the cards have arrived. When
    // nothing slid, there is nothing to wait for and the pass runs below at once; if that finds no
    // pair either, the swipe adds no tile.
    if (grid_.move(direction))
        needCheck(direction) = true;
    followGrid();
    if (needCheck(direction))
        playSound(Assets::SOUND_SWEEP);
    else if (runMergePass(direction))
        delayAddNew();
}

void Main::render() {
    bool moving = false;
    // The |= calls glide on each card, where || would stop at the first one that moves.
    for (const auto& [key, card] : cards)
        moving |= card->glide();
    if (moving || isOver)
        return;
    // A second swipe may come while cards still glide, so more than one direction can be pending.
    // Only one is handled per frame, since its merges may set cards moving again. After merges the
    // new tile is delayed, to let the turn show first.
    for (const Direction direction : {Direction::Left, Direction::Right, Direction::Down, Direction::Up})
        if (needCheck(direction))
            return runMergePass(direction) ? delayAddNew() : addNew();
}

// Returns a reference, so that callers can set and clear the flag as well as read it.
bool& Main::needCheck(Direction direction) {
    switch (direction) {
    case Direction::Left: return needLeftCheck;
    case Direction::Right: return needRightCheck;
    case Direction::Down: return needDownCheck;
    case Direction::Up: break;
    }
    return needUpCheck;
}

bool Main::runMergePass(Direction direction) {
    needCheck(direction) = false;
    const auto merges = grid_.matchTo(direction);
    for (const MergeGrid::Merge& merge : merges) {
        // The kept tile already carries the raised exponent, while sound and score go by that of
        // the pair: two tiles of id 1 leave id 2 and score as id 1.
        setMatchScore(merge.kept.id - 1);
        cards.at(merge.kept.key)->flip(merge.kept.id);
        removeTile(merge.removedKey);
    }
    // The merge pass closes its gaps in the grid too, so the cards need their new cells.
    followGrid();
    return !merges.empty();
}

void Main::setMatchScore(int id) {
    playSound(fmt::format("sfx_sing_{}", id));
    setScore(AppData::score() + MergeGrid::matchScore(id));
}

void Main::followGrid() {
    for (int cell = 0; cell < MergeGrid::ROW_NUM * MergeGrid::COL_NUM; ++cell)
        if (const auto& tile = grid_.at(cell)) {
            // Relies on each tile having a card under its key; at throws if one is missing.
            Card& card = *cards.at(tile->key);
            card.row = cell / MergeGrid::COL_NUM;
            card.col = cell % MergeGrid::COL_NUM;
        }
}

void Main::showTile(int cell, double growSeconds) {
    const Ref<Card> card = cards[grid_.at(cell)->key] = ObjectPool<Card>::getObject();
    // Id, row and column are set before growIn, which takes the resting point from them.
    card->setId(grid_.at(cell)->id);
    card->row = cell / MergeGrid::COL_NUM;
    card->col = cell % MergeGrid::COL_NUM;
    card->growIn(growSeconds);
    cardContainer->addChild(card);
    SmokeEffect::showOn(*cardContainer, card->rest());
}

void Main::removeTile(int key) {
    // The key must have a card, because the node extracted for an unknown key is empty and has no
    // mapped value to read.
    const Ref<Card> card = cards.extract(key).mapped();
    // A tween left running would move the card, or call back into it, after the pool hands it out
    // again.
    shell::Tween::cancel(card);
    card->removeFromParent();
    ObjectPool<Card>::returnObject(card);
}

// Closing the board cancels the call.
void Main::after(double milliseconds, const Callback<>& action) {
    // Drops the timers that have finished, so the list does not grow through a long game.
    std::erase_if(delays, [](const Ref<Timer>& delay) { return !delay->running(); });
    delays.push_back(Timer::once(milliseconds, action));
}

void Main::addNew() {
    lock = true;
    // With no free cell nothing is shown, but the check below is still scheduled, because it is
    // what lifts the lock.
    if (const auto cell = isOver ? std::nullopt : grid_.spawn()) {
        playSound(Assets::SOUND_OPEN);
        showTile(*cell, SPAWN_GROW_SECONDS);
    }
    after(SPAWN_GROW_SECONDS * 1000, method(this, &Main::gameOverCheck));
}

void Main::delayAddNew() {
    lock = true;
    after(SPAWN_DELAY_MS, method(this, &Main::addNew));
}

void Main::gameOverCheck() {
    lock = false;
    // More than one check can be scheduled; this keeps a finished game from ending twice.
    if (isOver)
        return;
    // The win is tested first, so a full board without pairs still wins if it holds the winning
    // tile.
    if (grid_.isWon())
        gameIsVictory();
    else if (grid_.isLost())
        gameIsOver();
}

void Main::gameIsVictory() {
    endGame(true);
}

void Main::gameIsOver() {
    endGame(false);
}

void Main::endGame(bool won) {
    // From here on swipes, merge passes and new tiles are refused, so the grid stays as it is for
    // the reveal.
    isOver = true;
    showOverAnimation();
    // A game that has ended is paid even if the board is closed meanwhile.
    resultDue = Timer::once(RESULT_DELAY_MS, closure(this, [this, won] { showResult(won); }));
}

void Main::showOverAnimation() {
    for (int cell = 0; cell < MergeGrid::ROW_NUM * MergeGrid::COL_NUM; ++cell) {
        const auto& tile = grid_.at(cell);
        if (!tile || tile->id == MergeGrid::WALL)
            continue;
        const Ref<Card>& card = cards.at(tile->key);
        // The reveal cancels a merge turn that is still under way, and with it the change of
        // picture, so the right one is set here.
        card->setId(tile->id);
        // Noted before the turn starts and erased when the value is added, so each tile counts
        // once, whether its card turns or the board closes first.
        unrevealed[tile->key] = tile->id;
        card->overflip(closure(this, [this, at = card->rest(), key = tile->key, id = tile->id] {
            unrevealed.erase(key);
            playSound("final");
            AddScoreTipEffect::showOn(*cardContainer, at, id);
            // Exponent 5 adds 32.
            setScore(AppData::score() + (1 << id));
        }));
    }
}

// A board closed during the end reveal still counts the tiles that had not turned over yet.
void Main::revealTheRest() {
    // The exchange empties the map, so a second call adds nothing.
    for (const auto& [key, id] : std::exchange(unrevealed, {}))
        setScore(AppData::score() + (1 << id));
}

void Main::showResult(bool won) {
    ScreenManager::show<GameOverView>(AppData::sceneLayer, {.data = won ? Value(true) : nullptr, .x = 0, .y = 0});
    update_money("zidezaridi_t2");
}

// The readout shows the coins that the score would pay.
void Main::setScore(int score) {
    AppData::setScore(score);
    gameInfo->setScore(score);
}

} // namespace minimerge
