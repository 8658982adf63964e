/*
 * Takes every hazard off the tableau in one use. The scan picks the cards for the preview; a tap
 * then waits for that preview, and the clearing pass walks the board itself, playing one sound per
 * sort of hazard. The powerup ends after a fixed delay.
 */
#include "game_lib/premiumPowerups/AntiSpecial_Card.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/special_cards/Special_Card.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "zqf/TimeMan.h"

#include <set>

namespace game_lib {

namespace {

// Seconds between the removal and end.
constexpr double CLEARING_TIME = 1.2;

} // namespace

AntiSpecial_Card::AntiSpecial_Card() : PremiumPowerupBase(PremiumItems::ITEMID_ANTISPECIAL_CARD) {}

void AntiSpecial_Card::init() {
    scanTableau([](const GameCard& card) { return card.Special_CardType != GameCard::HAZARD_NONE || card.isLocked(); });
}

void AntiSpecial_Card::arm() {
    showDropdownDialog();
    showPreview(make<PulseAnimation>(cards));
    setClickMask();
}

void AntiSpecial_Card::onItemObtained() {
    if (hasTargets())
        showDropdownDialog();
}

void AntiSpecial_Card::usePowerup(GameCard*) {
    afterPreview(method(this, &AntiSpecial_Card::clearHazards));
}

void AntiSpecial_Card::clearHazards() {
    // Collects the types removed, so that a sound plays once however many cards had that type: two
    // water cards and one sand wedge give one water and one sand sound.
    std::set<int> removed;
    for (const Ref<GameCard>& card : board->tableauCards()) {
        if (card->Special_CardType == GameCard::HAZARD_NONE)
            continue;
        removed.insert(card->Special_CardType);
        Special_Card::removeSpecial_Card(card);
    }
    // Nothing was removed, so there is no clearing to wait for.
    if (removed.empty())
        return end();
    // Rough and crabgrass share a sound, and both together still play it once.
    if (removed.contains(Special_Card::ROUGH) || removed.contains(Special_Card::CRABGRASS))
        SoundEffects::play("powerupAntispecial_cardRough");
    if (removed.contains(Special_Card::SANDWEDGE))
        SoundEffects::play("powerupAntispecial_cardSand");
    if (removed.contains(Special_Card::WATER))
        SoundEffects::play("powerupAntispecial_cardWater");
    TimeMan::callAfter(method(this, &AntiSpecial_Card::end), CLEARING_TIME);
}

// The base hides the preview first; only then is the item marked in use, provided there is a
// store.
void AntiSpecial_Card::onPrevisHide(Completion<> onHidden) {
    PremiumPowerupBase::onPrevisHide(std::move(onHidden));
    // Until the board begins its next tableau.
    if (store())
        store()->setStoreItemInUse(true, itemID());
}

} // namespace game_lib
