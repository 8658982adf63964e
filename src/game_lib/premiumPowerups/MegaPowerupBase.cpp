/*
 * Ends a finished mega, through the driver if it is the current one, and only then calls its
 * completion callback.
 */
#include "game_lib/premiumPowerups/MegaPowerupBase.h"

#include "game_lib/premiumPowerups/MegaPowerup.h"

namespace game_lib {

void MegaPowerupBase::release() {
    // Taken out first, so that the cleanup cannot lose it.
    const Completion<> done = std::exchange(onComplete, {});
    if (MegaPowerup::getPowerUp() == this)
        MegaPowerup::cleanupCurrent();
    else
        cleanup();
    done();
}

void LuckyShot::activate() {
    MegaPowerup::setType(MegaPowerup::TYPE_NONE);
}

} // namespace game_lib
