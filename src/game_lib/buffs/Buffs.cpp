/*
 * Keeps the list of active buffs, buys new ones, and animates extra cards into the draw pile. An
 * intro pops up card backs on the draw area, and flyToDrawPile then sends them down, with the pile
 * growing as each one lands. addBonusCardsToDrawPile runs both parts in one go; callers that split
 * them must keep the returned backs and pass them to endAddBonusCardIntro, or the cards are never
 * added.
 */
#include "game_lib/buffs/Buffs.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelTextRendered.h"
#include "vux/messages/Store.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr Point SHOW_POINT{420, 510};
constexpr double POP_TIME = 0.6;
constexpr double FADE_TIME = 0.4;
constexpr double HOLD_TIME = 0.3;
constexpr double CARD_INTERVAL = 0.1;
constexpr double FLIGHT_TIME = 0.2;

// Leaves the image at half size and fading in from transparent; the caller starts the scaling to
// full size, since backs and label grow differently.
void popUp(QuelElementContainer& layer, const Ref<QuelImage>& image, Point at, double fadeTime) {
    layer.addChild(image);
    image->interactive = false;
    image->center();
    image->setPosition(at);
    image->setScale(0.5);
    image->alpha = 0;
    GenericEaser::fadeIn(image, fadeTime);
}

void showLabel(QuelElementContainer& layer, Point at, int howmany) {
    const auto label = make<QuelTextRendered>(300, 100, "+" + std::to_string(howmany) + " CARDS",
                                              TextFormat{TextStyles::EMBEDDED_FONT_GAME, 25, 0x990000});
    label->setFilters({GlowFilter{0xFFFFCC, 1, 4, 4, 10}, DropShadowFilter{2, 45, 0, 0.4, 3, 3, 5}});
    popUp(layer, label, at, 0.2);
    GenericEaser::scaleTo(label, 1, 1, 0.3, GenericEaser::ACCEL);
    TimeMan::callAfter(closure([label] { GenericEaser::fadeOut(label, 0.2, {}, true); }), 0.8);
}

// Sends the backs off one after another, starting with the last in the list, which lies on top.
// Each landing adds one card to the pile, so the count follows the picture.
void flyToDrawPile(const Buffs::CardBacks& backs, double delay, const Callback<>& callback) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    const Callback<> land = closure([board] {
        board->addCardsToDrawPile(1);
        board->_cardFrame->cardHitPail();
    });
    for (auto back = backs.rbegin(); back != backs.rend(); ++back, delay += CARD_INTERVAL) {
        // The image is copied into the closure because the iterator will have moved on by the time
        // it runs.
        const auto fly = [board, land, image = *back] {
            GenericEaser::translateTo(image, board->drawPileX() - 5, 700, FLIGHT_TIME, GenericEaser::ACCEL, land, true);
        };
        TimeMan::callAfter(closure(fly), delay);
    }
    // Timed for a start delay of POP_TIME + HOLD_TIME. Five cards then leave from 0.9 to 1.3
    // seconds, the last lands at 1.5, and the callback comes at 1.6. With the shorter delay of
    // endAddBonusCardIntro the last lands at 0.9 and the callback still comes at 1.6. An empty
    // list calls back after 1.1.
    if (callback)
        TimeMan::callAfter(callback, backs.size() * CARD_INTERVAL + HOLD_TIME + POP_TIME + FLIGHT_TIME);
}

} // namespace

bool Buffs::isActive(const std::string& name) {
    return std::any_of(active.begin(), active.end(), [&](const auto& item) { return item->name() == name; });
}

// Gives a list that is never empty: "no" stands for no buffs, and an item without a name falls
// back to its SKU, then to "unknown".
std::vector<std::string> Buffs::getActiveBuffNames() {
    if (active.empty())
        return {"no"};
    std::vector<std::string> names;
    for (const Ref<msg::PremiumItem>& item : active)
        names.push_back(item->hasName() ? item->name() : item->hasSku() ? item->sku() : "unknown");
    return names;
}

bool Buffs::removeActiveBuff(const Ref<msg::PremiumItem>& item) {
    return Util::arrayRemove(active, item) >= 0;
}

// Nothing is changed or charged if the item can't be bought.
bool Buffs::buy(int itemId, double discount) {
    if (!PremiumItems::canBuy(itemId))
        return false;
    addActiveBuff(PremiumItems::getItem(itemId));
    const int price = PremiumItems::getPrice(itemId);
    // The discount is rounded and not the price, so halves favour the buyer: a price of 15 at 0.5
    // gives 7.5, rounded to 8, and 7 is charged.
    PlayerItems::removeBucks(price - toInt(roundHalfUp(price * discount)));
    PlayerItems::addItemToInventory(itemId);
    return true;
}

// Empty unless the settings choose helpers as the great shot bonus.
Buffs::ItemList Buffs::greatShots(bool usableOnly) {
    if (GameSettings::GreatShotBonusType() != "GreatShotHelper")
        return {};
    return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_GREATSHOT, usableOnly);
}

void Buffs::addBonusCardsToDrawPile(int howmany, const Callback<>& callback) {
    flyToDrawPile(startAddBonusCardIntro(SHOW_POINT.x, SHOW_POINT.y, howmany), POP_TIME + HOLD_TIME, callback);
}

// The returned backs stay on the draw area until they are flown to the pile. The optional callback
// marks the end of the pop, not of a flight.
Buffs::CardBacks Buffs::startAddBonusCardIntro(double x, double y, int howmany, const Callback<>& callback) {
    QuelElementContainer& layer = *GameRoot::currentBoard()->DrawArea;
    CardBacks backs;
    // `above` is the number of cards lying over this one. For five cards the x offsets run -8, -6,
    // -4, -2, 0, so the one added last is on top at `x` itself.
    for (int above = howmany - 1; above >= 0; --above) {
        backs.push_back(make<QuelImage>(CardImages::CardBackTexture));
        popUp(layer, backs.back(), {x - above * 2, y}, FADE_TIME);
        GenericEaser::scaleTo(backs.back(), 1, 1, POP_TIME, GenericEaser::BOUNCE);
    }
    showLabel(layer, {x, y}, howmany);
    if (callback)
        TimeMan::callAfter(callback, POP_TIME);
    return backs;
}

Buffs::CardBacks Buffs::startFatDeckIntro() {
    return startAddBonusCardIntro(SHOW_POINT.x, SHOW_POINT.y, FATDECK_CARDS);
}

Buffs::CardBacks Buffs::startSuperSizeDeckIntro(bool shifted) {
    return startAddBonusCardIntro(SHOW_POINT.x + (shifted ? 100 : 0), SHOW_POINT.y, SUPERSIZE_CARDS);
}

// Finishes an intro started earlier. The pop is taken to be over, so just the hold time passes
// before the first card leaves.
void Buffs::endAddBonusCardIntro(const CardBacks& cardbacks, const Callback<>& callback) {
    flyToDrawPile(cardbacks, HOLD_TIME, callback);
}

} // namespace game_lib
