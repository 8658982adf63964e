/*
 * Builds a queue with one entry for each icon to show, piles the icons up and deals them out along
 * curved paths. The constructor sets everything going; tween callbacks and timers then lead from
 * the swing to beginDealing and on from card to card through dealCard, fly and credit. Cards leave
 * the queue from the front, and when an awaited one lands, the queue tells whether the store turns
 * to another item or the animation ends. Stage input stays off from the constructor until cleanup,
 * so every route has to end there.
 */
#include "game_lib/effects/DispensePowerupCards.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelStage.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr int LIFE = PremiumItems::ITEMID_LIFE;
constexpr int COINS = PremiumItems::ITEMID_COINS;
constexpr int STAR = PremiumItems::ITEMID_STAR;

constexpr int USUAL_COIN_ICONS = 20;
constexpr double PILE_SCATTER = 20;
constexpr double PILE_TILT = 8;
constexpr double BURST_TIME = 0.2;
constexpr double DARKNESS_ALPHA = 0.4;
constexpr double DARKNESS_FADE_TIME = 0.2;
constexpr double FIRST_CARD_DELAY = 0.3;
constexpr double NEXT_ITEM_DELAY = 0.1;
constexpr double LONGEST_DEAL = 5;
constexpr Point LIVES_OFFSET{80, 0};
constexpr Point BELOW_SCREEN{700, 800};

Ref<QuelTexture> drawIcon(std::string_view clipName, double scale) {
    const Ref<Clip> clip = clips::createStopped(clipName);
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    return clips::rasterise(clip);
}

// An item without a picture shows as a face-down card.
Ref<QuelTexture> iconOf(int itemId) {
    switch (itemId) {
    case LIFE: return drawIcon("link_lifeIcon", 1.5);
    case COINS: return drawIcon("link_silverToken", 0.6);
    case STAR: return drawIcon("link_starFull_thinBorder", 1.5);
    default:
        const auto image = PremiumItems::ImageClassMap.find(itemId);
        return image != PremiumItems::ImageClassMap.end() ? drawIcon(image->second, 1) : CardImages::CardBackTexture;
    }
}

Ref<StoreInLevelBase> currentStore() {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    return board ? board->Store : nullptr;
}

} // namespace

DispensePowerupCards::DispensePowerupCards(const std::vector<int>& items, const std::vector<int>& quantities,
                                           Point startPos, double startScale, std::optional<Point> endPos,
                                           double endScale, std::optional<Point> cardDest, double cardDestScale,
                                           Completion<> onComplete, bool darken)
    : fixedDest(cardDest), CardDestScale(cardDestScale), OnComplete(std::move(onComplete)) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // Settled before addDarkness, which asks receivingStore where the dark sheet belongs. A fixed
    // destination or a finished game rules the store out.
    DistributeToStore = !fixedDest && board && !board->GameOver;
    for (size_t i = 0; i < items.size(); ++i)
        listCards(items[i], i < quantities.size() ? quantities[i] : 1);
    buildPile();

    QuelStage& stage = *GameRoot::GameStage;
    emitBurst(stage.getDefaultUILayer(), Particles::BombConfig, startPos, BURST_TIME, Particles::BombTexture);
    // The sheet goes in before the pile is added to the top layer. With a fixed destination both
    // share that layer, and the other order would darken the icons too.
    if (darken)
        addDarkness();
    stage.getLayerTop()->addChild(this);
    stage.interactive = false;
    swing(startPos, startScale, endPos.value_or(Point{AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0}),
          endScale);
}

void DispensePowerupCards::listCards(int itemId, int quantity) {
    if (quantity <= 0)
        return;
    // Coins are grouped to keep the pile small, and the remainder gets an icon of its own. For 250
    // coins each icon stands for 12, which gives one icon of 10 and twenty of 12. Below 40 coins
    // the division yields at most 1, so each coin has its own icon.
    const int perIcon = itemId == COINS ? std::max(1, quantity / USUAL_COIN_ICONS) : 1;
    if (const int remainder = quantity % perIcon)
        Cards.push_back({itemId, remainder});
    Cards.insert(Cards.end(), quantity / perIcon, {itemId, perIcon});
}

void DispensePowerupCards::buildPile() {
    CardContainer = addChild(make<QuelElementContainer>());
    SentContainer = addChild(make<QuelElementContainer>());
    std::map<int, Ref<QuelTexture>> textures;
    // Built from the last card to the first, so that the next card to be dealt lies on top of the
    // pile.
    for (auto card = Cards.rbegin(); card != Cards.rend(); ++card) {
        // A reference into the map, so that the picture drawn for the first icon of an item is
        // stored and shared by the others.
        Ref<QuelTexture>& texture = textures[card->itemId];
        if (!texture)
            texture = iconOf(card->itemId);
        const Rectangle bounds = texture->getBounds();
        card->icon = CardContainer->addImage(texture);
        // The offset is the middle of the texture's bounds, so the icon tilts and spins about its
        // centre: bounds from -10 with a width of 40 give 10.
        card->icon->setOffset(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        card->icon->setPosition({Util::randSpread(PILE_SCATTER), Util::randSpread(PILE_SCATTER)});
        card->icon->setRotation(Util::randSpread(PILE_TILT));
    }
}

// It lies beneath whatever receives the icons.
void DispensePowerupCards::addDarkness() {
    const QuelStage& stage = *GameRoot::GameStage;
    Darkness = make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0x000000);
    const Ref<StoreInLevelBase> store = receivingStore();
    // Taking the store's own index pushes the store one place up, which leaves the sheet directly
    // beneath it.
    if (const auto holder = store ? store->parent() : nullptr)
        holder->addChildAt(Darkness, holder->getChildIndex(store));
    else if (DistributeToStore)
        GameRoot::currentBoard()->CardEffects->addChild(Darkness);
    else
        (fixedDest ? stage.getLayerTop() : stage.getDefaultUILayer())->addChild(Darkness);
    // The sheet's parent differs from case to case, so the left edge of the visible area is
    // converted through global coordinates. This needs the sheet to have its parent already.
    const Point corner = stage.getLayerTop()->localToGlobal({static_cast<double>(AppBase::VisibleOffset), 0});
    Darkness->setPosition(Darkness->parent()->globalToLocal(corner));
    GenericEaser::ease(Darkness, DARKNESS_FADE_TIME, GenericEaser::LINEAR)->addProp("alpha", 0, DARKNESS_ALPHA);
}

void DispensePowerupCards::swing(Point from, double fromScale, Point to, double toScale) {
    // The control point lies two thirds of the way across but one third of the way down, which
    // bends the path: from (0, 0) to (300, 300) it is (200, 100).
    const Point control = from + Point{(to.x - from.x) * 2 / 3, (to.y - from.y) / 3};
    make<BezierTranslate>(this, from, control, to, std::nullopt, MOVE_TO_POSITION_TIME, GenericEaser::ACCEL);
    setScale(fromScale);
    GenericEaser::scaleTo(this, toScale, toScale, MOVE_TO_POSITION_TIME, GenericEaser::BOUNCE,
                          method(this, &DispensePowerupCards::beginDealing));
}

void DispensePowerupCards::beginDealing() {
    // With nothing to deal no landing would ever lead to cleanup, so the input has to be given
    // back here.
    if (Cards.empty()) {
        OnComplete.finish();
        return cleanup();
    }
    if (const auto store = currentStore(); store && !fixedDest)
        store->showPowerup(Cards.front().itemId);
    // Caps the time spent dealing. 62 cards at 0.08 s take 4.96 s and keep their pace; 100 cards
    // would take 8 s, so the delay drops to 0.05 s.
    if (DispenseDelay * Cards.size() > LONGEST_DEAL) {
        DispenseDelay = LONGEST_DEAL / Cards.size();
        Console::info(fmt::format("Long Dispense animation. Reducing delay to {}s", DispenseDelay));
    }
    // Aiming waits until now because the targets are converted into the pile's own space, which
    // moves and scales during the swing.
    const auto dealFirst = [this] {
        aim();
        SoundEffects::play(SoundEffects::Deal);
        dealCard();
    };
    TimeMan::callAfter(closure(this, dealFirst), FIRST_CARD_DELAY);
}

void DispensePowerupCards::aim() {
    const Ref<QuelElementContainer> layer = GameRoot::GameStage->getLayerTop();
    const Ref<StoreInLevelBase> store = currentStore();
    CardDest = globalToLocal(store && !fixedDest ? store->getPolePosition()
                                                 : layer->localToGlobal(fixedDest.value_or(BELOW_SCREEN)));
    // Leaving counterDests empty is what sends lives, coins and stars to the fixed point as well.
    if (fixedDest)
        return;
    const Ref<NotificationStrip> strip = TitleScreen::getNotificationStrip();
    counterDests = {{LIFE, globalToLocal(strip->getLivesIconsPos()) + LIVES_OFFSET},
                    {COINS, globalToLocal(strip->getTokensIconPos())},
                    {STAR, globalToLocal(strip->getStarsIconPos())}};
}

// The store has to turn to each item's tile, so there the last icon of an item is awaited.
void DispensePowerupCards::dealCard() {
    // A copy, since pop_front destroys the entry.
    const Card card = Cards.front();
    Cards.pop_front();
    const bool awaited = Cards.empty() || (receivingStore() && Cards.front().itemId != card.itemId);
    fly(card, awaited);
    // The chain goes on either from this timer or from the awaited landing, never from both. With
    // a store and the cards A, A, B, the first A sets the timer, while the second A and B are
    // awaited.
    if (!awaited)
        TimeMan::callAfter(method(this, &DispensePowerupCards::dealCard), DispenseDelay);
}

void DispensePowerupCards::fly(const Card& card, bool awaited) {
    // Index 0 puts each icon beneath those sent before it. Its position stays valid, as both
    // containers lie at the same place within the pile.
    SentContainer->addChildAt(card.icon, 0);
    const Point start = card.icon->position();
    const Point end = counterDests.contains(card.itemId) ? counterDests.at(card.itemId) : CardDest;
    // Both cases bow the path upwards. An icon that rises goes up first and then across; one that
    // falls goes across first and then down.
    const Point control = end.y < start.y ? Point{start.x, end.y} : Point{end.x, start.y};
    // The card is captured by value because the caller's copy is gone by the time the icon lands.
    const auto land = [this, card, awaited] {
        card.icon->removeFromParent();
        credit(card);
        if (awaited)
            onAwaitedCardLanded();
    };
    make<BezierTranslate>(card.icon, start, control, end, std::nullopt, CARD_DISPENSE_TIME, GenericEaser::ACCEL,
                          closure(this, land));
    const double scale = landingScale(card.itemId);
    GenericEaser::scaleTo(card.icon, scale, scale, CARD_DISPENSE_TIME, GenericEaser::LINEAR);
    const double spin = Util::randRange(360, 540);
    GenericEaser::rotateTo(card.icon, Util::randNumber(1) > 0.5 ? -spin : spin, CARD_DISPENSE_TIME,
                           GenericEaser::LINEAR);
}

// Coins shrink to a fixed size whatever scale the caller gave. Lives and stars take half of that
// scale; other items take half of it for a fixed point or a running board and a quarter otherwise,
// adjusted for the platform.
double DispensePowerupCards::landingScale(int itemId) const {
    if (itemId == COINS)
        return 0.3;
    if (itemId == LIFE || itemId == STAR)
        return CardDestScale / 2;
    return CardDestScale * (fixedDest || DistributeToStore ? 0.5 : 0.25) * Platform::current->cardPDAdjust();
}

void DispensePowerupCards::credit(const Card& card) const {
    const Ref<NotificationStrip> strip = TitleScreen::getNotificationStrip();
    if (card.itemId == LIFE)
        return strip->incrementLives(1);
    if (card.itemId == COINS) {
        // Adds what this icon stands for, so that the icons together come to the full quantity.
        strip->incrementTokens(card.coins);
        SoundEffects::play("addcoins");
        return;
    }
    if (card.itemId == STAR)
        strip->addStars(1);
    const Ref<StoreInLevelBase> store = receivingStore();
    if (const auto tile = store ? store->getStoreItem(card.itemId) : nullptr) {
        tile->bounceItem(15, 0.1);
        // An item may land many icons, so the display is released only if it is still paused.
        if (tile->isDisplayPaused())
            tile->unpauseDisplayUpdate(true);
    }
}

void DispensePowerupCards::onAwaitedCardLanded() {
    if (!Cards.empty())
        return TimeMan::callAfter(method(this, &DispensePowerupCards::turnStoreToNextItem), NEXT_ITEM_DELAY);
    // Cleanup waits for the next frame, as this runs inside the landing icon's own callback. Input
    // is therefore still blocked when the completion is called.
    TimeMan::callAfterNextFrame(method(this, &DispensePowerupCards::cleanup));
    OnComplete.finish();
}

void DispensePowerupCards::turnStoreToNextItem() {
    const auto goOn = [this] { TimeMan::callAfter(method(this, &DispensePowerupCards::dealCard), NEXT_ITEM_DELAY); };
    // Looked up afresh, as the store may have gone since the last card. The queue cannot be empty
    // here, because onAwaitedCardLanded checks it and no deal is pending meanwhile.
    if (const Ref<StoreInLevelBase> store = receivingStore())
        store->showPowerup(Cards.front().itemId, closure(this, goOn));
    else
        goOn();
}

Ref<StoreInLevelBase> DispensePowerupCards::receivingStore() const {
    return DistributeToStore ? currentStore() : nullptr;
}

void DispensePowerupCards::cleanup() {
    // There is no sheet if darkening was not asked for, and it has no parent if it has already
    // been taken off its layer.
    if (Darkness && Darkness->parent())
        GenericEaser::fadeOut(Darkness, DARKNESS_FADE_TIME, {}, true);
    GameRoot::GameStage->interactive = true;
    removeChildren();
    removeFromParent();
}

} // namespace game_lib
