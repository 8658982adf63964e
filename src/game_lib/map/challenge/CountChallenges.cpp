/*
 * Four objectives judged over the whole level, each turning the board's notices into a count or
 * flag and a meter reading. Tableaus and score work towards a target, while the draw limit starts
 * out met and can only lose that state. The mistake objective is decided when the last tableau is
 * cleared, and pairs its flag with a remembered move so that the right undo can lift it.
 */
#include "game_lib/map/challenge/CountChallenges.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/ChallengeUIVariants.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

// Reads the level's par, so the board and its level must exist before this is built.
ClearTableauChallenge::ClearTableauChallenge() : _numTableaus(board()->Level->par()) {}

void ClearTableauChallenge::buildUI(const std::string& description) {
    LevelChallenge::buildUI(description);
    showProgress(0, _numTableaus);
}

// The last tableau meets the objective without the success banner, as the level ends there; the count still shows
// the last one cleared.
void ClearTableauChallenge::roundComplete(int tableausCleared) {
    _currTableauProgress = tableausCleared;
    if (ui)
        showProgress(std::min(tableausCleared, _numTableaus), _numTableaus);
    if (tableausCleared >= _numTableaus)
        met = true;
}

void ScoreChallenge::buildUI(const std::string& description) {
    LevelChallenge::buildUI(description);
    showScore(board()->Score->getScore());
}

std::string ScoreChallenge::formatScore(int score) const {
    return Util::numberFormat(std::min(score, _target)) + "/" + Util::numberFormat(_target);
}

void ScoreChallenge::showScore(int score) {
    // Only the text is capped at the target: 1500 of 1000 gives a fraction of 1.5 but a count that
    // stops at 1000.
    ui->setProgress(_target > 0 ? static_cast<double>(score) / _target : 0, formatScore(score));
}

void ScoreChallenge::synchronise() {
    if (met)
        return;
    // Takes the current score, so an undo can lower it again until the target is met.
    _maxScore = board()->Score->getScore();
    showScore(_maxScore);
    if (_maxScore >= _target)
        succeed();
}

// Asking may itself complete the objective, as TotalScore can reach the target when the running
// score has not. The met flag keeps the celebration to one.
bool ScoreChallenge::isMet() {
    if (!met && board() && board()->TotalScore() >= _target) {
        showScore(_target);
        succeed();
    }
    return met;
}

void DrawLimitChallenge::buildUI(const std::string& description) {
    LevelChallenge::buildUI(description);
    showDraws();
}

void DrawLimitChallenge::cardPlayed(GameCard*) {
    _drawCount = 0;
    if (met)
        showDraws();
}

void DrawLimitChallenge::cardDrawn(bool, GameCard*) {
    if (!met)
        return;
    // With a limit of 2, the count runs 0, 1, 2 over the first three draws and the fourth loses.
    // After a play it restarts from 0, so the third draw in a row loses.
    met = ++_drawCount <= _target;
    showDraws();
}

void DrawLimitChallenge::cardZovavezi(GameCard* card) {
    if (!met || card != board()->DrawButton)
        return;
    --_drawCount;
    showDraws();
}

void DrawLimitChallenge::showDraws() {
    // The count may be -1 before the first play, which is shown as 0.
    showProgress(std::max(0, _drawCount), _target);
}

void NoMistakeChallenge::buildUI(const std::string& description) {
    ui = make<ChallengeUINoMistake>(type, description);
}

// Stops recording once a mistake stands, so _lastCard stays at the move whose undo forgives it.
void NoMistakeChallenge::cardPlayed(GameCard* card) {
    if (!met && !_mistakeMade)
        _lastCard = card;
}

void NoMistakeChallenge::cardDrawn(bool hadPlayable, GameCard*) {
    // Recorded before the mistake is flagged, otherwise the draw could not be matched when it is
    // undone.
    cardPlayed(board()->DrawButton);
    if (hadPlayable)
        makeMistake();
}

void NoMistakeChallenge::mistake() {
    // Forgiven while there is no move that an undo could take back.
    if (board() && (board()->LastCard || board()->PlayedPile.size() > 1))
        makeMistake();
}

void NoMistakeChallenge::makeMistake() {
    // The exchange sets the flag and yields its old value, so further mistakes do not shake the
    // meter again.
    if (!met && !std::exchange(_mistakeMade, true))
        ui->challengeFailed();
}

void NoMistakeChallenge::cardZovavezi(GameCard* card) {
    if (met || !card || _lastCard != card)
        return;
    _lastCard = nullptr;
    _mistakeMade = false;
    ui->resetChallenge();
}

void NoMistakeChallenge::roundComplete(int tableausCleared) {
    if (tableausCleared >= board()->Level->par() && !_mistakeMade)
        succeed();
}

} // namespace game_lib
