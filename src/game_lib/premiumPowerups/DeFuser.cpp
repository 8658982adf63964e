/*
 * Gives a free bonus card a random ordinary rank and suit. The base class hands over the tapped
 * card; a face-up one bounces, changes and has its old face wiped away, while a face-down one
 * changes without animation. Both ways finish in end.
 */
#include "game_lib/premiumPowerups/DeFuser.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/player/PremiumItems.h"
#include "quelmar/QuelImage.h"
#include "zqf/Util.h"

namespace game_lib {

DeFuser::DeFuser() : FaceChangePowerup(PremiumItems::ITEMID_DEFUSER) {}

void DeFuser::init() {
    scanTableau([](const GameCard& card) { return card.Clickable && card.isBonusCard(); });
}

void DeFuser::arm() {
    showDropdownDialog();
    showPreview(make<DanceAnimation>(cards));
    // With a bonus card to tap, the mask stays off so that the tap can choose it.
    if (!hasTargets())
        setClickMask();
}

void DeFuser::onItemObtained() {
    if (!hasTargets())
        return;
    removeClickMask();
    showDropdownDialog();
}

void DeFuser::change(const Ref<GameCard>& card) {
    if (card->Facedown)
        defuse(card);
    else
        bounce(card, closure(this, [this, card] { defuse(card); }));
}

void DeFuser::defuse(const Ref<GameCard>& card) {
    SoundEffects::play("powerupDefuser");
    // Must be fetched before setCardImage puts the new face in its place.
    const Ref<QuelTexture> oldFace = card->cardImage()->texture();
    // Rounding makes the first and the last rank and suit half as likely as the others.
    card->Value = toInt(roundHalfUp(Util::randRange(1, GameCard::RANKS_PER_SUIT)));
    card->Suit = toInt(roundHalfUp(Util::randRange(GameCard::SUIT_CLUBS, GameCard::SUIT_HEARTS)));
    card->setCardImage();
    if (card->Facedown)
        end();
    else
        wipe(card, oldFace, defuseTime, method(this, &DeFuser::end));
}

} // namespace game_lib
