/*
 * Works out points as whole numbers from the settings, the current drive, the perks and the play
 * mode. The getters read the live board from GameRoot, so one must exist, and feed its state to
 * the arithmetic functions, which depend on nothing but their arguments and GameSettings. The
 * result follows the state at the moment of the call, which matters when an undo asks for it
 * again.
 */
#include "game_lib/board/Scoring.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "vux/messages/Perks.h"

namespace game_lib {

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

double multiplierOn(const GameBoard& board) {
    return Scoring::modeMultiplier(board.fireMode(), FlawlessMode::isFlawless(), FlawlessMode::isSuperFlawless());
}

} // namespace

// Fire is tested first, so super flawless has no effect while fire mode is on.
int Scoring::modeMultiplier(bool fire, bool flawless, bool superFlawless) {
    if (fire)
        return flawless ? GameSettings::FeverScoreMultiplier : GameSettings::FireScoreMultiplier;
    if (superFlawless)
        return GameSettings::SuperFlawlessScoreMultiplier;
    return flawless ? GameSettings::FlawlessScoreMultiplier : 1;
}

// The base is made whole before it is multiplied. With CardPoints 100, a step of 10, drive 3 and
// both factors 1, the base is 130, and a multiplier of 2 gives 260.
int Scoring::shotPoints(int drive, int multiplier, double driveFactor, double cardFactor) {
    const double step = GameSettings::CardPointsComboMultiplier;
    const double base = toInt(GameSettings::CardPoints + drive * step * driveFactor);
    return toInt(base * multiplier * cardFactor);
}

int Scoring::getShotPoints(const GameCard*) {
    const GameBoard& board = *GameRoot::currentBoard();
    const PerkBuffValue driveBonus = PerkBuffManager::getPerkBuffValueMax(PerkBuffType::SUPER_COMBO_BONUS_POINTS);
    return shotPoints(board.Longdrive->getCurrentDrive(), toInt(multiplierOn(board)),
                      driveBonus.active ? driveBonus.value : 1,
                      board.getPerkBuffFactor(PerkBuffType::POINTS_PLAY_CARD));
}

int Scoring::getClearStackPoints(const GameCard* card) {
    return card->Covering.empty() ? toInt(GameSettings::ClearStackPoints * multiplierOn(*GameRoot::currentBoard())) : 0;
}

int Scoring::getClearTableauPoints() {
    const GameBoard& board = *GameRoot::currentBoard();
    if (board.CardsOnBoard > 0)
        return 0;
    return toInt(GameSettings::ClearTableauPoints * multiplierOn(board) *
                 board.getPerkBuffFactor(PerkBuffType::POINTS_CLEAR_BOARD));
}

} // namespace game_lib
