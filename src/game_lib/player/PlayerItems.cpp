// The life cycle of the player's state, and the merge of what the server knows.
#include "game_lib/player/PlayerItems.h"

#include "game_lib/friends/FriendsList.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/video/RewardedVideoInterface.h"
#include "vux/messages/Player.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

// Clears first because load() reads over the present state, so with no stored blob the defaults
// remain.
void PlayerItems::init() {
    clear();
    load();
}

void PlayerItems::clear() {
    NumSpins = 0;
    HasDailySpin = false;
    DailyRewardConsecutiveTally = 0;
    DailyReward.clear();
    DailyTimeLastPlayed.reset();

    FeverBucks = FeverBucksEscrow = Tees = BonusStars = 0;
    Purchases.clear();
    // A cleared player has full lives, so no regeneration time is pending either.
    Lives = GameSettings::MaxLivesGenerated;
    LivesEscrow = 0;
    TimeNextLife.reset();

    LevelsPlayed.clear();
    UnlockBits = 0;
    Gifts.clear();
    UnclaimedPrizes.clear();
    Inventory.clear();
    // Offers are gated by the current level, so they go while it is still the last player's.
    setBundleOffers(-1, std::nullopt, std::nullopt);
    setPowerupStoreOffers(-1);
    updateCurrentLevelID();

    ShouldShowTestIAPStore = false;
    ActiveBuffs.clear();
    Tickets = TicketsGranted = FreeLevelID = 0;
    TicketNextTime.reset();
    TournamentPrizeProgress = TournamentSegment = -1;
}

void PlayerItems::load() {
    const Value stored = LocalStorage::Data["playerInfo"];
    load(stored.bytes());
}

void PlayerItems::load(const Bytes& blob) {
    if (blob.empty()) {
        Console::info("NO local player info to load?");
    } else {
        // A damaged blob is logged and does not stop the game from loading. Nothing is rolled
        // back, so fields read before the failure keep their new values.
        try {
            ByteArray in(blob);
            readBlob(in);
        } catch (const std::exception& error) {
            Console::error("error reading cached player info " + describe(error));
        }
    }
    // Runs after an empty or damaged blob too, since lives and the current level have to be
    // brought up to date whatever was read.
    updateLives();
    updateCurrentLevelID();
}

void PlayerItems::save() {
    LocalStorage::setPlayerInfo(writeBlob());
    LocalStorage::update();
}

void PlayerItems::refresh(Completion<> onComplete, bool showError) {
    const auto request = make<msg::GetPlayerInfo>();
    request->setVersion(CLIENT_BUILD);
    const auto onReply = [onComplete](const ErrorEvent* error, const Ref<msg::Message>& message) {
        // Only a proper reply without an error changes the state, but onComplete runs regardless,
        // so it does not tell the caller that the refresh succeeded.
        if (const auto reply = message.as<msg::GetPlayerInfoReply>(); reply && !error)
            updateFromPlayerInfo(reply->playerInfo());
        onComplete();
    };
    GameRoot::sendMessage(request, closure(onReply), showError);
}

// Merges the server's answer field by field and saves once at the end, when all parts are in.
// Fields guarded by a has check keep their old value when the server leaves them out. A null
// answer changes and saves nothing.
void PlayerItems::updateFromPlayerInfo(const Ref<msg::PlayerInfo>& info) {
    if (!info)
        return;
    setTees(info->tees());
    setBucks(toInt(info->coins()));
    NumSpins = info->spins();
    // When the client has authority over lives, the server's count and timer are both ignored.
    if (!GameSettings::ClientLifeAuthority) {
        setLives(info->lives());
        // This is a wait, not a time: at 5000 with 3000 to go, the next life comes at 8000. Zero
        // or less means that none is pending.
        const double wait = info->timedeltaToNextLife();
        TimeNextLife = wait > 0 ? std::optional(Date{now() + wait}) : std::nullopt;
    }
    mergeDailyRewards(*info);
    setUnlockBits(info->unlockBits());
    HasDailySpin = info->hasDailySpin();
    NumGiftRequestsLeft = info->numGiftRequests();
    mergeInventory(*info);
    mergeTournamentState(*info);

    if (info->hasVideosLeft())
        RewardedVideoInterface::instance().applyGetRewardVideosReply(info->videosLeft());
    if (info->hasTambloTag()) {
        Console::info("Got Tamblo Tag: " + info->tambloTag());
        TambloTag = info->tambloTag();
        FriendsList::updateSelf();
    }
    if (info->hasPlayerMode())
        CurrentPlayerMode = info->playerMode();
    if (info->hasBonusStars())
        setBonusStars(info->bonusStars());
    save();
}

// Without a last played time in the answer, the old one is forgotten. An empty reward list sets
// the index to 0 but leaves the tally as it was.
void PlayerItems::mergeDailyRewards(msg::PlayerInfo& info) {
    DailyTimeLastPlayed.reset();
    if (info.hasDailyLastTimePlayed())
        DailyTimeLastPlayed = Date{info.dailyLastTimePlayed()};
    DailyReward = info.dailyRewards();
    DailyRewardIndex = DailyReward.empty() ? 0 : info.dailyRewardIndex();
    if (!DailyReward.empty())
        DailyRewardConsecutiveTally = info.dailyRewardTally();
}

void PlayerItems::mergeInventory(msg::PlayerInfo& info) {
    // Items missing from the answer must end at 0, so all purchased counts are zeroed first. If
    // the player held 3 of item 7 and 2 of item 9 and only item 7 is listed with 5, the counts
    // become 5 and 0. The records themselves stay, because they also hold the free, escrow and
    // used counts.
    for (auto& [itemId, record] : Inventory)
        record.numPurchased = 0;
    for (const auto& item : info.inventory()) {
        inventoryRecord(item->itemId()).numPurchased = item->quantity();
        announceItem(item->itemId(), item->quantity());
    }
    if (info.hasTestStoreEnabled())
        ShouldShowTestIAPStore = info.testStoreEnabled();
    // The answer replaces the table, so a buff it does not list is gone, and
    // PerkBuffManager::updateActiveBuffs() drops it when it next runs.
    ActiveBuffs.clear();
    addActiveBuffs(info.activeBuffs());
}

void PlayerItems::mergeTournamentState(msg::PlayerInfo& info) {
    Tickets = info.tickets();
    TicketNextTime.reset();
    if (info.nextTicket() > 0) {
        // Unlike the wait for a life, this is already a point in time.
        TicketNextTime = Date{info.nextTicket()};
        // Passes false because updateFromPlayerInfo() saves once the whole merge is done.
        updateTicketsTimer(false);
    }
    FreeLevelID = info.freeTournamentLevelId();
    // An answer without a grant leaves an earlier one standing until clearGrantedTickets(), while
    // a new grant replaces it and is not added to it.
    if (info.grantedTickets() > 0) {
        TicketsGranted = info.grantedTickets();
        reportTickets("gain", TicketsGranted);
    }
    TournamentPrizeProgress = info.tournamentPrizeProgress();
    if (info.hasTournamentSegment())
        TournamentSegment = info.tournamentSegment();
}

// State may change before the root exists, and then the event is simply not sent.
void PlayerItems::announce(const char* eventType) {
    if (GameRoot::Singleton)
        GameRoot::Singleton->dispatchEvent(eventType);
}

void PlayerItems::announceItem(int itemId, int quantity) {
    if (GameRoot::Singleton)
        GameRoot::Singleton->dispatchEvent(PlayerItemsEvent(PlayerItemsEvent::ItemUpdateEvent,
                                                            Value::record({{"ID", itemId}, {"Quantity", quantity}})));
}

// Has no such guard, so GameRoot::ServerTime must be set before anything here asks for the time.
double PlayerItems::now() {
    return GameRoot::ServerTime->currentTime();
}

} // namespace game_lib
