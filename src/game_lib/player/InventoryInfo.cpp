/*
 * Asks PerkBuffManager afresh whenever infinite() is called, so nothing has to be reset here when
 * the perk ends.
 */
#include "game_lib/player/InventoryInfo.h"

#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PremiumItems.h"
#include "vux/messages/Perks.h"

namespace game_lib {

bool InventoryInfo::infinite() const {
    return itemID == PremiumItems::ITEMID_ZOVAVEZI &&
           !PerkBuffManager::getBestActivePerkBuffForType(msg::PerkBuff::PerkBuffType::FREE_ZOVAVEZIS).empty();
}

// Three stored free units count as four while the item is infinite, and as three again afterwards.
int InventoryInfo::numFree() const {
    return numFreeInternal + (infinite() ? 1 : 0);
}

void InventoryInfo::setNumFree(int count) {
    if (!infinite())
        numFreeInternal = count;
}

void InventoryInfo::setUsedFree(int count) {
    if (!infinite())
        usedFreeInternal = count;
}

} // namespace game_lib
