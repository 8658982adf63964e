// The coin store.
#pragma once

#include "game_lib/storefront/CoinAward.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class GetTokensDialog_v2 : public NewDialogBase {
public:
    static void showCurrent(const std::string& /*style*/ = "style_token") {} // PENDING
    static void closeCurrent() {}                                            // PENDING

    // Flies the coins from a point in stage pixels, credits them, and then closes the store.
    static void giveCoins2(int num, Point fromPoint, int eff_num = 20) {
        if (num <= 0)
            return closeCurrent();
        make<CoinAward>(num, fromPoint, eff_num, &GetTokensDialog_v2::closeCurrent);
    }
};

} // namespace game_lib
