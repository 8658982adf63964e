/*
 * Lays a joker on the discard while the powerup is armed, and takes it back if no card is played
 * onto it. layJoker flies the card in, and onJokerArrived makes it the discard. usePowerup then
 * plays the tapped card and sets CardPlayed, by which hide decides whether the joker stays. Both
 * playing and taking back call finishFlightIn first, since the joker may still be in the air.
 */
#include "game_lib/premiumPowerups/ZeredusWild.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PremiumItems.h"
#include "quelmar/QuelEmitter.h"
#include "zqf/AppBase.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double FLIGHT_TIME = 0.2;

double belowScreen() {
    return AppBase::ScreenHeight + 100;
}

} // namespace

ZeredusWild::ZeredusWild() : PremiumPowerupBase(PremiumItems::ITEMID_JOKER) {}

void ZeredusWild::init() {
    scanTableau([](const GameCard& card) { return card.Clickable && !card.isBonusCard(); });
}

bool ZeredusWild::discardIsJoker() const {
    return board->CurrentDiscard && board->CurrentDiscard->isJoker();
}

void ZeredusWild::arm() {
    if (discardIsJoker())
        removeClickMask();
    if (isOwned())
        layJoker();
    showPreview(make<DanceAnimation>(cards));
    showDropdownDialog();
}

void ZeredusWild::onItemObtained() {
    layJoker();
    removeClickMask();
    if (hasTargets())
        showDropdownDialog();
}

void ZeredusWild::layJoker() {
    if (discardIsJoker())
        return;
    SoundEffects::play("powerupJokerUse");
    JokerCard = make<GameCard>(GameCard::BONUS_ZEREDUSWILD, GameCard::SUIT_BONUS);
    JokerCard->MyBoard = board;
    JokerCard->interactive = false;
    JokerCard->setScale(GameBoard::DECK_SCALE);
    JokerCard->setPosition(board->discardX(), belowScreen());
    board->DrawArea->addChild(JokerCard);
    SoundEffects::play("powerupJokerActivated");
    AddCardAnim = GenericEaser::translateTo(JokerCard, board->discardX(), GameBoard::DECK_Y, FLIGHT_TIME,
                                            GenericEaser::BOUNCE, method(this, &ZeredusWild::onJokerArrived));
}

void ZeredusWild::onJokerArrived() {
    AddCardAnim = nullptr;
    JokerCard->setDiscarded(true);
    // setDiscard runs first, as its result is an argument of setVisibleDiscard.
    board->setVisibleDiscard(JokerCard, board->setDiscard(JokerCard));
}

void ZeredusWild::finishFlightIn() {
    if (AddCardAnim)
        AddCardAnim->stop();
}

// Without a card CardPlayed stays false, so hide takes back a joker that was laid.
void ZeredusWild::usePowerup(GameCard* card) {
    if (card) {
        releaseTarget(card);
        finishFlightIn();
        board->playCard(card, board->DoubleDeal);
        CardPlayed = true;
    }
    end();
}

void ZeredusWild::hide(Completion<> onHideComplete) {
    // Once the game is over the joker is not taken back; a flight still under way is just cut off.
    if (JokerCard && !CardPlayed && board && !board->GameOver)
        takeJokerBack();
    else if (AddCardAnim)
        AddCardAnim->terminate();
    PremiumPowerupBase::hide(std::move(onHideComplete));
}

void ZeredusWild::takeJokerBack() {
    finishFlightIn();
    // onJokerArrived uses JokerCard, so the field is emptied only after the flight is finished.
    // The local reference keeps the card for the flight out.
    const Ref<GameCard> joker = std::exchange(JokerCard, nullptr);
    if (board->CurrentDiscard == joker) {
        board->takeBackDiscard();
        // If no discard is left beneath the joker, a new one is drawn as a free one, so that the
        // next play has a card to go on.
        if (!board->CurrentDiscard) {
            board->NextDiscardIsFree = true;
            board->drawDiscard();
        }
    } else {
        // The joker is not the current discard here, so it is taken out of the pile directly.
        Util::arrayRemove(board->PlayedPile, joker);
        if (board->VisibleDiscard == joker)
            board->VisibleDiscard = nullptr;
    }
    board->ZeredusWildParticles->stop();
    joker->setDiscarded(false);
    board->DrawArea->addChild(joker);
    GenericEaser::translateTo(joker, joker->x(), belowScreen(), FLIGHT_TIME, GenericEaser::ACCEL, {}, true);
}

} // namespace game_lib
