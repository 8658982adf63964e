/*
 * Flattens a bundle product into a list of item ids and counts, then uses that list to set up the
 * clips of a chest picture. initProducts makes the list, which setupBundle reads for lives and
 * coins and passes on to initCardImages for the powerups. A null product gives an empty list,
 * which hides the heart, the token and the card groups.
 */
#include "game_lib/storefront/StoreBottom_v2/BundleUtils.h"

#include "game_lib/player/PremiumItems.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/storefront/StoreSupport.h"
#include "runtime/display/Clip.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int TOTAL_TEMP_CARDS = 3;
// A little larger than its placeholder, to cover it.
constexpr double CARD_OVERSIZE = 1.05;

} // namespace

BundleUtils::Items BundleUtils::initProducts(const InAppProduct* product) {
    Items items;
    for (size_t i = 0; product && i < product->itemIDs.size(); ++i) {
        // A repeated id adds to its first entry, so each id appears once and countOf can stop at
        // the first match.
        auto entry = std::ranges::find(items, product->itemIDs[i], &Items::value_type::first);
        if (entry == items.end())
            entry = items.insert(entry, {product->itemIDs[i], 0});
        // An id without a quantity of its own counts as 1. A product quantity of 2 with 3 of this
        // item adds 6.
        const double each = i < product->quantities.size() ? product->quantities[i] : 1;
        entry->second = toInt(entry->second + product->quantity * each);
    }
    return items;
}

int BundleUtils::countOf(const Items& items, int itemId) {
    const auto entry = std::ranges::find(items, itemId, &Items::value_type::first);
    return entry == items.end() ? 0 : entry->second;
}

void BundleUtils::setupBundle(Clip* chest, const Items& items) {
    if (!chest)
        return;
    const int coins = countOf(items, PremiumItems::ITEMID_COINS);
    chest->get("inst_heartItem")->setVisible(countOf(items, PremiumItems::ITEMID_LIFE) > 0);
    chest->get("inst_tokenItem")->setVisible(coins > 0);
    // Frames start at 1, so no coins still gives a valid frame. 500 coins make 2.5 + 0.5, which is
    // frame 3.
    chest->get("inst_tokenItem")->gotoAndStop(std::max(1, toInt(double(coins) / TOKEN_AMT_PER_FRAME + 0.5)));
    std::vector<Clip*> groups;
    for (int i = 0; i < TOTAL_TEMP_CARDS; ++i)
        groups.push_back(chest->get(fmt::format("inst_cardGroup{}", i)));
    initCardImages(groups, items);
}

void BundleUtils::initCardImages(const std::vector<Clip*>& groups, const Items& items) {
    auto group = groups.begin();
    for (const auto& [itemId, count] : items)
        if (itemId >= PremiumItems::ITEMID_PLUS5 && group != groups.end())
            replaceTempCards(**group++, itemId, count);
    for (; group != groups.end(); ++group)
        (*group)->setVisible(false);
}

void BundleUtils::replaceTempCards(Clip& group, int itemId, int count) {
    // The frame is set before the children are read, because it decides which placeholders are
    // there.
    group.gotoAndStop(std::max(1, count));
    for (const Ref<DisplayObject>& child : group.children())
        if (const auto placeholder = child.as<Clip>())
            if (const auto card = storefront::cardPicture(itemId, CARD_OVERSIZE * placeholder->getBounds().width))
                placeholder->addChild(card);
}

} // namespace game_lib
