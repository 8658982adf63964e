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

constexpr double DIS_H = 86;
constexpr double DIS_V = 122;
constexpr Point FIRST_CELL{119, 160};
constexpr int LONGEST_TAP = 40; // stage pixels
constexpr double DEAL_GROW_SECONDS = 0.3;
constexpr double SPAWN_GROW_SECONDS = 0.1;
constexpr double SPAWN_DELAY_MS = 300;
constexpr double RESULT_DELAY_MS = 1500;

constexpr Direction DIRECTION_OF_OCTANT[] = {Direction::Right, Direction::Down, Direction::Down, Direction::Left,
                                             Direction::Left,  Direction::Up,   Direction::Up,   Direction::Right};

Point restingPoint(int cell) {
    const int row = cell / MergeGrid::COL_NUM;
    return {cell % MergeGrid::COL_NUM * DIS_H, row * DIS_V};
}

void playSound(const std::string& name) {
    SoundManager::instance().playSound(name);
}

} // namespace

Main::Main() : SkinnedScreen("GameSkin"), cardContainer(make<Sprite>()) {
    cardContainer->setPosition(FIRST_CELL.x, FIRST_CELL.y);
    addChild(cardContainer);
    shell::onTap(*art, "info_mc.pause_btn", [] {
        playSound("openwindow");
        ScreenManager::show<PauseView>(AppData::uiLayer);
    });
}

void Main::setData(Value data) {
    BaseScreen::setData(std::move(data));
    shell::zidezaridi::me->close2()->setVisible(false);
    update_money("zidezaridi_t2");
    pendingChecks.clear();
    pressedAt.reset();
    isOver = false;
    setScore(0);

    lock = true;
    for (const int cell : grid_.deal())
        showTile(cell, DEAL_GROW_SECONDS);
    after(DEAL_GROW_SECONDS * 1000, closure(this, [this] { lock = false; }));

    swipeSource = parentContainer->stage();
    swipeSource->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &Main::onMouseDown));
    swipeSource->addEventListener(MouseEvent::MOUSE_UP, method(this, &Main::onMouseUp));
    addEventListener(Event::ENTER_FRAME, method(this, &Main::render));
}

void Main::close() {
    BaseScreen::close();
    for (const Ref<Timer>& delay : std::exchange(delays, {}))
        delay->stop();
    while (!cards.empty())
        removeTile(cards.begin()->first);
    swipeSource->removeEventListener(MouseEvent::MOUSE_DOWN, method(this, &Main::onMouseDown));
    swipeSource->removeEventListener(MouseEvent::MOUSE_UP, method(this, &Main::onMouseUp));
    removeEventListener(Event::ENTER_FRAME, method(this, &Main::render));
}

void Main::addTile(int cell, int id) {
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
    const auto from = std::exchange(pressedAt, std::nullopt);
    if (!from || isOver)
        return;
    const Point moved{std::trunc(event.stageX - from->x), std::trunc(event.stageY - from->y)};
    if (toInt(moved.length()) > LONGEST_TAP)
        swipe(DIRECTION_OF_OCTANT[MathUtil::getQuadrant(std::atan2(moved.y, moved.x))]);
}

void Main::swipe(Direction direction) {
    if (grid_.slide(direction))
        pendingChecks.insert(direction);
    followGrid();
    if (pendingChecks.contains(direction))
        playSound("sound_sweep");
    else if (runMergePass(direction))
        delayAddNew();
}

void Main::render() {
    bool moving = false;
    for (const auto& [key, card] : cards)
        moving |= card->glide();
    if (moving || isOver || pendingChecks.empty())
        return;
    runMergePass(*pendingChecks.begin()) ? delayAddNew() : addNew();
}

bool Main::runMergePass(Direction direction) {
    pendingChecks.erase(direction);
    const auto merges = grid_.match(direction);
    for (const MergeGrid::Merge& merge : merges) {
        playSound(fmt::format("sfx_sing_{}", merge.kept.id - 1));
        setScore(AppData::score() + merge.score);
        cards.at(merge.kept.key)->flip(merge.kept.id);
        removeTile(merge.removedKey);
    }
    followGrid();
    return !merges.empty();
}

void Main::followGrid() {
    for (int cell = 0; cell < MergeGrid::ROW_NUM * MergeGrid::COL_NUM; ++cell)
        if (const auto& tile = grid_.at(cell))
            cards.at(tile->key)->rest = restingPoint(cell);
}

void Main::showTile(int cell, double growSeconds) {
    const Ref<Card> card = cards[grid_.at(cell)->key] = ObjectPool<Card>::getObject();
    card->setId(grid_.at(cell)->id);
    card->rest = restingPoint(cell);
    card->growIn(growSeconds);
    cardContainer->addChild(card);
    SmokeEffect::showOn(*cardContainer, card->rest);
}

void Main::removeTile(int key) {
    const Ref<Card> card = cards.extract(key).mapped();
    shell::Tween::cancel(card);
    card->removeFromParent();
    ObjectPool<Card>::returnObject(card);
}

// Closing the board cancels the call.
void Main::after(double milliseconds, const Callback<>& action) {
    std::erase_if(delays, [](const Ref<Timer>& delay) { return !delay->running(); });
    delays.push_back(Timer::once(milliseconds, action));
}

void Main::addNew() {
    lock = true;
    if (const auto cell = isOver ? std::nullopt : grid_.spawn()) {
        playSound("sound_open");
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
    if (isOver || (!grid_.isWon() && !grid_.isLost()))
        return;
    isOver = true;
    showOverAnimation();
    // A game that has ended is paid even if the board is closed meanwhile.
    Timer::once(RESULT_DELAY_MS, closure(this, [this, won = grid_.isWon()] { showResult(won); }));
}

void Main::showOverAnimation() {
    for (int cell = 0; cell < MergeGrid::ROW_NUM * MergeGrid::COL_NUM; ++cell) {
        const auto& tile = grid_.at(cell);
        if (!tile || tile->id == MergeGrid::WALL)
            continue;
        cards.at(tile->key)->setId(tile->id);
        cards.at(tile->key)->overflip(closure(this, [this, cell, id = tile->id] {
            playSound("final");
            AddScoreTipEffect::showOn(*cardContainer, restingPoint(cell), id);
            setScore(AppData::score() + (1 << id));
        }));
    }
}

void Main::showResult(bool won) {
    ScreenManager::show<GameOverView>(AppData::sceneLayer, {.data = won ? Value(true) : nullptr, .x = 0, .y = 0});
    update_money("zidezaridi_t2");
}

// The readout shows the coins that the score would pay.
void Main::setScore(int score) {
    AppData::setScore(score);
    shell::setCaption(*art, "info_mc.score_txt", numberToString(score / 10.0));
}

} // namespace minimerge
