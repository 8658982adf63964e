/*
 * Keeps a streak that is counted up and down, and a meter that decides when fire mode starts and
 * ends. Plays add their amounts through gain, which starts fire mode once the meter reaches the
 * trigger value, while the frame listener decay drains the meter and ends fire mode at the bottom.
 * That listener runs from reset until stop.
 */
#include "game_lib/hud/LongDrive.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/settings/GameSettings.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

LongDrive::LongDrive(GameBoard* board) : board(board) {
    reset();
}

void LongDrive::reset() {
    _currentDrive = _longestLongDrive = 0;
    _fireModeMeter = GameSettings::FireModeMin;
    _firemodeTriggerValue = GameSettings::FireModeTriggerThreshold;
    TimeMan::frameListen(method(this, &LongDrive::decay));
}

void LongDrive::stop() {
    endFireMode();
    TimeMan::stopFrameListen(method(this, &LongDrive::decay));
}

int LongDrive::addDrive() {
    _longestLongDrive = std::max(_longestLongDrive, ++_currentDrive);
    return _currentDrive;
}

// The longest streak keeps its value, and the current one stops at 0.
void LongDrive::subtractDrive() {
    _currentDrive = std::max(0, _currentDrive - 1);
}

void LongDrive::cardPlayed() {
    gain(GameSettings::FireModeCardPlayValue);
}

void LongDrive::bonusCardPlayed() {
    gain(GameSettings::FireModeBonusCardPlayValue);
}

void LongDrive::cardDrawn() {
    gain(GameSettings::FireModeCardDrawValue);
}

void LongDrive::collectableCollected() {
    gain(GameSettings::FireModeCollectableValue);
}

double LongDrive::getFireNearness() const {
    return std::min(1.0, _fireModeMeter / _firemodeTriggerValue);
}

void LongDrive::startFireMode() {
    // Gains at or above the trigger call this again while fire mode runs; the guard keeps them
    // from scheduling another soft start.
    if (_fireMode)
        return;
    if (board)
        board->setFireMode(true);
    _fireMode = _fireModeSoftStart = true;
    const PerkBuffValue perk = PerkBuffManager::getPerkBuffValue(msg::PerkBuff::PerkBuffType::FIRE_MODE_LENGTH);
    TimeMan::callAfter(method(this, &LongDrive::endSoftStart),
                       GameSettings::FireModeSoftStartTime + (perk.active ? perk.value : 0));
}

void LongDrive::endFireMode() {
    if (!_fireMode)
        return;
    _fireMode = false;
    _fireModeMeter = GameSettings::FireModeMin;
    endSoftStart();
    if (board)
        board->setFireMode(false);
}

void LongDrive::moveMeter(double change) {
    _fireModeMeter = std::max(GameSettings::FireModeMin, std::min(GameSettings::FireModeMax, _fireModeMeter + change));
}

void LongDrive::gain(double amount) {
    moveMeter(amount);
    if (_fireModeMeter >= _firemodeTriggerValue)
        startFireMode();
}

void LongDrive::decay(const UpdateEvent& event) {
    const bool heldBySweep =
        GameSettings::FireModePauseOnBonusCard && board && board->PowerupPauser->getPowerupCount() > 0;
    if (heldBySweep || _fireModeSoftStart)
        return;
    const double rate = _fireMode ? GameSettings::FireModeActiveDecayPerSecond : GameSettings::FireModeDecayPerSecond;
    moveMeter(-rate * event.UpdateIdealDelta);
    // With a minimum below 0, fire mode still ends at 0, and endFireMode then drops the meter to
    // that minimum.
    if (_fireModeMeter <= std::max(0.0, GameSettings::FireModeMin))
        endFireMode();
}

void LongDrive::endSoftStart() {
    // Fire mode can end before the timed call comes. Left pending, that call would cut short the
    // soft start of the next fire mode.
    TimeMan::cancelCall(method(this, &LongDrive::endSoftStart));
    _fireModeSoftStart = false;
}

} // namespace game_lib
