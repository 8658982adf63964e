/*
 * Keeps the catalogue of items a player can buy and answers what they cost, when they unlock and
 * whether they can be bought. The catalogue starts from a built-in table, and setPremiumItems lays
 * other items over it by id. Lookups hand out the shared item objects, so a change to one is seen
 * by later queries. A purchase runs from buyItemWithCallback through the store or the player's own
 * currency into the inventory, and from there, if asked, onto the running board. Level, balance
 * and inventory come from PlayerItems.
 */
#include "game_lib/player/PremiumItems.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

using Currency = msg::PremiumItem::Currency;
using Item = Ref<msg::PremiumItem>;
using P = PremiumItems;

struct BuiltInItem {
    int id;
    const char* name;
    const char* category;
    int unlockLevel;
    int price;
    const char* sku;
    // Without a placement the limit is not written to the item either, so a limit needs a
    // placement beside it.
    const char* salePlacement = nullptr;
    int limit = 0;
    // Rows with this flag get an explicit false; the others leave the field unset.
    bool saysNotOnSale = false;
};

// The order of rows does not matter, since the catalogue is keyed by id. Ids must differ, or the
// later row replaces the earlier one.
constexpr BuiltInItem BUILT_IN_ITEMS[] = {
    {P::ITEMID_PLUS5, "plus5cards", P::CATEGORY_GAME, 7, 5000, "plus5"},
    {P::ITEMID_ZOVAVEZI, "zovavezi", P::CATEGORY_BUFFPREMIUM, 8, 1000, "zovavezi"},
    {P::ITEMID_XRAY, "xray", P::CATEGORY_GAME, 1000000, 5000, "xray"},
    {P::ITEMID_DEFUSER, "defuser", P::CATEGORY_BUFF, 62, 5000, "defuser"},
    {P::ITEMID_SHUFFLE, "shuffle", P::CATEGORY_BUFF, 6, 5000, "shuffle"},
    {P::ITEMID_MEGA, "megas", P::CATEGORY_MEGA, 15, 13000, "mega"},
    {P::ITEMID_JOKER, "joker", P::CATEGORY_BUFF, 14, 1000, "joker", nullptr, 0, true},
    {P::ITEMID_BULLSEYE, "bullseye", P::CATEGORY_BUFF, 10, 5000, "bullseye"},
    {P::ITEMID_GREATSHOT, "greatshot", P::CATEGORY_GREATSHOT, 4, 0, "greatshot"},
    {P::ITEMID_NEWPLAYER, "newplayer", P::CATEGORY_BUNDLE, 9, 0, "newplayer", "newplayer_playhaven", 1},
    {P::ITEMID_STOREBUNDLE, "storebundle", P::CATEGORY_BUNDLE, 0, 0, "storebundle", "storebundle_playhaven"},
    {P::ITEMID_PERKBUFF, "perkbuff", P::CATEGORY_PERKBUFF, 0, 0, "perkbuff", "perkbuff_playhaven"},
    {P::ITEMID_TICKETSREFILL, "ticketrefill", P::CATEGORY_TICKETSREFILL, 0, 0, "tickets-refill",
     "ticketrefill_playhaven"},
    {P::ITEMID_TICKET, "ticket", P::CATEGORY_TICKETSREFILL, 0, 0, "ticket", "ticket_playhaven"},
};

// Bought with game currency, an item costs the price of this tier.
constexpr int GAME_CURRENCY_TIER = 1;

Item makeItem(const BuiltInItem& row) {
    auto item = make<msg::PremiumItem>();
    item->setItemId(row.id);
    item->setName(row.name);
    item->setCategory(row.category);
    item->setMinLevelid(row.unlockLevel);
    // A built-in item has a one-element price list, so getPrice returns the same price for every
    // tier.
    item->setPrice({row.price});
    item->setPriceCurrency(Currency::IAP);
    item->setSku(row.sku);
    if (row.saysNotOnSale)
        item->setIsOnSale(false);
    if (row.salePlacement) {
        item->setSalePlacement(row.salePlacement);
        item->setLimit(row.limit);
    }
    return item;
}

// Built on first use and kept for the life of the program. Callers get a reference to the one map,
// which is how setPremiumItems changes it for everyone.
std::map<int, Item>& catalogue() {
    static std::map<int, Item> items = [] {
        std::map<int, Item> builtIn;
        for (const BuiltInItem& row : BUILT_IN_ITEMS)
            builtIn[row.id] = makeItem(row);
        return builtIn;
    }();
    return items;
}

// Results come in order of item id. The test gets a dereferenced item, so the catalogue must not
// hold null entries.
template <class Test>
P::ItemList itemsWhere(Test test) {
    P::ItemList items;
    for (const auto& [itemId, item] : catalogue())
        if (test(*item))
            items.push_back(item);
    return items;
}

// When several items match, the one with the lowest id is returned; no match gives null.
template <class Test>
Item firstItemWhere(Test test) {
    const P::ItemList items = itemsWhere(test);
    return items.empty() ? nullptr : items.front();
}

// Great shot is not a powerup here; getNextPowerupToUnlock adds it under its own condition.
bool isPowerup(const msg::PremiumItem& item) {
    return item.category() == P::CATEGORY_MEGA || item.category() == P::CATEGORY_BUFF ||
           item.category() == P::CATEGORY_BUFFPREMIUM;
}

// An unknown item belongs to no category. A true result therefore also proves that the item
// exists, which shouldShowItemTutorial relies on.
bool isInCategories(int itemId, const SettingList& categories) {
    const Item item = P::getItem(itemId);
    return item && categories.contains(item->category());
}

// Meant for items priced in coins or tees. canBuy also accepts store items, and the else branch
// would charge those in tees, so buyItemWithCallback sends them to the store first. The check and
// the charge use the same tier, so the amount tested is the amount taken.
bool buyWithGameCurrency(int itemId) {
    if (!P::canBuy(itemId, GAME_CURRENCY_TIER))
        return false;
    PlayerItems::addItemToInventory(itemId, 1);
    const int price = P::getPrice(itemId, GAME_CURRENCY_TIER);
    if (P::getPriceCurrency(itemId) == Currency::COINS)
        PlayerItems::removeBucks(price);
    else
        PlayerItems::removeTees(price);
    return true;
}

bool applyToRunningLevel(const Item& item) {
    const auto board = GameRoot::currentBoard();
    // useItem must stay last in this condition: it spends the item, and the earlier tests make
    // sure that a level is running and a copy is owned.
    if (!board || !board->Running || PlayerItems::getInventoryItemCount(item->itemId()) <= 0 ||
        !PlayerItems::useItem(item->itemId()))
        return false;
    // Buffs are switched on here. Other categories are spent and reported as applied, with no
    // further effect from this function.
    if (item->category() == P::CATEGORY_BUFF)
        Buffs::addActiveBuff(item);
    return true;
}

} // namespace

const std::map<int, std::string> PremiumItems::ImageClassMap = {
    {ITEMID_ZOVAVEZI, "link_powerup1002"}, {ITEMID_DEFUSER, "link_powerup1004"},
    {ITEMID_SHUFFLE, "link_powerup1005"},  {ITEMID_ANTISPECIAL_CARD, "link_powerup1006"},
    {ITEMID_MEGA, "link_powerup1008"},     {ITEMID_JOKER, "link_powerup1009"},
    {ITEMID_BULLSEYE, "link_powerup1010"},
};

// An item with a known id replaces the whole built-in entry, unlock level and prices included.
// Built-in items that are not in the list stay as they were.
void PremiumItems::setPremiumItems(const ItemList& items) {
    for (const Item& item : items)
        catalogue()[item->itemId()] = item;
}

// Uses find so that asking for an unknown id does not leave a null entry in the catalogue.
Item PremiumItems::getItem(int itemId) {
    const auto found = catalogue().find(itemId);
    return found == catalogue().end() ? nullptr : found->second;
}

Item PremiumItems::getItemByName(std::string_view name) {
    return firstItemWhere([&](const msg::PremiumItem& item) { return item.name() == name; });
}

Item PremiumItems::getItemBySKU(std::string_view sku) {
    // front() needs at least one character, so an empty sku is turned away first.
    if (sku.empty())
        return nullptr;
    // Cuts a suffix such as the bundle group that getBundleOfferSku adds, so "storebundle_b" finds
    // "storebundle". A sku that starts with an underscore is kept whole, since cutting it would
    // leave nothing.
    const std::string_view base = sku.front() == '_' ? sku : sku.substr(0, sku.find('_'));
    return firstItemWhere([&](const msg::PremiumItem& item) { return item.sku() == base; });
}

std::string PremiumItems::getName(int itemId) {
    const Item item = getItem(itemId);
    // The text key is built from the item's name: "plus5cards" is looked up as "ITEM_PLUS5CARDS".
    return item ? L("ITEM_" + asciiUpper(item->name())) : "";
}

int PremiumItems::getPrice(int itemId, int tier) {
    const Item item = getItem(itemId);
    if (!item || item->price().empty())
        return 0;
    // A tier outside the list takes the nearest price. With prices 100 and 80, tier 1 and tier 5
    // both give 80, and tier -1 gives 100. The empty list is handled above because clamp needs an
    // upper bound that is not below 0.
    return item->price()[std::clamp(tier, 0, static_cast<int>(item->price().size()) - 1)];
}

int PremiumItems::getPriceCurrency(int itemId) {
    const Item item = getItem(itemId);
    return item ? item->priceCurrency() : 0;
}

// Items sold through the store show the store's localized price, or nothing while the product is
// unknown. Others show the plain number for the tier.
std::string PremiumItems::getPriceString(int itemId, int tier) {
    if (getPriceCurrency(itemId) != Currency::IAP)
        return Util::numberFormat(getPrice(itemId, tier));
    const auto product = InAppPurchase::getProductBySKU(getItem(itemId)->sku());
    return product && product != InAppPurchase::InvalidProduct ? product->localizedPrice() : "";
}

bool PremiumItems::isOnSale(int itemId) {
    const Item item = getItem(itemId);
    return item && item->isOnSale();
}

// Without a current bundle offer there is no sku to look up, so no item is part of a bundle.
bool PremiumItems::isPartOfBundle(int itemId) {
    const auto sku = PlayerItems::getBundleOfferSku();
    const auto product = sku ? InAppPurchase::getProductBySKU(*sku) : nullptr;
    return product && std::count(product->itemIDs.begin(), product->itemIDs.end(), itemId) > 0;
}

// An unknown item counts as locked.
bool PremiumItems::isLocked(int itemId) {
    const Item item = getItem(itemId);
    return !item || PlayerItems::getCurrentLevelID() < item->minLevelid();
}

// Takes the level being played into account. For an item unlocking at 10, a player whose current
// level is 10 has it on level 10 but not when replaying level 9; from current level 11 on it is
// open everywhere.
bool PremiumItems::isLockedFromLevel(int itemId, int levelId) {
    const Item item = getItem(itemId);
    return !item || (PlayerItems::getCurrentLevelID() <= item->minLevelid() && levelId != item->minLevelid());
}

Item PremiumItems::getPowerupUnlockAtLevel(int levelId) {
    return firstItemWhere([&](const msg::PremiumItem& item) {
        return item.minLevelid() == levelId && isValidCategoryForTutorial(item.itemId());
    });
}

// Both the level played and the player's current level must be the unlock level, so replaying that
// level later does not bring the tutorial back.
bool PremiumItems::shouldShowItemTutorial(int itemId, int levelId, bool free) {
    const bool teachable = free ? isValidFreeCategory(itemId) : isValidCategoryForTutorial(itemId);
    return teachable && getItem(itemId)->minLevelid() == levelId && PlayerItems::getCurrentLevelID() == levelId;
}

bool PremiumItems::isValidFreeCategory(int itemId) {
    return isInCategories(itemId, GameSettings::AvailableFreeItemCategories);
}

bool PremiumItems::isValidCategoryForTutorial(int itemId) {
    return isInCategories(itemId, GameSettings::AvailableTutorialItemCategories);
}

Item PremiumItems::getNextPowerupToUnlock() {
    const auto board = GameRoot::currentBoard();
    if (!board || !board->Level)
        return nullptr;
    const bool greatShotCounts = GameSettings::GreatShotBonusType() == GameSettings::GREAT_SHOT_HELPER;
    Item next;
    for (const auto& [itemId, item] : catalogue()) {
        const bool counts = isPowerup(*item) || (greatShotCounts && item->category() == CATEGORY_GREATSHOT);
        // The strict comparison means that of two items unlocking at the same level, the one with
        // the lower id is chosen.
        if (counts && isLockedFromLevel(itemId, board->Level->id) && (!next || item->minLevelid() < next->minLevelid()))
            next = item;
    }
    return next;
}

bool PremiumItems::isNextToUnlock(int itemId) {
    const Item next = getNextPowerupToUnlock();
    return next && next->itemId() == itemId;
}

void PremiumItems::unlockAllPowerups() {
    // The list holds the catalogue's own items, so this changes their unlock level for all later
    // queries. Items put in afterwards by setPremiumItems bring their own levels.
    for (const Item& item : itemsWhere(isPowerup))
        item->setMinLevelid(1);
}

PremiumItems::ItemList PremiumItems::getItemsByCategory(std::string_view category, bool usableOnly) {
    return itemsWhere([&](const msg::PremiumItem& item) {
        // X-ray is left out whatever the category. With usableOnly, a locked item still appears if
        // the player owns one.
        return item.category() == category && item.itemId() != ITEMID_XRAY &&
               (!usableOnly || !isLocked(item.itemId()) || PlayerItems::getInventoryItemCount(item.itemId()) > 0);
    });
}

PremiumItems::ItemList PremiumItems::getPowerupsByWorld(const WorldDescriptor* world, bool unlockedOnly) {
    if (!world || world->levels.empty())
        return {};
    return itemsWhere([&](const msg::PremiumItem& item) {
        // An item belongs to a world if it unlocks no later than the world's last level; one
        // without an unlock level fits every world. unlockedOnly then also tests the player's own
        // progress.
        return isPowerup(item) && (!item.hasMinLevelid() || item.minLevelid() <= world->levels.back()->id) &&
               !(unlockedOnly && isLocked(item.itemId()));
    });
}

// For store items the price plays no part; the store must be available and the player logged in.
// For game currency a price of 0, which getPrice also returns when no price is set, means not for
// sale.
bool PremiumItems::canBuy(int itemId, int tier) {
    const int price = getPrice(itemId, tier);
    switch (getPriceCurrency(itemId)) {
    case Currency::IAP: return InAppPurchase::isAvailable() && LoginHelper::isLoggedIn();
    case Currency::COINS: return price > 0 && price <= PlayerItems::getTokens();
    case Currency::TEES: return price > 0 && price <= PlayerItems::getTees();
    default: return false;
    }
}

// An owned item is not bought again but goes straight to use. onComplete reports whether the item
// was applied to a running level, not whether it was bought, so without autoConsume it gets false.
void PremiumItems::buyItemWithCallback(const Item& item, Completion<bool> onComplete, bool autoConsume) {
    // Captures by value, because a store purchase may finish after this function has returned.
    const auto finish = [item, onComplete, autoConsume](bool obtained) {
        onComplete(obtained && autoConsume && applyToRunningLevel(item));
    };
    if (PlayerItems::getInventoryItemCount(item->itemId()) > 0)
        finish(true);
    else if (item->priceCurrency() == Currency::IAP)
        InAppPurchase::buyProduct(item->sku(), closure(finish));
    else
        finish(buyWithGameCurrency(item->itemId()));
}

// Buffs are looked up by name. For megas any current mega purchase counts, whichever item is
// passed. Other categories and null are inactive.
bool PremiumItems::isActive(const Item& item) {
    if (item && item->category() == CATEGORY_BUFF)
        return Buffs::isActive(item->name());
    return item && item->category() == CATEGORY_MEGA && MegaPowerup::getCurrentPurchase();
}

} // namespace game_lib
