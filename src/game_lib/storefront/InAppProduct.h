// One product of the store: bought with coins, or with money when its coin price is 0.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

// What a built-in entry or the server's catalogue says of a product.
struct ProductSource {
    std::string sku{};
    int tokenPrice = 0;
    int quantity = 0;
    std::string pprice{};
    std::string vendorId{};
    std::string fbId{};
    std::string fbPrice = "0";
    int bonusItem = -1;
    int bonusQuantity = 0;
    std::vector<int> itemIDs{};
    std::vector<int> quantities{};
};

class InAppProduct : public Object {
public:
    static constexpr const char* SKU_TICKETS_REFILL = "tickets-refill";

    explicit InAppProduct(const ProductSource& source);

    // Keeps the key, the display price and what the money store has told.
    void update(const ProductSource& source);

    int tokenPrice() const;
    int priceInCents() const;
    std::string localizedPrice() const;
    void setLocalizedPrice(std::string_view text);
    bool isPriceAvailable() const { return !_localizedPrice.empty(); }
    bool hasBonusItem() const { return _bonusItem >= 0 && _bonusQuantity > 0; }
    // The entry of `quantities` for that position of `itemIDs`, or 1 when there is none above 0.
    int multiplierAt(size_t index) const;

    const std::string SKU;
    // The display price of a built-in coin pack.
    const std::string pprice;
    // The product's id in the money store.
    std::string VendorID;
    std::string title;
    std::string description;
    std::string price;
    std::string currency;
    std::string fbPrice;
    std::string fbId;
    // The coins of a coin pack, otherwise a multiplier of the items; 0 when not set.
    int quantity = 0;
    std::vector<int> itemIDs;
    std::vector<int> quantities;
    int _bonusItem = -1;
    int _bonusQuantity = 0;

private:
    std::string _localizedPrice;
    int _tokenPrice = 0;
};

} // namespace game_lib
