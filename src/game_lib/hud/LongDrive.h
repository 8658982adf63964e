// The drive counter and the fire meter.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class HUDContainer;

class LongDrive : public Object {
public:
    void setFireTriggerThreshold(int) {}            // PENDING
    explicit LongDrive(const Ref<HUDContainer>&) {} // PENDING
    int getCurrentDrive() const { return drive; }   // PENDING
    int addDrive() { return ++drive; }              // PENDING
    void subtractDrive() { drive -= drive > 0; }    // PENDING
    void resetDrive() { drive = 0; }                // PENDING
    void setLongestDrive(int) {}                    // PENDING
    void cardPlayed() {}                            // PENDING
    void bonusCardPlayed() {}                       // PENDING
    void cardDrawn() {}                             // PENDING
    bool isFireModeActive() const { return false; } // PENDING
    void endFireMode() {}                           // PENDING
    void stop() {}                                  // PENDING
    void reset() {}                                 // PENDING
    int drive = 0;                                  // PENDING
};

} // namespace game_lib
