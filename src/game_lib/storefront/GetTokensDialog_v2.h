// The coin store: four coin packs and the ad-removal pack, sold through the shell's billing client.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class InAppProduct;

class GetTokensDialog_v2 : public NewDialogBase {
public:
    static constexpr const char* STYLE_TOKEN = "style_token";
    static constexpr const char* STYLE_TOKEN_STANDALONE = "style_token_standalone";
    static constexpr const char* STYLE_BUNDLE = "style_bundle";

    // Awarded when the store closes.
    static inline Ref<msg::PerkBuff> BonusInstantBuff;

    GetTokensDialog_v2(int frame, Completion<bool> onClose);

    // `product` is what the player lacked the coins for. The store never sells it, so `onClose` always gets false.
    static void showCurrent(const std::string& style = STYLE_TOKEN, Completion<bool> onClose = {},
                            const Ref<InAppProduct>& product = nullptr, Completion<> onShow = {});
    static void closeCurrent();
    static Ref<GetTokensDialog_v2> dialog() { return Dialog; }
    static bool isShowing() { return bool(Dialog); }

    // Asks the billing client for the pack of that slot; the outcome comes through the root.
    static bool purchaseItem(int no);
    // Flies the coins from a point in stage pixels, credits and saves them, and then closes the store.
    // A `receipt` names the purchase that the coins pay for (see CoinAward).
    static void giveCoins2(int num, Point fromPoint, int eff_num = 20, Completion<> onCredited = {},
                           std::string receipt = {});
    static bool hasBonus() { return bool(BonusInstantBuff); }
    static void awardBonus();

    void close(Completion<> onHidden = {}) override;

protected:
    void createDialogElements() override;
    void onClickClose(Event& event) override;

private:
    void addPack(int slot, const InAppProduct& pack, NewDialogModList& edits);
    static void purchaseRestore();

    static inline Weak<GetTokensDialog_v2> Dialog;

    int FrameNum;
};

} // namespace game_lib
