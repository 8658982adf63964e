// The streak of cards hit since the last draw, and the hidden meter that quick play fills to start fire mode.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class GameBoard;

class LongDrive : public Object {
public:
    explicit LongDrive(GameBoard* board);

    // Leaves a running fire mode on.
    void reset();
    void stop();

    // Answers the new streak.
    int addDrive();
    void subtractDrive();
    void resetDrive() { _currentDrive = 0; }
    int getCurrentDrive() const { return _currentDrive; }
    int getLongestDrive() const { return _longestLongDrive; }
    void setLongestDrive(int length) { _longestLongDrive = length; }

    void cardPlayed();
    // For each card that a bonus card clears.
    void bonusCardPlayed();
    void cardDrawn();
    void collectableCollected();

    void setFireTriggerThreshold(double value) { _firemodeTriggerValue = value; }
    // From 0 to 1.
    double getFireNearness() const;
    bool isFireModeActive() const { return _fireMode; }
    void startFireMode();
    void endFireMode();

private:
    void moveMeter(double change);
    void gain(double amount);
    void decay(const UpdateEvent& event);
    void endSoftStart();

    Weak<GameBoard> board;
    int _currentDrive = 0;
    int _longestLongDrive = 0;
    double _fireModeMeter = 0;
    double _firemodeTriggerValue = 0;
    bool _fireMode = false;
    // The first seconds of fire mode, in which the meter does not fall.
    bool _fireModeSoftStart = false;
};

} // namespace game_lib
