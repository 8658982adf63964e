// The catalogue of what the player can hold or buy, by item id, with the rules that lock, introduce and sell items.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

#include <map>

namespace game_lib {

class WorldDescriptor;

class PremiumItems {
public:
    using ItemList = std::vector<Ref<msg::PremiumItem>>;

    // The first three name rewards and have no entry.
    static constexpr int ITEMID_LIFE = 0;
    static constexpr int ITEMID_COINS = 1;
    static constexpr int ITEMID_STAR = 2;
    static constexpr int ITEMID_PLUS5 = 1001;
    static constexpr int ITEMID_ZOVAVEZI = 1002;
    static constexpr int ITEMID_XRAY = 1003;
    static constexpr int ITEMID_DEFUSER = 1004;
    static constexpr int ITEMID_SHUFFLE = 1005;
    static constexpr int ITEMID_ANTISPECIAL_CARD = 1006; // has an entry only once a server sends one
    static constexpr int ITEMID_FLIPSIDE = 1007;         // likewise
    static constexpr int ITEMID_MEGA = 1008;
    static constexpr int ITEMID_JOKER = 1009;
    static constexpr int ITEMID_BULLSEYE = 1010;
    static constexpr int ITEMID_GREATSHOT = 1011;
    static constexpr int ITEMID_NEWPLAYER = 1012;
    static constexpr int ITEMID_STOREBUNDLE = 1013;
    static constexpr int ITEMID_PERKBUFF = 1014;
    static constexpr int ITEMID_TICKETSREFILL = 1015;
    static constexpr int ITEMID_TICKET = 1016;

    static constexpr const char* CATEGORY_MEGA = "mega";
    static constexpr const char* CATEGORY_BUFF = "buff";
    static constexpr const char* CATEGORY_BUFFPREMIUM = "buffpremium";
    static constexpr const char* CATEGORY_GAME = "game";
    static constexpr const char* CATEGORY_GREATSHOT = "greatshot";
    static constexpr const char* CATEGORY_BUNDLE = "bundle";
    static constexpr const char* CATEGORY_PERKBUFF = "perkbuff";
    static constexpr const char* CATEGORY_TICKETSREFILL = "ticketsrefill";
    static constexpr const char* CATEGORY_TICKET = "ticket";

    // The library clip that pictures an item; items that are not listed have no picture.
    static const std::map<int, std::string> ImageClassMap;

    // Replaces or adds entries by id; the others stay.
    static void setPremiumItems(const ItemList& items);
    static Ref<msg::PremiumItem> getItem(int itemId);
    static Ref<msg::PremiumItem> getItemByName(std::string_view name);
    // A suffix such as "_b" does not count.
    static Ref<msg::PremiumItem> getItemBySKU(std::string_view sku);
    static std::string getName(int itemId);
    static int getPrice(int itemId, int tier = 0);
    static int getPriceCurrency(int itemId);
    static std::string getPriceString(int itemId, int tier = 0);
    static bool isOnSale(int itemId);
    static bool isPartOfBundle(int itemId);

    static bool isLocked(int itemId);
    // An item is usable on its own unlock level, and everywhere once the player is past that level.
    static bool isLockedFromLevel(int itemId, int levelId);
    static Ref<msg::PremiumItem> getPowerupUnlockAtLevel(int levelId);
    static bool shouldShowItemTutorial(int itemId, int levelId, bool free = false);
    static bool isValidFreeCategory(int itemId);
    static bool isValidCategoryForTutorial(int itemId);
    static Ref<msg::PremiumItem> getNextPowerupToUnlock();
    static bool isNextToUnlock(int itemId);
    static void unlockAllPowerups();

    static ItemList getItemsByCategory(std::string_view category, bool usableOnly = false);
    static ItemList getPowerupsByWorld(const WorldDescriptor* world, bool unlockedOnly = false);

    static bool canBuy(int itemId, int tier = 0);
    // Answers true only when the item was both obtained and applied to the running level.
    static void buyItemWithCallback(const Ref<msg::PremiumItem>& item, Completion<bool> onComplete = {},
                                    bool autoConsume = true);
    static bool isActive(const Ref<msg::PremiumItem>& item);
};

} // namespace game_lib
