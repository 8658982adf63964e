// The star gate before a world that needs more stars: the player may go back to earn them, or buy the way in.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class InAppProduct;
class LevelDescriptor;

class NewWorldLockedScreen : public NewDialogBase {
public:
    static constexpr int MAX_ANIM_STARS = 30;

    explicit NewWorldLockedScreen(const Ref<LevelDescriptor>& level);

    // From construction to close.
    static Ref<NewWorldLockedScreen> instance() { return _instance; }

    void show(Completion<> onShow = {}) override;
    void close(Completion<> onHidden = {}) override;

protected:
    void createDialogElements() override;

private:
    std::string priceText() const;
    void goEarnStars();
    void buy();
    void onPurchaseAnswered(bool success, int bonusStarsBefore);
    void giveBonusStars();
    void onStarLanded(int value, int totalStars);

    static inline Weak<NewWorldLockedScreen> _instance;

    Ref<LevelDescriptor> level;
    std::string productKey;
    Ref<InAppProduct> product;
    bool pricedInCoins;
    int starsNeeded;
    int starsInFlight = 0;
};

} // namespace game_lib
