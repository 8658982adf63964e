// A coin pack is bought in a child process that is killed at one step of the purchase; another run then starts from
// what was saved. The scripted store keeps what was paid and not finished, as a real one does, from run to run.
#include "game_lib/player/PlayerItems.h"
#include "game_lib/ui/DialogBase.h"
#include "rig/Child.h"
#include "rig/ScriptedStore.h"
#include "runtime/storage/LocalStore.h"

#include <csignal>
#include <gmock/gmock.h>

namespace game_lib {
namespace {

constexpr int PACK_COINS = 1000;
const StorePurchase PURCHASE{"bag1", "order-1"};

enum class Step { BeforeTheReport, DuringTheFlights, AfterAWrite, WhileFinishing };

struct KillPoint {
    Step step;
    int write = 0; // for AfterAWrite, counted from the payment
};

// Between the processes.
struct Shared {
    bool finished = false;
    bool survived = false;
    int writes = 0;
};

class WatchedStore : public rig::ScriptedPackStore {
public:
    WatchedStore(Shared& shared, bool killWhileFinishing) : shared(shared), killWhileFinishing(killWhileFinishing) {}

    void finishPurchase(const StorePurchase& purchase) override {
        if (killWhileFinishing)
            raise(SIGKILL);
        ScriptedPackStore::finishPurchase(purchase);
        shared.finished = true;
    }

private:
    Shared& shared;
    bool killWhileFinishing;
};

class PurchaseKills : public testing::TestWithParam<KillPoint> {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch(false, false, [](rig::Game& game, WatchedStore&) {
                        game.savePlayer(29, 0);
                        game.load();
                    }).passed());
    }

    // The store holds the purchase when it is `pending`.
    rig::Child launch(bool pending, bool killWhileFinishing,
                      const std::function<void(rig::Game&, WatchedStore&)>& run) {
        Ref<WatchedStore> store;
        const auto installStore = [&] {
            store = make<WatchedStore>(*shared, killWhileFinishing);
            if (pending)
                store->owned = {PURCHASE};
            Billing::packs = store;
        };
        return rig::launch(
            {.userFolder = folder.path}, [&](rig::Game& game) { run(game, *store); }, installStore);
    }

    static void onTheMap(rig::Game& game) {
        game.bootIntoGame();
        game.wait(2);
        DialogBase::closeAll();
        game.wait(0.5);
    }

    void buy(rig::Game& game, WatchedStore& store, const KillPoint& kill) {
        onTheMap(game);
        if (kill.step == Step::AfterAWrite)
            LocalStore::onWritten = [this, kill](const std::string&) {
                if (++shared->writes == kill.write)
                    raise(SIGKILL);
            };
        EXPECT_EQ(store.pay(PURCHASE.productId).transactionId, PURCHASE.transactionId);
        if (kill.step == Step::BeforeTheReport)
            raise(SIGKILL);
        game.wait(1);
        if (kill.step == Step::DuringTheFlights) {
            EXPECT_EQ(PlayerItems::getTokens(), 0) << "the coins are credited at the last landing";
            raise(SIGKILL);
        }
        game.wait(3);
        shared->survived = true;
    }

    rig::TemporaryFolder folder;
    Shared* shared = &rig::sharedWithChildren<Shared>();
};

TEST_P(PurchaseKills, EndWithThePackGrantedOnce) {
    const KillPoint kill = GetParam();
    rig::Child buying = launch(false, kill.step == Step::WhileFinishing,
                               [&](rig::Game& game, WatchedStore& store) { buy(game, store, kill); });
    if (!buying.killed()) {
        ASSERT_TRUE(shared->survived && buying.passed()) << "the run failed before the kill";
    }
    if (shared->survived) {
        EXPECT_TRUE(shared->finished) << "a purchase left pending with nothing in the way";
    }

    // Twice: the first restart may finish what the kill left, the second must find nothing more to do.
    for (int restart = 0; restart < 2; ++restart) {
        const auto check = [restart](rig::Game& game, WatchedStore& store) {
            onTheMap(game);
            game.wait(3);
            PlayerItems::load();
            EXPECT_EQ(PlayerItems::getTokens(), PACK_COINS) << "after restart " << restart;
            EXPECT_THAT(store.owned, testing::IsEmpty()) << "the pack is finished once granted";
        };
        const bool pending = !shared->finished;
        EXPECT_TRUE(launch(pending, false, check).passed())
            << "restart " << restart << (pending ? ", the store still holding the pack" : "");
    }
}

std::vector<KillPoint> killPoints() {
    std::vector<KillPoint> points{{Step::BeforeTheReport}, {Step::DuringTheFlights}, {Step::WhileFinishing}};
    // The writes of a purchase: the store's record, the coins, and what follows them.
    for (int write = 1; write <= 5; ++write)
        points.push_back({Step::AfterAWrite, write});
    return points;
}

std::string nameOf(const testing::TestParamInfo<KillPoint>& info) {
    constexpr std::array names{"BeforeTheReport", "DuringTheFlights", "AfterWrite", "WhileFinishing"};
    const std::string name = names[size_t(info.param.step)];
    return info.param.step == Step::AfterAWrite ? name + std::to_string(info.param.write) : name;
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, PurchaseKills, testing::ValuesIn(killPoints()), nameOf);

} // namespace
} // namespace game_lib
