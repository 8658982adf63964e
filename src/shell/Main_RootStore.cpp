/*
 * Applies what the store sells: startShop reads the owned ad removal at start-up, and the two
 * grant methods credit coins or switch adverts off.
 */
#include "shell/Main_Root.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/NotificationStrip.h"
#include "shell/IAB8.h"

namespace shell {

namespace {

constexpr std::array PACK_COINS{1000, 10000, 50000, 250000};

} // namespace

void Main_Root::startShop() {
    MShop = make<IAB8>();
    store_showad = !MShop->ownsNoAds();
}

void Main_Root::store_spell_ok(int index, Completion<> onSaved, std::string receipt) {
    // The sign is checked before the cast, since a negative index would become a huge size_t.
    // Index 0 gives 1000 coins and index 3 gives 250000; others credit none.
    if (index >= 0 && size_t(index) < PACK_COINS.size())
        NotificationStrip::add_coins2(PACK_COINS[size_t(index)], nullptr, 0, 0, 20, 1, std::move(onSaved),
                                      std::move(receipt));
    SoundEffects::play("cheer");
}

void Main_Root::store_levelpack_ok() {
    store_showad = false;
    SoundEffects::play("cheer");
}

} // namespace shell
