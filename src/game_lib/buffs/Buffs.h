// The premium items that are active in the current level, the store's shelves, and the show of bonus draw cards.
#pragma once

#include "game_lib/player/PremiumItems.h"
#include "quelmar/QuelImage.h"

namespace game_lib {

class Buffs {
public:
    using ItemList = PremiumItems::ItemList;
    using CardBacks = std::vector<Ref<QuelImage>>;

    static constexpr const char* MEGAS = "megas";
    static constexpr const char* FATDECK = "fatdeck";
    static constexpr const char* SUPERSIZE = "supersize";
    static constexpr const char* ZOVAVEZI = "zovavezi";
    static constexpr const char* ZEREDUSWILD = "joker";
    static constexpr const char* XRAYVISION = "xray";
    static constexpr const char* SAFETYNET = "safetynet";
    static constexpr const char* SUPERFLAWLESS = "superflawless";
    static constexpr const char* ANTISPECIAL_CARD = "antispecial_card";
    static constexpr const char* DEFUSER = "defuser";
    static constexpr const char* FLIPSIDE = "flipside";
    static constexpr const char* SHUFFLE = "shuffle";
    static constexpr const char* BULLSEYE = "bullseye";
    static constexpr const char* GREATSHOT = "greatshot";

    static inline int FATDECK_CARDS = 5;
    static inline int SUPERSIZE_CARDS = 3;

    Buffs() = delete;

    static bool isActive(const std::string& name);
    static const ItemList& getActiveBuffs() { return active; }
    // "no" alone when there is none.
    static std::vector<std::string> getActiveBuffNames();
    static void addActiveBuff(const Ref<msg::PremiumItem>& item) { active.push_back(item); }
    static bool removeActiveBuff(const Ref<msg::PremiumItem>& item);
    static void reset() { active.clear(); }
    // The discount is a fraction of the price.
    static bool buy(int itemId, double discount = 0);

    // The "available" lists hold only what is unlocked or owned.
    static ItemList getAllBuffs() { return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_BUFF); }
    static ItemList getAvailableBuffs() { return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_BUFF, true); }
    static ItemList getAllPremiumBuffs() {
        return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_BUFFPREMIUM);
    }
    static ItemList getAvailablePremiumBuffs() {
        return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_BUFFPREMIUM, true);
    }
    static ItemList getAllMegas() { return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_MEGA); }
    static ItemList getAvailableMegas() { return PremiumItems::getItemsByCategory(PremiumItems::CATEGORY_MEGA, true); }
    static ItemList getAllGreatshots() { return greatShots(false); }
    static ItemList getAvailableGreatShots() { return greatShots(true); }
    static ItemList getAllPowerupsForWorld(const WorldDescriptor* world, bool onlyUnlocked = false) {
        return PremiumItems::getPowerupsByWorld(world, onlyUnlocked);
    }

    // Card backs pop up over the board and fly onto the draw pile, which grows by one as each lands.
    static void addBonusCardsToDrawPile(int howmany, const Callback<>& callback = {});
    // The same show in two halves.
    static CardBacks startAddBonusCardIntro(double x, double y, int howmany, const Callback<>& callback = {});
    static CardBacks startFatDeckIntro();
    static CardBacks startSuperSizeDeckIntro(bool shifted = false);
    static void endAddBonusCardIntro(const CardBacks& cardbacks, const Callback<>& callback = {});

private:
    static ItemList greatShots(bool usableOnly);

    static inline ItemList active;
};

} // namespace game_lib
