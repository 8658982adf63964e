/*
 * Connects the store's item with the shared machine in MegaPowerup. Arming shows the machine as a
 * preview; a tap launches it, and it calls end when done, while stopping sends it away unused.
 */
#include "game_lib/premiumPowerups/Mega.h"

#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/storefront/StoreInLevelBase.h"

namespace game_lib {

Mega::Mega() : PremiumPowerupBase(PremiumItems::ITEMID_MEGA) {}

void Mega::arm() {
    showPreview(make<BuzzAnimation>());
    MegaPowerup::preview(MegaPowerup::TYPE_ZEREDU_RAMPAGE, 1);
    showDropdownDialog();
    setClickMask();
}

void Mega::usePowerup(GameCard*) {
    afterPreview({});
    // Without a machine nobody would call end later.
    if (!MegaPowerup::getPowerUp())
        return end();
    MegaPowerup::endPreview(true, method(this, &Mega::end));
    if (store())
        store()->resetCurrentPowerup();
}

void Mega::stop(Completion<> onStopped) {
    // The machine goes first, since the callback may already arm another.
    MegaPowerup::endPreview(false, method(this, &Mega::onMachineGone));
    hide(std::move(onStopped));
}

void Mega::onMachineGone() {
    // Ends only if the store has no other powerup active by then.
    if (store() && !store()->isPowerupActive())
        end();
}

} // namespace game_lib
