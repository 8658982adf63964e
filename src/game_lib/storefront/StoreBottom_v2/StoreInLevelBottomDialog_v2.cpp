/*
 * Builds the panel that rises from the bottom of the screen for one item, and keeps its count,
 * price and tint up to date. constructed() lays out title, description and icon in that order, as
 * later parts take their places from earlier ones, and ends with setCount, which chooses between
 * the quantity badge and the buy badge. A tap on the icon buys directly or through the fullscreen
 * offer, and announceIfOwned then raises the event for what the player has. onPrevisHide slides
 * the panel away and leads to cleanup.
 */
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialog_v2.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/PremiumPowerupBase.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreen_v2.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/ButtonUtils.h"
#include "quelmar/QuelTarget.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelUtils.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

using Self = StoreInLevelBottomDialog_v2;

// Marks a description that comes with a picture; it is cut from the text before the text is shown.
constexpr std::string_view INFO_GRAPHIC_LABEL = "%INFO_GRAPHIC%";
constexpr double TEXT_DESCRIPTION_HEIGHT = 120;
constexpr double BUY_ICON_SCALE = 0.65;
constexpr double BUY_ICON_HIDDEN_SCALE = 0.01;
constexpr double PANEL_X = 700;
// A 4:3 screen, at 1.33, is neither; 960 by 640 is exactly 1.5, so wide but not very wide.
constexpr double WIDE_ASPECT = 1.5;
constexpr double VERY_WIDE_ASPECT = 1.6;
constexpr double LOCK_ANGLE = -15;
constexpr double ENTRANCE_DIP = 25;
constexpr double COUNT_STEP_SECONDS = 0.2;
constexpr double BADGE_SECONDS = 0.3;
constexpr double COIN_GAP = 6;
constexpr double TITLE_PLATE_MARGIN = 16;

Ref<QuelTextRendered> styledText(double width, double height, std::string_view text, int style, double size,
                                 TextAlign align, bool multiline = false) {
    const auto label =
        make<QuelTextRendered>(width, height, text, TextStyles::getTextFormat(style, size, align), multiline);
    label->setFilters(TextStyles::getTextFilters(style, size));
    return label;
}

// A coin purchase raises no item event, which the open panel and its armed powerup wait for.
void announceIfOwned(int itemId) {
    // Also runs when an offer closes with nothing bought; at a count of 0 no event goes out.
    if (const int count = PlayerItems::getInventoryItemCount(itemId); count > 0)
        GameRoot::Singleton->dispatchEvent(
            PlayerItemsEvent(PlayerItemsEvent::ItemUpdateEvent, Value::record({{"ID", itemId}, {"Quantity", count}})));
}

// The reference is emptied before the tween is stopped, so a tween stored there in the meantime is
// not lost. An empty reference is left alone.
void halt(Ref<GenericEaser>& tween) {
    if (const auto running = std::exchange(tween, nullptr))
        running->terminate();
}

} // namespace

StoreInLevelBottomDialog_v2::StoreInLevelBottomDialog_v2(const Ref<msg::PremiumItem>& item, bool tutorial,
                                                         Completion<> onClose, bool freePowerup)
    : StoreInLevelItemDialogBase(item, tutorial, std::move(onClose)), freePowerup(freePowerup) {}

void StoreInLevelBottomDialog_v2::constructed() {
    StoreInLevelItemDialogBase::constructed();
    const double aspect = double(AppBase::VisibleWidth) / AppBase::ScreenHeight;
    const bool wide = aspect >= WIDE_ASPECT;

    Background = addChild(make<QuelImage>(Textures::Store->getTexture("inst_storeMessage")));
    panelHeight = Background->texture()->Height();
    Background->setOffsetY(panelHeight);
    Background->setPosition(-35, 13);
    StopY = AppBase::ScreenHeight;
    // Starts out of sight. With a screen 640 high and a panel of 200, y starts at 850, so that
    // even a point 200 higher lies at 650, below the screen; it comes to rest at 640.
    setPosition(PANEL_X, StopY + panelHeight + 10);
    BackgroundRecess =
        addImage(Textures::Store->getTexture(wide ? "inst_recess_iPhone" : "inst_recess_iPad"), 3, 45 - panelHeight);

    createTitle();
    createDescription(wide);
    createIcon();
    // The buy badge is the panel's picture made small, still wider than the gap to the description: it tucks under
    // the recess, so that only its part beneath the icon shows.
    if (BuyIconContainer)
        setChildIndex(IconContainer, getChildIndex(BackgroundRecess));
    if (!Tutorial)
        createCloseButton(wide, aspect);
    // Last, since it tints the icon and chooses between the badges made above.
    setCount(false);
}

void StoreInLevelBottomDialog_v2::createTitle() {
    const std::string caption = LocalizedStrings::toUpperCase(PremiumItems::getName(Item->itemId()));
    const auto title = addChild(styledText(190, 60, caption, TextStyles::YELLOW_GAME, 40, TextAlign::Left));
    FilterList filters = title->filters();
    for (Filter& filter : filters)
        if (auto* glow = std::get_if<GlowFilter>(&filter))
            glow->alpha = 0.8;
    title->setFilters(std::move(filters));
    title->name = "title";
    title->setPosition(0, 10 - panelHeight);
    title->setOffsetY(title->textHeight() / 2);

    // The name stands on a plate as long as itself, which the panel's picture cannot be: that becomes the buy badge.
    const auto plate =
        addChildAt(make<QuelImage>(Textures::Store->getTexture("inst_storeTitlePlate")), getChildIndex(title));
    plate->name = "titlePlate";
    plate->interactive = false;
    plate->setOffsetY(plate->texture()->Height() / 2);
    plate->setPosition(title->position() - Point{TITLE_PLATE_MARGIN, 0});
    // A text 150 wide needs 150 + 32 = 182. A plate texture of 91 is then stretched to twice its
    // width, and reaches 16 beyond the text on both sides.
    plate->setScaleX((title->textWidth() + 2 * TITLE_PLATE_MARGIN) / plate->texture()->Width());
}

void StoreInLevelBottomDialog_v2::createDescription(bool wide) {
    TextDescriptionWidth = wide ? 353 : 295;
    std::string text = isLocked() ? StoreInLevelBase::getStoreItemLockedText(Item->itemId())
                                  : L(storefront::itemKey(*Item, "INFO_DESCRIPTION"));
    Ref<QuelTexture> graphic;
    // If no texture is found, `graphic` stays null and the text, without its marker, is laid out
    // over several lines as usual.
    if (text.find(INFO_GRAPHIC_LABEL) != std::string::npos) {
        text = replaceFirst(text, INFO_GRAPHIC_LABEL, "");
        graphic = Textures::Store->findTexture(storefront::itemKey(*Item, "INFO_GRAPHIC"));
    }
    DescriptionText = addChild(styledText(TextDescriptionWidth, TEXT_DESCRIPTION_HEIGHT, text, TextStyles::VIGA_OUTLINE,
                                          32, TextAlign::Left, !graphic));
    DescriptionText->setPosition(BackgroundRecess->position() + Point{15, 10});
    if (!graphic)
        return;
    const auto recess = BackgroundRecess->texture();
    // Centred in what the text leaves free: in a recess 120 high with a text of 40, the middle
    // lies (120 + 40) / 2 = 80 down.
    addImage(graphic, BackgroundRecess->x() + recess->Width() / 2 + 5,
             BackgroundRecess->y() + (recess->Height() + DescriptionText->textHeight()) / 2)
        ->center();
}

void StoreInLevelBottomDialog_v2::createIcon() {
    const double scale = Platform::current->cardPDAdjust();
    const auto art = Textures::getPremiumItemIconSmallTexture(Item->itemId());
    const Point size = art ? Point{art->Width(), art->Height()} * scale : Point{};
    IconContainer = addChild(make<QuelElementContainer>());
    IconContainer->name = "itemIcon";
    IconContainer->setPosition(-size.x / 2, -panelHeight / 2);
    Icon = IconContainer->addChild(make<QuelImage>(art));
    Icon->center();
    Icon->setScale(scale);
    // A free powerup has no badge at all, so BuyIconContainer and QuantityText stay null and later
    // code has to test for them.
    if (freePowerup)
        return;
    // A locked item that the player still owns gets neither a lock nor a buy badge.
    if (!isLocked())
        createBuyBadge(size);
    else if (count() == 0)
        createLock(size);
    createQuantityBadge(size);
}

void StoreInLevelBottomDialog_v2::createBuyBadge(Point iconSize) {
    // The listener is on the whole icon, so a tap beside the badge buys as well; onPurchasePressed
    // turns it away while any are owned.
    IconContainer->addEventListener(Util::TouchClickEvent, method(this, &Self::onPurchasePressed));
    BuyIconContainer = IconContainer->addChild(make<QuelElementContainer>());
    BuyIconContainer->setY(iconSize.y / 2);
    BuyIconContainer->setScale(BUY_ICON_HIDDEN_SCALE);
    BuyIconContainer->visible = false;

    // The panel's picture becomes the badge's; the recess stands by itself.
    constexpr Point SHRINK{0.8, 0.9};
    BuyIconContainer->addChild(Background)->center();
    Background->setScale(SHRINK.x, SHRINK.y);
    Background->setY(2);
    Background->interactive = false;

    PriceText = BuyIconContainer->addChild(styledText(Background->texture()->Width() * SHRINK.x - 16,
                                                      panelHeight * SHRINK.y - 16, L("UNAVAILABLE"),
                                                      TextStyles::GENERIC_BUTTON, 45, TextAlign::Center));
    PriceText->name = "price";
    PriceText->center();
    PriceText->setPosition(Background->position() - Point{2, 5});
    PriceCoin = BuyIconContainer->addChild(make<QuelImage>(Textures::MiscGame->getTexture("Coin")));
    PriceCoin->name = "priceCoin";
    PriceCoin->center();
    PriceCoin->visible = false;
    const auto product = InAppPurchase::getProductBySKU(Item->sku());
    // For InvalidProduct the product is asked for with a callback, and the badge reads as
    // unavailable until updatePrice runs.
    if (product && product == InAppPurchase::InvalidProduct)
        InAppPurchase::getProductBySkuWithCallback(Item->sku(), method(this, &Self::updatePrice));
    else if (product)
        updatePrice(product);
}

// A powerup sold for coins has no store price, which would read "Not Available": the badge shows its coins, as the
// buttons of its offer do.
void StoreInLevelBottomDialog_v2::updatePrice(const Ref<InAppProduct>& product) {
    const bool coins = product && product->tokenPrice() > 0;
    PriceText->setText(!product ? L("UNAVAILABLE")
                       : coins  ? Util::numberFormat(product->tokenPrice())
                                : product->localizedPrice());
    PriceCoin->visible = coins;
    const Point middle = Background->position() - Point{2, 5};
    if (!coins)
        return PriceText->setPosition(middle);
    // The coin and the number stand side by side about the middle.
    const double coinWidth = PriceCoin->texture()->Width() + COIN_GAP;
    // With a coin of 40 and a number of 60, the number moves right by 46 / 2 = 23 and spans -7 to
    // 53, while the coin moves left by 66 / 2 = 33 and spans -53 to -13. That leaves a gap of 6,
    // and the pair is centred.
    PriceText->setPosition(middle + Point{coinWidth / 2, 0});
    PriceCoin->setPosition(middle - Point{(PriceText->textWidth() + COIN_GAP) / 2, 0});
}

void StoreInLevelBottomDialog_v2::createLock(Point iconSize) {
    const bool next = PremiumItems::isNextToUnlock(Item->itemId());
    const auto art = Textures::Store->getTexture(next ? "inst_DialogLock" : "inst_DialogLockBlue");
    const auto lock = IconContainer->addImage(art, iconSize.x / 5, iconSize.y / 4, 1, 1, LOCK_ANGLE);
    lock->center();
    if (!next)
        return;
    const auto level =
        IconContainer->addChild(styledText(art->Width() * 0.9, art->Height() * 0.9, std::to_string(Item->minLevelid()),
                                           TextStyles::BROWN_GAME, 36, TextAlign::Center));
    level->center();
    level->setPosition(lock->x(), lock->y() + 10);
    level->setRotation(LOCK_ANGLE);
}

void StoreInLevelBottomDialog_v2::createQuantityBadge(Point iconSize) {
    // Two containers, one in the other: the outer fades and grows as the badge comes and goes, the
    // inner pulses with each step, so that the two tweens do not fight over one scale.
    QuantityShowContainer = IconContainer->addChild(make<QuelElementContainer>());
    QuantityShowContainer->setPosition(Point{5, 5} - iconSize * 0.5);
    QuantityShowContainer->alpha = 0;
    QuantityContainer = QuantityShowContainer->addChild(make<QuelElementContainer>());
    CurrentCount = purchased();
    QuantityText = QuantityContainer->addChild(
        styledText(110, 80, std::to_string(CurrentCount), TextStyles::GENERIC_BUTTON, 30, TextAlign::Center));
    QuantityText->name = "quantity";
    QuantityText->center();
}

void StoreInLevelBottomDialog_v2::createCloseButton(bool wide, double aspect) {
    const auto image = make<QuelImage>(Textures::Store->getTexture("inst_CloseBtn"));
    CloseButton =
        addChild(make<ButtonBase>(image, method(this, &Self::onClickClose), ButtonOptions{.disableOnClick = true}));
    CloseButton->name = "closeButton";
    CloseButton->setScale(wide ? 1.25 : 1);
    // The text starts at x 18, so the button stands at 18 + 353 + 10 = 381 on a very wide screen,
    // at 361 on a wide one and at 18 + 295 - 10 = 303 otherwise.
    CloseButton->setPosition(DescriptionText->x() + TextDescriptionWidth + (aspect >= VERY_WIDE_ASPECT ? 10 : -10),
                             -panelHeight);
    CloseButton->expandHitArea(2);
}

bool StoreInLevelBottomDialog_v2::isLocked() const {
    // During a level the lock follows that level's id; without a board or a level the base class
    // decides.
    const auto board = GameRoot::currentBoard();
    return board && board->Level ? PremiumItems::isLockedFromLevel(Item->itemId(), board->Level->id)
                                 : StoreInLevelItemDialogBase::isLocked();
}

void StoreInLevelBottomDialog_v2::show(Completion<> onShow) {
    StoreInLevelItemDialogBase::show();
    OnShow = std::move(onShow);
    if (Tutorial)
        setClickToClose(false);
    // Four fifths of SHOW_TIME go to the rise and the last fifth to a dip. EnterAnim is replaced
    // by the second tween, so that halting it stops whichever is running.
    EnterAnim =
        GenericEaser::translateTo(this, x(), StopY, 0.8 * SHOW_TIME, GenericEaser::POWERIN, closure(this, [this] {
                                      EnterAnim =
                                          GenericEaser::translateTo(this, x(), StopY + ENTRANCE_DIP, 0.2 * SHOW_TIME,
                                                                    GenericEaser::WAVE, method(this, &Self::onEntered));
                                      EnterAnim->Reset = true;
                                  }));

    const auto board = GameRoot::currentBoard();
    if (!board || !board->CardStage)
        return;
    board->CardStage->addChild(this);
    // Below the cards, so that a tap on one reaches the armed powerup.
    if (const int cards = board->CardStage->getChildIndex(board->CardHolder); cards >= 0)
        board->CardStage->addChildAt(ClickMask, cards);
    setUnusableIconState();
}

void StoreInLevelBottomDialog_v2::onEntered() {
    EnterAnim = nullptr;
    onVisible();
    OnShow.finish();
}

void StoreInLevelBottomDialog_v2::setUnusableIconState() {
    const auto store = storefront::currentStoreBar();
    // Shaded only when the player owns some and the bar's current powerup is not available. With
    // none owned the icon stays bright, because a tap on it then buys.
    const double shade = store && store->currPowerup() && !store->currPowerup()->available() && count() > 0 ? 0.8 : 1;
    QuelUtils::setObjectColor(Icon, shade, shade, shade);
}

void StoreInLevelBottomDialog_v2::setCount(bool animate) {
    setUnusableIconState();
    if (!QuantityText)
        return;
    if (count() > 0)
        showCount();
    else
        hideCount();
    // Only what is not yet queued is added. With 2 shown, 1 still queued and 5 purchased, 5 - 2 -
    // 1 = 2 more go in.
    if (animate)
        return changeQuantity(purchased() - CurrentCount - QuantityChange);
    CurrentCount = purchased();
    // A step that is still running finds nothing queued when it ends, and the chain stops.
    QuantityChange = 0;
    QuantityText->setText(std::to_string(CurrentCount));
}

void StoreInLevelBottomDialog_v2::changeQuantity(int delta) {
    QuantityChange += delta;
    // A running chain picks up the new steps by itself; starting another would make two run side
    // by side.
    if (!ChangingQuantity)
        updateQuantity();
}

// Moves the number by one and is called again when the pulse ends. From 3 with 2 queued it shows
// 4, then 5, and the third call finds 0 queued and ends the chain. A step that would lead below 0
// ends it too, whatever is still queued.
void StoreInLevelBottomDialog_v2::updateQuantity() {
    const int step = QuantityChange > 0 ? 1 : -1;
    ChangingQuantity = QuantityChange != 0 && CurrentCount + step >= 0;
    if (!ChangingQuantity) {
        CurrentCount = purchased();
        QuantityChange = 0;
        return;
    }
    CurrentCount += step;
    QuantityChange -= step;
    QuantityText->setText(std::to_string(CurrentCount));
    // 1.3 when counting up, 0.7 when counting down.
    const double peak = 1 + 0.3 * step;
    GenericEaser::scaleTo(QuantityContainer, peak, peak, COUNT_STEP_SECONDS, GenericEaser::WAVE,
                          method(this, &Self::updateQuantity))
        ->Reset = true;
}

void StoreInLevelBottomDialog_v2::showCount() {
    if (BuyIconContainer)
        BuyIconContainer->visible = false;
    // Nothing to do when none is purchased, or when the badge is already fully shown. A running
    // tween may be the one that hides it, so that one is replaced.
    if (purchased() <= 0 || (QuantityShowContainer->alpha == 1 && !ShowQuantityAnim))
        return;
    QuantityText->setText(std::to_string(purchased()));
    halt(ShowQuantityAnim);
    ShowQuantityAnim = GenericEaser::scaleTo(
        QuantityShowContainer, 1.2, 1.2, BADGE_SECONDS, GenericEaser::POWERINOUT, closure(this, [this] {
            ShowQuantityAnim =
                GenericEaser::scaleTo(QuantityShowContainer, 1, 1, BADGE_SECONDS / 2, GenericEaser::POWERINOUT,
                                      closure(this, [this] { ShowQuantityAnim = nullptr; }));
        }));
    ShowQuantityAnim->addProp("alpha", QuantityShowContainer->alpha, 1);
}

void StoreInLevelBottomDialog_v2::hideCount() {
    // A badge that is already transparent needs no tween, as on the first call from constructed().
    if (QuantityShowContainer->alpha != 0 || ShowQuantityAnim) {
        halt(ShowQuantityAnim);
        ShowQuantityAnim =
            GenericEaser::scaleTo(QuantityShowContainer, 0.5, 0.5, BADGE_SECONDS, GenericEaser::POWERINOUT,
                                  closure(this, [this] { ShowQuantityAnim = nullptr; }));
        ShowQuantityAnim->addProp("alpha", QuantityShowContainer->alpha, 0);
    }
    showAddQuantitySign();
}

void StoreInLevelBottomDialog_v2::showAddQuantitySign() {
    if (isLocked() || !BuyIconContainer)
        return;
    halt(AddQuantitySignAnim);
    BuyIconContainer->visible = true;
    // showCount hides the badge without shrinking it. It therefore bounces in from its tiny
    // starting size the first time, and once it has reached BUY_ICON_SCALE it reappears at once.
    if (BuyIconContainer->scaleX() != BUY_ICON_SCALE)
        AddQuantitySignAnim = GenericEaser::scaleTo(BuyIconContainer, BUY_ICON_SCALE, BUY_ICON_SCALE, BADGE_SECONDS,
                                                    GenericEaser::BOUNCE);
}

void StoreInLevelBottomDialog_v2::onPurchasePressed() {
    if (count() > 0 || Purchasing)
        return;
    if (GameSettings::UseStoreFullScreenPurchase) {
        // The closures hold the item's id and not this panel, so they do not depend on its still
        // being open.
        ButtonUtils::pulseButton(IconContainer, closure([itemId = Item->itemId()] {
                                     StoreInLevelBottomDialogFullscreen_v2::showCurrent(
                                         itemId, closure([itemId] { announceIfOwned(itemId); }));
                                 }));
        return;
    }
    // Set before the pulse, so that a tap during it or during the purchase is ignored.
    Purchasing = true;
    ButtonUtils::pulseButton(IconContainer, method(this, &Self::buyItem));
}

void StoreInLevelBottomDialog_v2::buyItem() {
    InAppPurchase::buyProduct(Item->sku(), method(this, &Self::onPurchaseComplete));
}

void StoreInLevelBottomDialog_v2::onPurchaseComplete(bool success) {
    Purchasing = false;
    if (success)
        announceIfOwned(Item->itemId());
    else
        close();
}

void StoreInLevelBottomDialog_v2::onPrevisHide() {
    StoreInLevelItemDialogBase::onPrevisHide();
    halt(EnterAnim);
    // A caller still waiting for the entrance gets its answer even if the panel is closed halfway.
    OnShow.finish();
    // A hop of 15 up in 0.05 seconds, then 1000 down in 0.3, so that cleanup runs after about
    // 0.35.
    GenericEaser::translateTo(this, x(), y() - 15, 0.05, GenericEaser::DEACCEL, closure(this, [this] {
                                  GenericEaser::translateTo(this, x(), y() + 1000, 0.3, GenericEaser::ACCEL,
                                                            method(this, &Self::cleanup));
                              }));
}

void StoreInLevelBottomDialog_v2::cleanup() {
    // Otherwise a late price could be written to a panel already taken down.
    InAppPurchase::cancelGetProductBySkuWithCallback(method(this, &Self::updatePrice));
    for (Ref<GenericEaser>* tween : {&ShowQuantityAnim, &AddQuantitySignAnim, &EnterAnim})
        halt(*tween);
    StoreInLevelItemDialogBase::cleanup();
    if (CloseButton)
        CloseButton->cleanup();
    OnShow = {};
}

void StoreInLevelBottomDialogGreatShot_v2::constructed() {
    StoreInLevelBottomDialog_v2::constructed();
    // Emptying the member makes showCount and showAddQuantitySign skip the badge from now on. The
    // panel's picture, by now a child of the badge, goes with it. Locked and free items have no
    // badge to remove.
    if (const auto badge = std::exchange(BuyIconContainer, nullptr))
        badge->removeFromParent();
}

} // namespace game_lib
