/*
 * Builds and redraws a card's face, decides which cards may play on which, and keeps the locks and
 * taps of a single card. The drawn face is derived from the fields: setCardImage throws away the
 * child images and builds them again from suit, value, hazard, lock and facing, so a field that
 * shows has no visible effect until it runs. Taps go the other way, from the mouse listener to the
 * card's board, which decides what happens. Locks tie cards to one another, and the same list
 * drives playability, art and whether an uncovered card can be tapped.
 */
#include "game_lib/board/GameCard.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/ConvertCard.h"
#include "game_lib/effects/FlipOver.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/player/PremiumItems.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/TextFormat.h"
#include "shell/Main_Root.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int FLOWER_RANKS = 12;
// When shell::Main_Root::cardType has this value, baseTexture takes ranked cards from the block of
// art that starts at CLASSIC_ART.
constexpr int CLASSIC_CARD_TYPE = 52;
constexpr double COUNTER_FONT_SIZE = 26;
constexpr double GLOW_PULSE_TIME = 0.8;

Ref<QuelTexture> cardArt(std::string_view name) {
    return Textures::Cards->getTexture(name);
}

} // namespace

// A bad value is only logged by checkValue; the card is still built and drawn.
GameCard::GameCard(int value, int suit) : Suit(suit), Value(value) {
    checkValue();
    setCardImage();
}

Ref<GameCard> GameCard::getRandomCard() {
    const int rank = Util::randRangeInt(1, FLOWER_RANKS + 1);
    return make<GameCard>(rank, randomSuit());
}

int GameCard::randomSuit() {
    return Util::randRangeInt(SUIT_CLUBS, SUIT_HEARTS + 1);
}

// The constructor draws the face before the hazard, lock and facing are copied, and nothing
// redraws it afterwards, so the clone looks plain. Clickable is copied as a bare flag without a
// listener. Covering and the lock list are copied as strong references, so a clone keeps those
// cards alive while it exists.
Ref<GameCard> GameCard::cloneCard(const GameCard* card) {
    if (!card)
        return nullptr;
    auto clone = make<GameCard>(card->Value, card->Suit);
    clone->setPosition(card->position());
    clone->setScale(card->scaleX(), card->scaleY());
    clone->setRotation(card->rotation());
    clone->alpha = card->alpha;
    clone->Covering = card->Covering;
    clone->CoverCount = card->CoverCount;
    clone->Facedown = card->Facedown;
    clone->StartedFacedown = card->StartedFacedown;
    clone->MyBoard = card->MyBoard;
    clone->Special_CardType = card->Special_CardType;
    clone->Special_CardTimer = card->Special_CardTimer;
    clone->LockedBySpecial_Cards = card->LockedBySpecial_Cards;
    clone->IsPlayed = card->IsPlayed;
    clone->IsDiscard = card->IsDiscard;
    clone->IsLeftDiscard = card->IsLeftDiscard;
    clone->IsSandTrap = card->IsSandTrap;
    clone->Clickable = card->Clickable;
    clone->Shown = card->Shown;
    clone->RotationSaved = card->RotationSaved;
    clone->OriginalRotation = card->OriginalRotation;
    clone->Horseshoe = card->Horseshoe;
    clone->DiscardCard = card->DiscardCard;
    return clone;
}

void GameCard::setValue(int value, int suit) {
    Value = value;
    // Since 0 means "keep the suit", this cannot turn a card into SUIT_BACK.
    if (suit != 0)
        Suit = suit;
    checkValue();
    setCardImage();
}

void GameCard::checkValue() const {
    if (Suit == SUIT_BONUS && (Value <= 0 || Value > BONUS_PREMIUM_MAX))
        Console::error("Invalid bonus card created!");
    if (Suit == SUIT_POWERUP && !PremiumItems::getItem(Value))
        Console::error("Invalid powerup card created");
}

// Equal ranks are not neighbours. With a highcard of 12, 5 and 6 match by their difference of 1,
// and 12 and 1 match by the wrap-around, but 13 and 1 do not.
bool GameCard::ranksAreNeighbours(int a, int b) {
    const auto [low, high] = std::minmax(a, b);
    return high - low == 1 || (low == 1 && high == shell::Main_Root::highcard);
}

bool GameCard::hasWildRank() const {
    return hasRank() && Value == shell::Main_Root::highcard + 1;
}

// A lock overrules everything else. Bonus cards, powerups and sand wedges then play on whatever is
// there, even with a null discard; the rest need a match from isOneAway.
bool GameCard::isPlayableOn(const GameCard* discard) const {
    if (isLocked())
        return false;
    return isBonusCard() || Suit == SUIT_POWERUP || Special_CardType == HAZARD_SAND_WEDGE || isOneAway(discard);
}

bool GameCard::isOneAway(const GameCard* discard) const {
    if (!discard || isLocked() || Suit == SUIT_POWERUP || discard->Suit == SUIT_POWERUP)
        return false;
    // This must come before the bonus test below, because a joker is itself a bonus card and would
    // be rejected there. Here it accepts any unlocked card but a powerup, whatever its rank.
    if (discard->isJoker())
        return true;
    if (isBonusCard() || discard->isBonusCard() || Special_CardType == HAZARD_SAND_WEDGE)
        return false;
    return ranksAreNeighbours(Value, discard->Value);
}

void GameCard::setDiscarded(bool isDiscard, bool left) {
    Shown = true;
    IsDiscard = isDiscard;
    // The left flag counts only for a discard, so taking a card off the second pile clears it too.
    IsLeftDiscard = isDiscard && left;
    setCardImage();
}

void GameCard::setClickable(bool flag) {
    // The card is turned over before it starts to listen, and a conversion is stopped first so
    // that it does not run alongside the flip.
    if (flag && Facedown) {
        ConvertCard::stopConvert(this, true);
        FlipOver::flipCard(this);
    }
    if (flag)
        addEventListener(MouseEvent::MOUSE_DOWN, method(this, &GameCard::onMouseDown));
    else
        removeEventListener(MouseEvent::MOUSE_DOWN, method(this, &GameCard::onMouseDown));
    interactive = Clickable = flag;
}

void GameCard::onMouseDown() {
    if (MyBoard)
        MyBoard->cardClicked(this);
}

void GameCard::shake() {
    // Ends the previous shake before starting another, so that two do not move the card at once.
    if (Shaking)
        Shaking->onDone();
    Shaking = Shake::shake(this);
}

void GameCard::setOriginalRotation(double degrees) {
    OriginalRotation = toInt(degrees);
    // Lets a saved rotation of 0 be told apart from one that was never saved.
    RotationSaved = true;
}

void GameCard::setHorseshoe(bool flag) {
    Horseshoe = flag;
    setCardImage();
}

void GameCard::setSpecial_CardTimer(int count) {
    if (counter)
        counter->setText(std::to_string(count));
}

void GameCard::decrementSpecial_CardTimer() {
    // The field drops even when no counter is on show; the next setCardImage that adds one reads
    // the new number.
    setSpecial_CardTimer(--Special_CardTimer);
}

// The board's unlock list gains this card only if lockCard was really among its locks. With two
// locks, removing the first answers false and removing the second answers true. The face is not
// redrawn here.
bool GameCard::removeSpecial_CardLock(GameCard* lockCard) {
    if (!LockedBySpecial_Cards)
        return true;
    if (Util::arrayRemove(*LockedBySpecial_Cards, lockCard) >= 0 && MyBoard && MyBoard->LastCardSpecial_CardUnlocks)
        MyBoard->LastCardSpecial_CardUnlocks->push_back(this);
    return !isLocked();
}

void GameCard::restoreSpecial_CardLock(GameCard* lockCard) {
    if (!LockedBySpecial_Cards)
        return;
    // Tested before the push, because afterwards the card always counts as locked. When two locks
    // return to an uncovered card, only the first turns tapping off.
    if (!isLocked() && CoverCount == 0 && MyBoard)
        MyBoard->setCardClickable(this, false);
    LockedBySpecial_Cards->push_back(lockCard);
}

// The first lock in the list decides the look. Its hazard is read at the time of the call, so a
// lock card whose hazard has been removed gives HAZARD_NONE.
int GameCard::lockKind() const {
    return isLocked() ? LockedBySpecial_Cards->front()->Special_CardType : HAZARD_NONE;
}

void GameCard::setCardImage() {
    // Must precede removeChildren: it stops the glow's tween and empties the members, which would
    // otherwise still point at detached images.
    removeSpecial_CardOverlay();
    removeChildren();

    baseImage = addChild(make<QuelImage>(baseTexture()));
    // Centres the art on the card's origin. addHazardOverlay reuses this position as the corner
    // for its overlays.
    if (const Ref<QuelTexture>& texture = baseImage->texture())
        baseImage->setPosition(-texture->Width() / 2.0, -texture->Height() / 2.0);
    if (!Facedown && Suit == SUIT_POWERUP) {
        if (const auto icon = Textures::getPremiumItemIconSmallTexture(Value))
            addImage(icon, -1, -1)->center();
    }
    addHazardOverlay();
    addLock();

    const bool showsCrabgrass = !Facedown && Special_CardType == HAZARD_CRABGRASS;
    if (showsCrabgrass)
        addCounter();
    if (showsCrabgrass || isJoker())
        addGlow();
}

// The order of the tests is the priority. A sand wedge shows its own art even face down, a face-up
// powerup stays blank under its icon, and a lock's art wins over both the back and the face.
Ref<QuelTexture> GameCard::baseTexture() const {
    if (Special_CardType == HAZARD_SAND_WEDGE)
        return cardArt("WedgeCard");
    const bool showsBack = Suit == SUIT_BACK || Facedown;
    if (!showsBack && Suit == SUIT_POWERUP)
        return cardArt("card_blank");
    if (lockKind() == HAZARD_WATER)
        return cardArt("WaterCard_back");
    if (lockKind() == HAZARD_SAND_WEDGE || (showsBack && IsSandTrap))
        return cardArt("SandCard");
    if (showsBack)
        return CardImages::CardBackTexture;
    if (Horseshoe)
        return CardImages::HorseshoeTexture;

    const bool classic = shell::Main_Root::cardType == CLASSIC_CARD_TYPE;
    // Each suit takes 13 slots and values count from 1: hearts 13 gives 3 * 13 + 13 = 52, and the
    // joker (suit 5, value 8) gives 60 past CLASSIC_ART. An index beyond the table yields no
    // texture.
    const size_t index = (classic || isBonusCard() ? CardImages::CLASSIC_ART : 0) + (Suit - 1) * RANKS_PER_SUIT + Value;
    return index < CardImages::CardTextures.size() ? CardImages::CardTextures[index] : nullptr;
}

void GameCard::addHazardOverlay() {
    // A face-down card hides its own hazard, while a water lock is still drawn below because
    // lockKind ignores the facing.
    const int shown = Facedown ? HAZARD_NONE : Special_CardType;
    const Point corner = baseImage->position();
    if (shown == HAZARD_ROUGH)
        baseImage->setColorTransform({.redMultiplier = 0.8, .greenMultiplier = 1, .blueMultiplier = 0.8});

    if (lockKind() == HAZARD_WATER) {
        overlay = addImage(cardArt("WaterCard"), corner.x, corner.y);
    } else if (shown == HAZARD_ROUGH) {
        overlay = addImage(cardArt("RoughCard"), corner.x - 4, corner.y - 4);
    } else if (shown == HAZARD_WATER) {
        overlay = addImage(cardArt("WaterCard"), corner.x, corner.y);
        // Multiplies the water by the colours beneath it, so the card's face shows through.
        overlay->SourceBlend = BlendFactor::destinationColor;
    } else if (shown == HAZARD_CRABGRASS) {
        overlay = addImage(cardArt("CrabgrassCard"), corner.x, corner.y);
    }
}

// These images are not kept in a member, so only the removeChildren in setCardImage takes them
// off, not removeSpecial_CardOverlay.
void GameCard::addLock() {
    if (lockKind() == HAZARD_WATER)
        addImage(cardArt("water_lock"))->center();
    else if (lockKind() == HAZARD_SAND_WEDGE)
        addImage(cardArt("sand_lock"))->center();
}

void GameCard::addCounter() {
    const TextFormat format = TextStyles::getTextFormat(TextStyles::GENERIC_BUTTON, COUNTER_FONT_SIZE);
    counter = make<QuelTextRendered>(60, 40, std::to_string(Special_CardTimer), format);
    counter->setFilters(TextStyles::getTextFilters(TextStyles::GENERIC_BUTTON, COUNTER_FONT_SIZE));
    counter->center();
    counter->setPosition(23, 42);
    addChild(counter);
}

void GameCard::addGlow() {
    const Ref<QuelTexture> texture = cardArt("CardGlow");
    glow = addImage(texture, -texture->Width() / 2.0 - 1, -texture->Height() / 2.0);
    pulseGlow();
}

// A tween ends off the stage, so the pulse starts anew whenever the card joins one.
void GameCard::bind() {
    QuelElementContainer::bind();
    pulseGlow();
}

// Off the stage this does nothing, so a glow added there waits for bind. An older tween is ended
// first, or two would drive the same alpha.
void GameCard::pulseGlow() {
    if (!glow || !isOnStage())
        return;
    if (glowEaser)
        glowEaser->terminate();
    glowEaser = GenericEaser::ease(glow, GLOW_PULSE_TIME, GenericEaser::WAVE)->addProp("alpha", 0, 1);
    glowEaser->Repeat = true;
}

void GameCard::removeSpecial_CardOverlay() {
    removeChild(std::exchange(overlay, nullptr));
    removeChild(std::exchange(counter, nullptr));
    // White multiplies by one, which undoes the tint of a rough card when the overlay goes without
    // a full redraw. On the first build there is no base image yet.
    if (baseImage)
        baseImage->setTintMult(0xFFFFFF);
    removeGlow();
}

void GameCard::removeGlow() {
    if (const auto easer = std::exchange(glowEaser, nullptr))
        easer->terminate();
    removeChild(std::exchange(glow, nullptr));
}

// Value 1 with suit 3 gives "Ace (1) of Diamonds". Any suit outside clubs to hearts, powerups and
// backs included, takes the "Bonus Card" form.
std::string GameCard::toString(int value, int suit) {
    static const std::map<int, std::string> NAMED{
        {1, "Ace (1)"}, {11, "Jack (11)"}, {12, "Queen (12)"}, {13, "King (13)"}};
    static constexpr const char* SUIT_NAMES[] = {"Clubs", "Spades", "Diamonds", "Hearts"};
    const std::string rank = NAMED.contains(value) ? NAMED.at(value) : std::to_string(value);
    return suit >= SUIT_CLUBS && suit <= SUIT_HEARTS ? rank + " of " + SUIT_NAMES[suit - SUIT_CLUBS]
                                                     : "Bonus Card " + rank;
}

} // namespace game_lib
