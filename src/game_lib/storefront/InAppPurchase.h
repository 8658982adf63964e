// The product catalogue, and buying from it.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class InAppProduct;

class InAppPurchase {
public:
    static constexpr const char* ProductsLoaded = "ProductsLoaded";

    static inline Ref<InAppProduct> InvalidProduct; // PENDING

    static void init(const Ref<msg::StoreProducts>&) {}                                                // PENDING
    static bool isAvailable() { return false; }                                                        // PENDING
    static Ref<InAppProduct> getProductBySKU(const std::string&) { return nullptr; }                   // PENDING
    static void buyProduct(const std::string& /*sku*/, Completion<bool> callback) { callback(false); } // PENDING
    static void clearUnverifiedPurchases() {}                                                          // PENDING
};

} // namespace game_lib
