/*
 * Runs the gomoku screen from the menu through a paid game to its result. A menu button checks the
 * stake with affordStake, and startGame takes it and resets ai and the board clips. A press on the
 * board enters AddMyChessman, which places the stone, checks for an end and starts AIResponse by
 * timer. Each move goes both to ai and to a clip on the board, and the two have to stay alike.
 * canPlay and crtSide decide who may move; doWin, giveUp and leave end play by clearing canPlay.
 */
#include "wuzi/GobangMain.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Timer.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/InputEvents.h"
#include "runtime/host/Random.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/text/TextField.h"
#include "shell/DrawnOnce.h"
#include "shell/Main_Root.h"
#include "shell/ShellWidgets.h"
#include "shell/zidezaridi.h"

namespace wuzi {

using namespace shell;

namespace {

struct Difficulty {
    int depth;
    // A win pays the stake times this, the stake included: 100 * 7 = 700 on the hardest level.
    int payoutFactor;
    int captionFrame;
};

constexpr Difficulty DIFFICULTIES[] = {{2, 2, 1}, {3, 3, 5}, {4, 7, 10}};
constexpr int LEVELS = std::size(DIFFICULTIES);
constexpr int COMPUTER_STAKE = 100;
constexpr int PUZZLE_STAKE = 500;
constexpr int PUZZLE_DEPTH = 4;
constexpr int PUZZLES_DEALT = 20;
constexpr int SELECTED_FRAME = 5;
constexpr double REPLY_DELAY_MS = 50;
constexpr double ON_TURN_SCALE = 1.3;
constexpr double TIP_SCALE = 0.6;
constexpr double TIP_FADE_PER_FRAME = 0.02;
constexpr double TIP_GONE_ALPHA = 0.1;
constexpr const char* STORE_NAME = "wuzisave";
// Indexed by pattern minus FORBIDDEN_OVERLINE, so the order has to follow Pattern: 21 - 20 = 1
// picks TipDoubleFour.
constexpr const char* FORBIDDEN_TIPS[] = {"TipLongLink", "TipDoubleFour", "TipDoubleThree"};

constexpr std::pair<const char*, const char*> CAPTIONS[] = {
    {"mainMenu.title_text", "wuzi_title"},    {"mainMenu.btRenJi.t_text", "wuzi_b1"},
    {"mainMenu.btCanJu.t_text", "wuzi_b2"},   {"mainMenu.mcLevel0.t1_text", "wuzi_t1"},
    {"mainMenu.mcLevel1.t2_text", "wuzi_t2"}, {"mainMenu.mcLevel2.t3_text", "wuzi_t3"},
    {"mainMenu.t1_text", "zidezaridi_t1"},    {"t1_text", "zidezaridi_t1"},
    {"btnBack.t_text", "wuzi_btnBack"},       {"btnShare.t_text", "wuzi_btnShare"},
    {"forbiddenTip.t_text", "wuzi_tip"}};

std::string levelButton(int level) {
    return fmt::format("mainMenu.mcLevel{}", level);
}

// In the order of SoundId, which playSound uses as the index.
constexpr const char* SOUNDS[] = {"SoundMove", "SoundWin", "SoundLose", "SoundForbidden"};

// Names the difficulty.
class LevelTip_12 : public Clip {
public:
    LevelTip_12() : Clip("LevelTip_12") {}

private:
    void frameEntered(int frame) override {
        setCaption(*this, "easy_text",
                   L(frame == 1   ? "wuzi_easy_text"
                     : frame == 5 ? "wuzi_middle_text"
                                  : "wuzi_hard_text"));
    }
};

// Shows the result; each of its frames holds one of the three texts.
class mcGameState_6 : public Clip {
public:
    mcGameState_6() : Clip("mcGameState_6") {}

private:
    void frameEntered(int) override {
        for (const std::string field : {"win_text", "lose_text", "draw_text"})
            if (find(field))
                setCaption(*this, field, L("wuzi_" + field));
    }
};

} // namespace

void GobangMain::bindClips() {
    ClipLibrary::bind<GobangMain>("GobangMain");
    ClipLibrary::bind<LevelTip_12>("LevelTip_12");
    ClipLibrary::bind<mcGameState_6>("mcGameState_6");
}

GobangMain::GobangMain() : HubTab("GobangMain"), posHint(ClipLibrary::create("McHint")) {
    initConstructor();
}

void GobangMain::initConstructor() {
    DrawnOnce::show(*this, "mainMenu.backdrop");
    get("mcGameState")->setVisible(false);
    otherSide = 1 - mySide;
    get("mcChessboard")->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &GobangMain::AddMyChessman));
    onTap(*this, "mainMenu.btRenJi", method(this, &GobangMain::btnRenJi_Handler));
    onTap(*this, "mainMenu.btCanJu", method(this, &GobangMain::btnCanJu_Handler));
    onTap(*this, "btnBack", method(this, &GobangMain::giveUp));
    onTap(*this, "btnShare", [] { Main_Root::me->capture_img(); });
    onTap(*this, levelButton(0), method(this, &GobangMain::btnLevel_Hanlder1), MouseEvent::MOUSE_DOWN);
    onTap(*this, levelButton(1), method(this, &GobangMain::btnLevel_Hanlder2), MouseEvent::MOUSE_DOWN);
    onTap(*this, levelButton(2), method(this, &GobangMain::btnLevel_Hanlder3), MouseEvent::MOUSE_DOWN);
    setUpTexts();
    posHint->setVisible(false);
    get("mcChessboard")->addChild(posHint);
    // level has to be loaded before updateLevel applies it to the buttons, the search depth and
    // the payout.
    loadConfig();
    drawPuzzleNumber();
    updateLevel();
}

void GobangMain::setUpTexts() {
    for (const auto& [field, key] : CAPTIONS)
        setCaption(*this, field, L(key));
    showBalances();
}

void GobangMain::showBalances() {
    showBalance(*this, "bank2");
    showBalance(*this, "mainMenu.bank2");
}

void GobangMain::loadConfig() {
    const auto store = LocalStore::open(STORE_NAME);
    if (!store || store->data.size() == 0)
        return saveConfig();
    // level indexes DIFFICULTIES, so a stored value outside 0 to 2 is pulled into range.
    level = std::clamp(store->data["diffcultLevle"].toInt(), 0, LEVELS - 1);
    gate = store->data["gate"].toInt();
}

void GobangMain::saveConfig() {
    const auto store = LocalStore::open(STORE_NAME);
    if (!store)
        return;
    // Setting a key makes the size nonzero, so this test has to come before the other writes for
    // the time to be stored on the first save.
    if (store->data.size() == 0)
        store->data.set("now", Date::now().time);
    store->data.set("diffcultLevle", level);
    store->data.set("gate", gate);
    store->flush();
}

void GobangMain::updateLevel() {
    for (int choice = 0; choice < LEVELS; ++choice)
        get(levelButton(choice))->gotoAndStop(choice == level ? SELECTED_FRAME : 1);
    get("levelTip")->gotoAndStop(DIFFICULTIES[level].captionFrame);
    ai.setDeep(DIFFICULTIES[level].depth);
    bet_p = DIFFICULTIES[level].payoutFactor;
}

void GobangMain::btnLevel_Hanlder1() {
    chooseLevel(0);
}

void GobangMain::btnLevel_Hanlder2() {
    chooseLevel(1);
}

void GobangMain::btnLevel_Hanlder3() {
    chooseLevel(2);
}

void GobangMain::chooseLevel(int choice) {
    level = choice;
    updateLevel();
    saveConfig();
}

void GobangMain::drawPuzzleNumber() {
    // A draw that rounds to 0 is raised to 1, as boards are numbered from 1; the result runs from
    // 1 to 20.
    gate = std::max(toInt(roundHalfUp(PUZZLES_DEALT * Random::next())), 1);
    setCaption(*this, "mcLevelSel.lbGate", std::to_string(gate));
}

void GobangMain::btnRenJi_Handler() {
    if (!affordStake(COMPUTER_STAKE))
        return;
    SoundEffects::play("button");
    startGame(Mode::Computer);
}

void GobangMain::btnCanJu_Handler() {
    if (!affordStake(PUZZLE_STAKE))
        return;
    // Black moves first, so the player opens the puzzle and the AIResponse call in startGame does
    // nothing.
    mySide = BLACK;
    startGame(Mode::Puzzle);
    // startGame clears the board and ai, so the stones are loaded after it, and loadCanJu reads
    // the gate drawn here.
    drawPuzzleNumber();
    loadCanJu();
}

bool GobangMain::affordStake(int stake) {
    SoundEffects::play("button");
    // startGame deducts this amount and checkWinner works out the payout from it.
    bet_money = stake;
    if (stake > PlayerItems::getTokens())
        zidezaridi::me->closeForCoinStore();
    return stake <= PlayerItems::getTokens();
}

void GobangMain::startGame(Mode mode) {
    gameMode = mode;
    const bool puzzle = mode == Mode::Puzzle;
    for (Clip* hidden : {get("mainMenu"), get("mcGameState"), posHint.get()})
        hidden->setVisible(false);
    get("levelTip")->setVisible(!puzzle);
    get("mcLevelSel")->setVisible(puzzle);
    get("forbiddenTip")->setVisible(puzzle);
    for (const Ref<Clip>& stone : std::exchange(allChess, {}))
        stone->removeFromParent();
    // The stake is taken at the start. A draw pays it back; a loss or giveUp leaves it spent.
    PlayerItems::set_money(-bet_money);
    showBalances();

    ai.setForbidden(puzzle);
    ai.setDeep(puzzle ? PUZZLE_DEPTH : DIFFICULTIES[level].depth);
    ai.setCj(puzzle);
    // setUserChess comes after resetAI, which sets the player's colour to BLACK. canPlay and
    // crtSide are set before AIResponse, which tests both and opens the game if the computer is
    // black.
    ai.resetAI();
    ai.setUserChess(mySide);
    otherSide = 1 - mySide;
    canPlay = true;
    chessNum = 1;
    passTurnTo(BLACK);
    AIResponse();
}

void GobangMain::loadCanJu() {
    for (int y = 0; y < GameLogic::gridnum; ++y) {
        for (int x = 0; x < GameLogic::gridnum; ++x) {
            if (const int colour = questions.cell(gate, x, y); colour != NOTHING) {
                // addStone and setChess leave chessNum, historyStep and the turn alone, so the
                // given stones do not count as moves and black is still to play.
                addStone({x, y}, colour);
                ai.resetMaxMin(x, y);
                ai.setChess(x, y, colour);
            }
        }
    }
}

void GobangMain::giveUp() {
    // A reply still waiting on the timer finds canPlay false and makes no move.
    canPlay = false;
    get("mainMenu")->setVisible(true);
    showBalances();
}

void GobangMain::AddMyChessman(MouseEvent& event) {
    // floor turns a press just left of the board into column -1, where truncating would give 0. A
    // localX of 60 gives 60 / 25 = 2.4, column 2.
    const Cell cell{toInt(std::floor(event.localX / gridsize)), toInt(std::floor(event.localY / gridsize))};
    // The order counts: onBoard guards the array access in getChess, and checkForbidden comes last
    // because it plays a sound and shows a tip. A press on a child clip is dropped, as its local
    // coordinates are not the board's.
    if (!awaitsPlayer() || event.target != event.currentTarget || !GameLogic::onBoard(cell.x, cell.y) ||
        ai.getChess(cell.x, cell.y) != NOTHING || checkForbidden(cell))
        return;
    ai.update(cell.x, cell.y);
    // AddChessman and checkWinner both read crtSide, so the turn passes after them.
    AddChessman(cell);
    if (checkWinner(cell))
        return;
    passTurnTo(otherSide);
    // putOne does its whole search within the call, so the timer lets this handler return first.
    Timer::once(REPLY_DELAY_MS, method(this, &GobangMain::AIResponse));
}

bool GobangMain::checkForbidden(Cell cell) {
    const Pattern pattern = ai.getType(cell.x, cell.y, mySide);
    if (gameMode != Mode::Puzzle || !isForbidden(pattern))
        return false;
    playSound(S_FORBIDDEN);
    showForbiddenTip(pattern, cell);
    return true;
}

void GobangMain::showForbiddenTip(Pattern pattern, Cell cell) {
    const Ref<Clip> tip = ClipLibrary::create(FORBIDDEN_TIPS[pattern - FORBIDDEN_OVERLINE]);
    // The tip sits at the middle of the cell: column 2 gives 2.5 * 25 = 62.5, cut to 62.
    tip->setPosition(std::trunc((cell.x + 0.5) * gridsize), std::trunc((cell.y + 0.5) * gridsize));
    tip->setScale(TIP_SCALE);
    tip->addEventListener(Event::ENTER_FRAME, closure(tip, [fading = tip.get()] {
                              // From full alpha a tip lasts about 45 frames.
                              fading->setAlpha(fading->alpha() - TIP_FADE_PER_FRAME);
                              if (fading->alpha() < TIP_GONE_ALPHA)
                                  fading->removeFromParent();
                          }));
    addChild(tip);
}

void GobangMain::AIResponse() {
    if (!canPlay || crtSide == mySide)
        return;
    const Cell cell = ai.putOne(crtSide);
    AddChessman(cell);
    // The result is not needed: after an end canPlay is false, which keeps the player from moving
    // although the turn still passes.
    checkWinner(cell);
    passTurnTo(mySide);
}

Ref<Clip> GobangMain::addStone(Cell cell, int colour) {
    const Ref<Clip> stone = ClipLibrary::create(colour == BLACK ? "BlackChessman" : "WhiteChessman");
    stone->setPosition((cell.x + 0.5) * gridsize, (cell.y + 0.5) * gridsize);
    get("mcChessboard")->addChild(stone);
    return allChess.emplace_back(stone);
}

void GobangMain::AddChessman(Cell cell) {
    const Ref<Clip> stone = addStone(cell, crtSide);
    auto* number = stone->get<TextField>("lbText2");
    // The move number stays hidden until doWin shows it at the end of the game.
    number->setText(std::to_string(chessNum++));
    number->setVisible(false);
    posHint->setPosition(stone->x(), stone->y());
    posHint->setVisible(true);
    get("mcChessboard")->addChild(posHint);
    playSound(S_MOVE);
}

void GobangMain::passTurnTo(int colour) {
    crtSide = colour;
    showCurrentUser();
}

void GobangMain::showCurrentUser() {
    const int colour = crtSide;
    get("chessTipBlack")->setScale(colour == BLACK ? ON_TURN_SCALE : 1);
    get("chessTipWhite")->setScale(colour == WHITE ? ON_TURN_SCALE : 1);
}

bool GobangMain::checkWinner(Cell cell) {
    // The five is tested before the full board, so a last stone that wins is not taken for a draw.
    if (!ai.haveWin(cell.x, cell.y, crtSide)) {
        if (ai.isFull())
            doWin("peace", S_WIN, bet_money);
    } else if (crtSide == mySide) {
        doWin("win", S_WIN, bet_money * bet_p);
    } else {
        doWin("lose", S_LOSE, 0);
    }
    // doWin clears canPlay, so this tells whether the stone ended the game.
    return !canPlay;
}

void GobangMain::doWin(const char* state, SoundId sound, int payout) {
    canPlay = false;
    get("mcGameState")->setVisible(true);
    get("mcGameState")->gotoAndStop(state);
    for (const Ref<Clip>& stone : allChess)
        stone->get<TextField>("lbText2")->setVisible(true);
    playSound(sound);
    // A loss pays 0 and leaves the balance alone.
    if (payout > 0)
        PlayerItems::set_money(payout);
    showBalances();
}

// These sounds ignore the game's mute and volume settings.
void GobangMain::playSound(SoundId sound) {
    runtime::Sound::named(SOUNDS[sound])->play();
}

} // namespace wuzi
