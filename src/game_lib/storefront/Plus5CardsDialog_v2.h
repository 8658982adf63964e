// The in-level offer of five more cards: the player uses one that they own, or buys one and uses it at once.
#pragma once

#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreen_v2.h"

namespace game_lib {

// The opener learns the outcome from the item's used count.
class Plus5CardsDialog_v2 : public StoreInLevelBottomDialogFullscreen_v2 {
public:
    explicit Plus5CardsDialog_v2(Completion<> onClose = {});

    static Ref<Plus5CardsDialog_v2> showCurrent(Completion<> onClose = {}, Completion<> onShow = {});

    std::string buttonText() const override;
    bool useTokens() const override { return !HasQuantity; }

protected:
    void onButtonClicked() override;

private:
    void useIfOwned(bool owned);

    const bool HasQuantity;
};

} // namespace game_lib
