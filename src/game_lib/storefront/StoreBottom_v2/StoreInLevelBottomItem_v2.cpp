/*
 * Draws one powerup tile of the bar and keeps it in step with what the player holds. init builds
 * the parts once, from the back to the front, and setDisplay then brings the glow and the count up
 * to date. Counts change either at once or one step at a time, where a card pops in or shrinks
 * away and the badge calls for the next step when its own pop ends. CurrentCount is the number on
 * display, and the card stack, badge and glow are placed from it. The great shot variant has no
 * plus sign, and leaves the bar when none are left.
 */
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomItem_v2.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreBottom_v2/CountBadge.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreMotion.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelTextRendered.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

using namespace store_motion;
using Tile = StoreInLevelBottomItem_v2;

namespace {

constexpr double STACK_OFFSET = 4;
constexpr double SMALL_CARD = 0.7;
constexpr double LARGE_CARD = 1.3;
constexpr double SIGN_RISE_TIME = 0.3;
constexpr double SIGN_DROP_TIME = 0.2;

Ref<QuelTextRendered> lockText(const std::string& words, double size, double width) {
    const auto text = make<QuelTextRendered>(width, 100, words,
                                             TextStyles::getTextFormat(TextStyles::BROWN_GAME, size, TextAlign::Left));
    // Centres the words on the element's position: text 60 wide is shifted by 30.
    text->setOffsetX(text->textWidth() / 2);
    return text;
}

// Overshoots on purpose. The card grows from 0.7 to 1.3 in two thirds of the time, and settles at
// 1 in the last third.
void popIn(const Ref<QuelElement>& card) {
    constexpr double THIRD = Tile::QUANTITY_ANIM_CHANGE_TIME / 3;
    card->setScale(SMALL_CARD);
    const auto settle = [card] { GenericEaser::scaleTo(card, 1, 1, THIRD, GenericEaser::POWERINOUT); };
    GenericEaser::scaleTo(card, LARGE_CARD, LARGE_CARD, 2 * THIRD, GenericEaser::POWERINOUT, closure(settle));
}

void shrinkAway(const Ref<QuelElement>& card) {
    GenericEaser::scaleTo(card, SMALL_CARD, SMALL_CARD, Tile::QUANTITY_ANIM_CHANGE_TIME / 2, GenericEaser::POWERIN,
                          closure([card] {
                              card->visible = false;
                              // Back to full size once hidden, because setCardStack just switches
                              // visibility and would otherwise bring back a shrunken card.
                              card->setScale(1);
                          }));
}

} // namespace

void Tile::init() {
    StoreInLevelItemBase::init();
    setIcon(Textures::Store->getTexture("inst_cardBase"));
    const auto picture = Textures::getPremiumItemIconSmallTexture(itemID());
    const Point pictureCentre = Icon->position() + Point{5, 0};
    if (picture)
        addCentred(*BGContainer, picture, pictureCentre)->setScale(0.9 * Platform::current->cardPDAdjust());
    if (isLocked())
        buildLock(pictureCentre);
    // An item without a small picture gets a stack of plain card borders, so the stack has a size
    // and children in either case.
    buildStack(picture ? picture : Textures::Cards->getTexture("CardBorder"));
    badge = IconContainer->addChild(make<CountBadge>());
    buildAddQuantitySign();
    buildAttention();
    // Has to come last: it uses the badge, the stack, the sign and the glow built above. Without
    // animation the tile starts at its true count.
    setDisplay(false);
}

void Tile::buildLock(Point centre) {
    const auto lock = BGContainer->addChild(make<QuelElementContainer>());
    const bool isNext = PremiumItems::isNextToUnlock(itemID());
    addCentred(*lock, Textures::Store->getTexture(isNext ? "inst_LockOverlay" : "inst_blueLockOverlay"),
               centre + Point{-3, 0});
    // The level number is shown just for the item that unlocks next; other locked items get the
    // bare blue overlay.
    if (!isNext)
        return;
    const auto label = lock->addChild(lockText(L("LEVEL_NO_NUM"), 24, 0.9 * ItemWidth));
    // Hangs the label above its position and the number below it, so the two form one block. With
    // the centre at (60, 80) the label sits at (48, 85) and the number at (48, 78).
    label->setOffsetY(label->textHeight());
    label->setPosition(centre + Point{-12, 5});
    lock->addChild(lockText(std::to_string(unlocksAt()), 36, 0.9 * ItemWidth))
        ->setPosition(label->position() + Point{0, -7});
}

void Tile::buildStack(const Ref<QuelTexture>& picture) {
    cardSize = {picture->Width(), picture->Height()};
    IconContainer->addChild(CardStack)->setScale(Platform::current->cardPDAdjust());
    // The cards are made once and never removed; setCardStack shows as many as are needed. Other
    // methods find a card by its index, so CardStack must hold nothing else. Each lies 4 further
    // right and 4 higher than the last: with a picture 100 high, card 2 is at (8, -58).
    for (int i = 0; i < MAX_CARD_STACK; ++i) {
        const auto card = CardStack->addChild(make<QuelElementContainer>());
        addCentred(*card, picture);
        card->setPosition(STACK_OFFSET * i, -cardSize.y / 2 - STACK_OFFSET * i);
    }
}

void Tile::buildAddQuantitySign() {
    // A little chance in place and tilt keeps the signs of neighbouring tiles from looking
    // identical. The place is stored so that the sign returns to the same spot whenever it rises.
    signPlace = {-25 + Util::randRange(-SUBSIGN_OFFSET / 4, SUBSIGN_OFFSET / 4),
                 -40 + Util::randRange(-SUBSIGN_OFFSET / 2, SUBSIGN_OFFSET / 2)};
    AddQuantitySign =
        addCentred(*IconContainer, Textures::Store->getTexture("inst_plus"), {signPlace.x, SUBSIGN_START_Y});
    AddQuantitySign->setScale(0.65);
    AddQuantitySign->setRotation(Util::randRange(-1, 1));
}

void Tile::buildAttention() {
    // Built without a parent: markTopCard hangs the container on the top card as soon as there is
    // one.
    AttentionContainer->interactive = false;
    AttentionGlow = addCentred(*AttentionContainer, Textures::Cards->getTexture("CardGlow"));
    AttentionGlow->alpha = 0;
    AttentionSparkles = AttentionContainer->addChild(make<QuelEmitter>(Particles::JokerWildConfig));
    AttentionSparkles->setY(-ItemHeight / 2);
}

void Tile::cleanup() {
    StoreInLevelItemBase::cleanup();
    end(AddQuantitySignAnim);
    AttentionSparkles->stop();
    AttentionSparkles->removeFromParent();
    end(AttentionPulse);
}

bool Tile::isLocked() const {
    const auto board = GameRoot::currentBoard();
    // During a level, the level being played decides, and not the base class's own rule, which
    // applies when there is no board or level.
    return board && board->Level ? PremiumItems::isLockedFromLevel(itemID(), board->Level->id)
                                 : StoreInLevelItemBase::isLocked();
}

void Tile::showDialog(bool tutorial) {
    if (!GameRoot::currentBoard() || !Store || Store->isStoreItemDialogShowing())
        return;
    // The fullscreen purchase is for an unlocked item the player has none of. A locked item goes
    // to the bottom panel even at count 0.
    if (GameSettings::UseStoreFullScreenPurchase && !isLocked() && count() <= 0)
        Store->showFullscreenItemDialog(itemID(), tutorial);
    else
        Store->showStoreItemDialog(itemID(), false);
}

// A powerup is also armed while its dialog explains a lock or offers the first units, and a tap on the board then finds
// nothing to pay with: that is no fault, and the store cancels the powerup.
bool Tile::consumePowerup() {
    const bool held = PlayerItems::getInventoryItemFreeCount(itemID()) > 0 ||
                      PlayerItems::getInventoryItemPurchasedCount(itemID()) > 0;
    // The tile is marked as in use only after useItem has succeeded, so a false result leaves its
    // state as it was.
    if (!held || !PlayerItems::useItem(itemID()))
        return false;
    setInUse(true);
    onItemUsed();
    return true;
}

void Tile::onItemUsed() {
    EventUtils::sendItemRemovedEvent(itemID(), Value::record({{"temporary", 0}}));
    StoreInLevelItemBase::onItemUsed();
}

void Tile::setDisplay(bool animate) {
    updateAttention();
    setCount(animate);
}

void Tile::setCount(bool animate) {
    // An endless supply counts as at least one. With none bought it gives 1: one card, a visible
    // badge and no plus sign, while the text reads "00".
    const int n = std::max(purchasedCount(), infiniteCount() ? 1 : 0);
    n > 0 ? hideAddQuantitySign() : showAddQuantitySign();
    badge->fade(n > 0);
    if (animate) {
        countTo(n);
    } else {
        CurrentCount = n;
        // Drops steps still waiting from an earlier animation, which would otherwise move the
        // count away from n.
        QuantityChange = 0;
        setCardStack(n);
        markTopCard();
    }
    setQuantityText(CurrentCount);
}

void Tile::showQuantityStep(int step) {
    // CurrentCount already includes this step, so a card on its way out must be added back to stay
    // visible while it shrinks. Going from 2 to 3, the third card pops in; going from 3 to 2, the
    // third is still shown and shrinks. Above MAX_CARD_STACK the stack is full, and just the
    // number changes.
    const int withMovingCard = step > 0 ? CurrentCount : CurrentCount + 1;
    setCardStack(withMovingCard);
    if (withMovingCard <= MAX_CARD_STACK) {
        const auto card = CardStack->getChildAt(withMovingCard - 1);
        step > 0 ? popIn(card) : shrinkAway(card);
        markTopCard();
    }
    setQuantityText(CurrentCount);
    // The end of the badge's pop leads to updateQuantity, which carries on with the count.
    badge->pop(step, method(this, &Tile::updateQuantity));
}

void Tile::setQuantityText(int n) {
    badge->setText(infiniteCount() ? "00" : std::to_string(n));
}

void Tile::setCardStack(int n) {
    for (int i = 0; i < MAX_CARD_STACK; ++i)
        CardStack->getChildAt(i)->visible = n > i;
}

// Gives the top card the badge and the glow.
void Tile::markTopCard() {
    if (CurrentCount <= 0) {
        // Without cards the badge goes to the corner of the empty tile, and the glow has nothing
        // to hang on.
        badge->setPosition(Icon->position() + Point{-ItemWidth / 2, -ItemHeight / 2} + CountBadge::CORNER_OFFSET);
        AttentionContainer->removeFromParent();
        return;
    }
    // Counts beyond the stack stay on its last card: with a stack of 5, a count of 9 picks index
    // 4.
    const auto card = CardStack->getChildAt(std::min(CurrentCount, MAX_CARD_STACK) - 1).as<QuelElementContainer>();
    const Point place = card->position() + Point{-cardSize.x / 2, -cardSize.y / 2} + CountBadge::CORNER_OFFSET;
    // The card's place is in the stack's scaled coordinates but the badge is a sibling of the
    // stack, so the scale is applied by hand. At scale 0.5, (-20, -90) becomes (-10, -45).
    badge->setPosition(place.x * CardStack->scaleX(), place.y * CardStack->scaleY());
    card->addChild(AttentionContainer);
}

void Tile::showAddQuantitySign() {
    // The sign is null on great shot tiles. A locked item gets none, as it can't be bought yet.
    if (AddQuantitySign && !isLocked())
        slide(AddQuantitySignAnim, AddQuantitySign, signPlace, SIGN_RISE_TIME, GenericEaser::BOUNCE);
}

void Tile::hideAddQuantitySign() {
    if (AddQuantitySign)
        slide(AddQuantitySignAnim, AddQuantitySign, {signPlace.x, SUBSIGN_START_Y}, SIGN_DROP_TIME,
              GenericEaser::ACCEL);
}

void Tile::setAttention(bool on, bool force) {
    // Switching off without `force` doesn't clear the wish for attention; it just checks the glow
    // again.
    if (on || force)
        ShowingAttention = on;
    updateAttention(force);
}

void Tile::updateAttention(bool force) {
    // Attention is normally drawn to something the player can use; `force` lets a tile with none
    // glow too.
    const bool wanted = ShowingAttention && (purchasedCount() > 0 || force);
    // Acts on changes alone, so repeated calls don't start a second pulse over a running one.
    if (wanted == isGlowing())
        return;
    if (wanted) {
        AttentionSparkles->start(QuelEmitter::ENDLESS, false);
        AttentionPulse = pulse(AttentionGlow, PULSE_TIME);
    } else {
        AttentionSparkles->stop();
        std::exchange(AttentionPulse, nullptr)->stop();
    }
}

void StoreInLevelBottomItemGreatShot_v2::init() {
    // Set before the base init, whose setDisplay already reads it to decide on the glow.
    ShowingAttention = true;
    Tile::init();
    // Tile::init builds and positions the sign, so it can't be dropped earlier. The null pointer
    // then makes the show and hide methods skip it.
    std::exchange(AddQuantitySign, nullptr)->removeFromParent();
}

void StoreInLevelBottomItemGreatShot_v2::addFreeItem(const Ref<QuelElement>& image, Completion<> onComplete) {
    // The unit is added before setDisplay, which would take a tile with a count of 0 out of the
    // bar. The flown image goes once the stack shows the new card, and the bounce reports the end
    // of the flight.
    addQuantity(1);
    setDisplay();
    image->removeFromParent();
    bounceItem(15, 0.15, std::move(onComplete));
}

void StoreInLevelBottomItemGreatShot_v2::setDisplay(bool animate) {
    Tile::setDisplay(animate);
    // Using the last great shot removes the tile, unlike other powerups, which stay to be bought.
    if (count() <= 0 && Store)
        Store->removeItemFromStore(itemID());
}

} // namespace game_lib
