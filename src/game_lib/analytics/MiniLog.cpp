/*
 * Keeps the tallies and the move log of a level, and submits achievements when certain tallies
 * reach their marks. Fever, fire and flawless periods work in pairs: the start method stamps the
 * clock, and the end method adds the whole seconds since that stamp to a total, so a start has to
 * come before its end. Clearing a card raises the overall tally and then passes through two
 * sorters, one by the mode in force and one by the kind of card.
 */
#include "game_lib/analytics/MiniLog.h"

#include "game_lib/achievements/Achievements.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/LongDrive.h"
#include "runtime/host/Clock.h"
#include "shell/Main_Root.h"

namespace game_lib {

namespace {

constexpr int HAZARD_ACHIEVEMENT_COUNT = 150;

// With no root in place the achievement is skipped silently, and the counting goes on.
void unlock(const std::string& name) {
    if (const auto& root = shell::Main_Root::me)
        root->submit_ach5(name, shell::Main_Root::achievementId(name));
}

// The tally comes in by reference, so it is raised and tested in one step. The 149th card submits
// nothing; the 150th and each later one submit.
void countHazard(int& count, const char* achievement) {
    if (++count >= HAZARD_ACHIEVEMENT_COUNT)
        unlock(achievement);
}

double now() {
    return static_cast<double>(Clock::milliseconds());
}

// The cut to whole seconds is made per period: two periods of 1600 ms add 1 + 1 = 2, not 3.
int secondsSince(double start) {
    return toInt((now() - start) / 1000);
}

} // namespace

void MiniLog::reset() {
    // Assigning through the base clears the counts alone, so the members outside it need their own
    // lines. The start times are left, as each start method overwrites its own.
    static_cast<LevelCounts&>(*this) = {};
    moves.clear();
    EndLevelStatus = LEVEL_STATUS_COMPLETE;
}

void MiniLog::playBonusCard(GameCard* card) {
    moves.push_back("B" + std::to_string(card->Value));
}

void MiniLog::clearTableau() {
    moves.emplace_back("N");
    NumCardsDrawnInTableau = 0;
}

void MiniLog::startFever() {
    moves.emplace_back("V");
    ++EntryCountFever;
    feverStart = now();
    Achievements::onEnterFever();
}

void MiniLog::endFever() {
    FeverModeTime += secondsSince(feverStart);
}

void MiniLog::startFire() {
    moves.emplace_back("I");
    ++EntryCountFire;
    fireStart = now();
    Achievements::onEnterFire();
}

void MiniLog::endFire() {
    FireModeTime += secondsSince(fireStart);
}

void MiniLog::startFlawless() {
    ++EntryCountFlawless;
    flawlessStart = now();
    Achievements::onEnterFlawless();
}

void MiniLog::endFlawless() {
    moves.emplace_back("F");
    FlawlessModeTime += secondsSince(flawlessStart);
}

void MiniLog::mistake() {
    if (++NumMistakes == 1)
        unlock("First_Mistake");
}

void MiniLog::removeCard(GameCard* card) {
    countByMode();
    const int cleared = ++NumCardsCleared;
    // The lower bands are closed at the top: 1000 to 1099 submits, while 1100 to 9999 submits
    // nothing.
    if (cleared >= 1000 && cleared < 1100)
        unlock("CardsCleared_1000");
    else if (cleared >= 10000 && cleared < 10100)
        unlock("CardsCleared_10000");
    else if (cleared >= 100000)
        unlock("CardsCleared_100000");
    countByKind(*card);
}

void MiniLog::countByMode() {
    const auto board = GameRoot::currentBoard();
    // Fire mode is tested first, so a card lands in at most one tally: fire with flawless counts
    // as fever, fire alone as fire, flawless alone as flawless.
    if (board && board->Longdrive && board->Longdrive->isFireModeActive())
        ++(FlawlessMode::isFlawless() ? NumCardsPlayedInFeverMode : NumCardsPlayedInFireMode);
    else if (FlawlessMode::isFlawless())
        ++NumCardsPlayedInFlawless;
}

void MiniLog::countByKind(const GameCard& card) {
    switch (card.Special_CardType) {
    case GameCard::HAZARD_WATER: return countHazard(NumWaterSpecial_CardsCleared, "WaterSpecial_CardsCleared_150");
    case GameCard::HAZARD_CRABGRASS:
        return countHazard(NumCrabgrassSpecial_CardsCleared, "smallBombSpecial_CardsCleared_150");
    case GameCard::HAZARD_SAND_WEDGE: return countHazard(NumSandSpecial_CardsCleared, "BombSpecial_CardsCleared_150");
    default:
        // Each comparison adds 0 or 1. The hazard cases have returned by now, so they add to no
        // suit.
        NumClubsCleared += card.Suit == GameCard::SUIT_CLUBS;
        NumSpadesCleared += card.Suit == GameCard::SUIT_SPADES;
        NumHeartsCleared += card.Suit == GameCard::SUIT_HEARTS;
        NumDiamondsCleared += card.Suit == GameCard::SUIT_DIAMONDS;
    }
}

void MiniLog::removeRough(int count) {
    NumRoughSpecial_CardsCleared += count;
    // The higher mark is tested first, since a count of 100 would also pass the test for 20.
    if (NumRoughSpecial_CardsCleared >= 100)
        unlock("Bomb_CardsCleared100");
    else if (NumRoughSpecial_CardsCleared >= 20)
        unlock("Bomb_CardsCleared20");
}

void MiniLog::draw(int count) {
    NumCardsDrawn += count;
    NumCardsDrawnInTableau += count;
}

void MiniLog::setCombo(int combo) {
    // Equalling the best returns too, so a second combo of 10 in the same level does not submit
    // again.
    if (combo <= HighestCombo)
        return;
    HighestCombo = combo;
    if (combo == 10 || combo == 25 || combo == 50)
        unlock("HighestCombo_" + std::to_string(combo));
}

} // namespace game_lib
