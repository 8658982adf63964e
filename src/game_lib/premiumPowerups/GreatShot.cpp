/*
 * Turns the tapped card into a bonus card of a kind the level offers. The card bounces, takes its
 * new suit and value, has the old face wiped off, and bounces again before the powerup ends. Until
 * the item is owned, the scanned cards are listed as disabled.
 */
#include "game_lib/premiumPowerups/GreatShot.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/special_cards/Special_Card.h"
#include "quelmar/QuelImage.h"
#include "zqf/Util.h"

namespace game_lib {

GreatShot::GreatShot() : FaceChangePowerup(PremiumItems::ITEMID_GREATSHOT) {}

void GreatShot::init() {
    scanTableau([](const GameCard& card) {
        // Sand wedge cards are left out; a card with another hazard qualifies and loses it in
        // convert.
        return card.Clickable && !card.isBonusCard() && card.Special_CardType != GameCard::HAZARD_SAND_WEDGE;
    });
    // Moves every target to the disabled list and leaves Objects empty.
    if (!isOwned())
        for (const Ref<GameCard>& card : std::exchange(cards->Objects, {}))
            cards->DisabledObjs.push_back(card);
}

void GreatShot::arm() {
    showPreview(make<DanceAnimation>(cards));
    showDropdownDialog();
}

void GreatShot::onItemObtained() {
    showDropdownDialog();
    removeClickMask();
}

GreatShot::Dropdown GreatShot::chooseDropdown() const {
    if (isLocked())
        return Dropdown::Locked;
    // Missing targets matter only for an owned item; otherwise the tutorial is shown.
    return isOwned() && !hasTargets() ? Dropdown::Unavailable : Dropdown::Tutorial;
}

void GreatShot::change(const Ref<GameCard>& card) {
    bounce(card, closure(this, [this, card] { convert(card); }));
}

// Falls back to the explosive card when the level has no list or an empty one.
int GreatShot::pickKind() const {
    const auto kinds = board->Level->getBonusCards();
    return kinds && !kinds->empty() ? (*kinds)[Util::randUint(kinds->size())] : GameCard::BONUS_EXPLOSIVE;
}

void GreatShot::convert(const Ref<GameCard>& card) {
    // Taken before the card changes, since the wipe needs the face it had.
    const Ref<QuelTexture> oldFace = card->cardImage()->texture();
    card->Suit = GameCard::SUIT_BONUS;
    card->Value = pickKind();
    if (card->Special_CardType != GameCard::HAZARD_NONE)
        Special_Card::removeSpecial_Card(card);
    card->setCardImage();
    wipe(card, oldFace, convertTime, closure(this, [this, card] {
             card->setCardImage();
             bounce(card, method(this, &GreatShot::end));
         }));
}

} // namespace game_lib
