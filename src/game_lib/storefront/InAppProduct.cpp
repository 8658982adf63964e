/*
 * Holds the data of one product and refreshes it from a new source while the object stays the
 * same. The coin price is read through `tokenPrice`, because the ticket refill asks the tournament
 * for its cost at each call.
 */
#include "game_lib/storefront/InAppProduct.h"

#include "game_lib/locale/L.h"
#include "game_lib/tournament/TournamentEvent.h"

namespace game_lib {

InAppProduct::InAppProduct(const ProductSource& source) : SKU(source.sku), pprice(source.pprice) {
    update(source);
}

void InAppProduct::update(const ProductSource& source) {
    VendorID = source.vendorId;
    fbId = source.fbId;
    price = fbPrice = source.fbPrice;
    _tokenPrice = source.tokenPrice;
    _bonusItem = source.bonusItem;
    _bonusQuantity = source.bonusQuantity;
    quantity = source.quantity;
    itemIDs = source.itemIDs;
    quantities = source.quantities;
}

int InAppProduct::tokenPrice() const {
    return SKU == SKU_TICKETS_REFILL ? TournamentEvent::getTicketRefillCost() : _tokenPrice;
}

int InAppProduct::priceInCents() const {
    // The half cent makes up for binary fractions before the cut to an integer: "19.99" gives
    // 1999.5 and so 1999, where a plain product could end just below and lose a cent.
    return toInt((parseFloat(price) + 0.005) * 100);
}

std::string InAppProduct::localizedPrice() const {
    return isPriceAvailable() ? _localizedPrice : L("NOT_AVAILABLE");
}

void InAppProduct::setLocalizedPrice(std::string_view text) {
    // The game's font has no lira sign.
    _localizedPrice = replaceFirst(text, "₺", "TL");
}

int InAppProduct::multiplierAt(size_t index) const {
    return index < quantities.size() && quantities[index] > 0 ? quantities[index] : 1;
}

} // namespace game_lib
