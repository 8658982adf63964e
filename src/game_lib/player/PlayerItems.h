// The player's state for the whole run: coins, lives, items, progress and offers, with their save format.
//
// What the device has changed and the server has not yet confirmed stands in escrow beside the confirmed counts, until
// clearEscrow() folds it in. Changes are announced on GameRoot::Singleton. Times are on the server clock.
#pragma once

#include "game_lib/perksbuffs/ActiveBuffInfo.h"
#include "game_lib/player/InventoryInfo.h"
#include "vux/messages/Forward.h"

#include <map>

namespace game_lib {

class InAppProduct;
class LevelDescriptor;
class TournamentEvent;

struct TournamentStats {
    int medals = 0;
    int score = 0;
};

class PlayerItems {
public:
    using LevelRecords = std::map<int, Ref<msg::LevelStats>>;
    using GiftList = std::vector<Ref<msg::Gift>>;

    static constexpr const char* BucksUpdatedEvent = "BucksUpdated";
    static constexpr const char* LivesUpdatedEvent = "LivesUpdated";
    static constexpr const char* StarsUpdatedEvent = "StarsUpdated";
    static constexpr const char* TicketsUpdatedEvent = "TicketsUpdated";
    static constexpr const char* GiftsUpdatedEvent = "GiftsUpdated";
    static constexpr const char* LevelsPlayedUpdatedEvent = "LevelsPlayed";
    static constexpr const char* SegmentationBundleUpdatedEvent = "SegmentationBundleUpdated";
    static constexpr const char* SegmentationPowerupUpdatedEvent = "SegmentationPowerupUpdated";

    static constexpr int UNLOCK_EXTRA_LIFE = 0;
    static constexpr int UNLOCK_HARD_CURRENCY = 1;

    static constexpr int MODE_PROGRESSION = 1;
    static constexpr int MODE_TOURNAMENT = 2;

    static inline int FeverBucks = 0;  // confirmed coins
    static inline int deltaTokens = 0; // coins granted for offline play and not yet added
    static inline LevelRecords LevelsPlayed;
    static inline int NumGiftRequestsLeft = 0;
    static inline int DailyRewardIndex = 0;
    static inline int DailyRewardConsecutiveTally = 0;
    static inline std::optional<Date> DailyTimeLastPlayed;

    // Saving, loading and the server's state: PlayerItems.cpp, PlayerItemsBlob.cpp
    static void init();
    static void clear();
    // Reads the stored blob, or the given one, over the present state.
    static void load();
    static void load(const Bytes& blob);
    static void save();
    static void updateFromPlayerInfo(const Ref<msg::PlayerInfo>& info);
    static void refresh(Completion<> onComplete = {}, bool showError = false);

    // Coins and tees: PlayerItemsEconomy.cpp, as are lives, tickets and bonus stars
    static int getTokens();
    static void addBucks(int amount);
    // The caller checks the price against getTokens() first.
    static void removeBucks(int amount);
    static void setBucks(int amount);
    static void addPrizeTokens(int amount, const Ref<msg::Prize>& prize);
    // For the minigames: adds an amount of either sign and saves, with no clamp and no event.
    static void set_money(int amount);
    static void clearDeltaTokens();
    static void tokenEvent(int amount, const Ref<msg::Prize>& prize, const InAppProduct* product = nullptr,
                           const Value& extra = {});
    static int getTees() { return Tees; }
    static void setTees(int amount);
    static void addTees(int amount);
    static void removeTees(int amount);

    // Lives
    static int getLives();
    static void setLives(int count);
    static int getLivesEscrow() { return LivesEscrow; }
    static void setEscrowLives(int count);
    static int getNumLivesCanEarn();
    static int getMaxLives() { return getNumLivesCanEarn(); }
    // In milliseconds.
    static int getTimeToRegenerateLife();
    static std::optional<Date> getTimeNextLife() { return TimeNextLife; }
    static void setTimeNextLife(std::optional<Date> time) { TimeNextLife = time; }
    // Catches up with regeneration, without an event or a save.
    static void updateLives();
    static void addLives(int count);
    static void removeLives(int count);
    static void addEscrowLives(int count);
    static void addLifeOnLevelCompletion();

    // Tickets
    static int getTickets() { return Tickets; }
    static void setTickets(int count);
    static void addTickets(int count);
    static void removeTickets(int count);
    static std::optional<Date> getNextTicketTime() { return TicketNextTime; }
    static void updateTicketsTimer(bool shouldSave = true);
    static int getGrantedTickets() { return TicketsGranted; }
    static void clearGrantedTickets() { TicketsGranted = 0; }

    // Bonus stars
    static int getBonusStars() { return BonusStars; }
    static void setBonusStars(int count);
    static void addBonusStars(int count);
    static void removeBonusStars(int count);

    // Folds every escrow into the confirmed counts, drops unused free items, and saves.
    static void clearEscrow();

    // Inventory: PlayerItemsInventory.cpp, as are purchases, buffs and prizes. Asking for an item creates its record.
    static int getInventoryItemCount(int itemId);
    static int getInventoryItemPurchasedCount(int itemId);
    static int getInventoryItemFreeCount(int itemId);
    static int getInventoryItemUsedCount(int itemId);
    static bool getInventoryItemInfinite(int itemId);
    // Free items go first. False when the player has none.
    static bool useItem(int itemId);
    static void addFreeItemToInventory(int itemId, int count = 1);
    static void addItemToInventory(int itemId, int count = 1);
    static void removeItemFromInventory(int itemId, int count = 1);
    static void clearEscrowItem(InventoryInfo& record, bool shouldSave = true);
    static std::vector<int> getUsedPurchasedList();

    // Purchases paid with coins
    static void addPurchase(const std::string& sku, bool shouldSave = true);
    static std::vector<Ref<msg::TokenProductPurchase>> getPurchases();
    static bool getShouldShowTestIAPStore() { return ShouldShowTestIAPStore; }
    static void setShouldShowTestIAPStore(bool flag) { ShouldShowTestIAPStore = flag; }

    // Buffs, owned and running
    static int getUnusedBuffCount();
    static bool hasUnusedBuffs();
    static std::map<int, int> getBuffInventory();
    static std::optional<ActiveBuffInfo> getActiveBuffInfo(int buffId);
    static std::vector<ActiveBuffInfo> getAllActiveBuffInfo();
    static std::vector<ActiveBuffInfo> getAllActiveBuffInfoByType(int type);
    static void removeBuff(int buffId);
    // False, and no callback, when the player does not own the buff.
    static bool activateBuff(int buffId, Completion<const Ref<msg::ActivateBuffReply>&> callback = {});

    // Prizes
    static void setUnclaimedPrizes(std::vector<Ref<msg::ClaimPrize>> prizes);
    static const std::vector<Ref<msg::ClaimPrize>>& getUnclaimedPrizes() { return UnclaimedPrizes; }
    static void claimPrize(int reason, int id, Completion<const Ref<msg::ClaimPrizeReply>&> callback = {},
                           bool delayRealization = false, bool showConnectError = false);
    // True when the state changed and wants saving.
    static bool realizeClaimedPrize(const Ref<msg::Prize>& prize);
    static void claimRatePrize();
    static bool hasUnclaimedRatePrize();
    static Ref<msg::ClaimPrize> getUnclaimedTournamentPrize();
    static bool hasUnclaimedTournamentPrize();
    static Ref<msg::ClaimPrize> getUnclaimedSeasonPrize();
    static bool hasUnclaimedSeasonPrize();

    // Levels and totals: PlayerItemsProgress.cpp, as are unlocks, tournament progress and the tag
    static int getLevelScore(int levelId);
    static int getLevelStars(int levelId);
    static int getLevelTournamentEventID(int levelId);
    static int getLevelTournamentScore(int levelId, int tournamentId);
    static int getLevelTournamentStars(int levelId, int tournamentId);
    static TournamentStats getTournamentStats(const Ref<TournamentEvent>& event);
    static std::uint32_t getTotalScores();
    static int getTotalStars();
    static void updateLevel(int levelId, int score, int stars, int tournamentId);
    static void clearLevel(int levelId);
    static void setLevelsPlayed(const std::vector<Ref<msg::LevelStats>>& records);

    // The current level and locks
    static int getCurrentLevelID() { return CurrentLevelID; }
    static void updateCurrentLevelID();
    static int getCurrentWorldID();
    static int getHighestLevelCompleted();
    static int getLowestIncompleteLevel();
    static int getLowestLevelWithLessThan3Stars();
    static bool isLevelUnlockedByProgress(int levelId) { return levelId <= CurrentLevelID; }
    static bool isLevelLocked(const LevelDescriptor* level);

    // Unlocks
    static void setUnlockBits(std::uint32_t bits);
    static void unlock(int bit);
    static bool isUnlocked(int bit);
    static int getLastWorldUnlocked();
    static void unlockWorld(int worldId);
    static int getNumPermanentZovavezis();
    static void addPermanentZovavezi();

    // Tournament progress, tag and mode
    static int getTournamentPrizeProgress() { return TournamentPrizeProgress; }
    // -1 adds one.
    static void updateTournamentPrizeProgress(int value = -1);
    static int getTournamentSegment() { return TournamentSegment; }
    static int getFreeLevelID() { return FreeLevelID; }
    static void setFreeLevelID(int levelId);
    static std::optional<std::string> getTambloTag() { return TambloTag; }
    static bool hasTambloTag();
    static std::optional<std::string> getTambloTagIfUnauthenticated();
    static int playerMode() { return CurrentPlayerMode; }
    static std::string playerModeDisplayable();
    static void getAuthenticationIncentive(const Callback<>& onComplete) { onComplete(); }

    // Gifts: PlayerItemsOffers.cpp, as are store offers, daily rewards and spins
    static void setGifts(GiftList gifts);
    static GiftList& getGifts() { return Gifts; }
    static Ref<msg::Gift> getGift(int giftId);
    static bool hasGifts();
    static GiftList getGiftsRequestedByMe(bool includeSent = false);
    static GiftList getGiftsRequestedFromMe(bool includeSent = false);
    static GiftList getGiftsSentToMe();
    static GiftList getGiftsSentFromMe();

    // The store segment and its offers, as suffixes of product ids
    static void setSegmentData(const Ref<msg::SegmentReply>& reply);
    static void setPowerupStoreOffers(int tier);
    static int getPowerupStoreOfferTier() { return PowerupStoreTier; }
    static std::vector<std::string> getPowerupStoreOffersByID(int tier);
    static std::vector<std::string> getPowerupStoreOffers() { return getPowerupStoreOffersByID(PowerupStoreTier); }
    static std::vector<std::string> getTokenStoreOffersByID(int tier);
    static std::vector<std::string> getTokenStoreOffers() { return getTokenStoreOffersByID(PowerupStoreTier); }
    static std::vector<std::string> getTokenBundleStoreOffersByID(int tier) { return getTokenStoreOffersByID(tier); }
    static std::vector<std::string> getTokenBundleStoreOffers() { return getTokenStoreOffers(); }
    static void setBundleOffers(int segmentId, std::optional<std::string> sku, std::optional<Date> expiry);
    static void expireCurrentBundle();
    static int getBundleOfferTier() { return SegmentedBundle; }
    static std::optional<Date> getBundleOfferExpiration() { return SegmentedBundleExpiration; }
    static bool isOfferCurrent();
    static std::optional<std::string> getBundleOfferSku();

    // Daily rewards and spins
    static Ref<msg::Prize> getDailyReward() { return getDailyRewardByIndex(DailyRewardIndex); }
    static int getDailyRewardIndex() { return DailyRewardIndex; }
    static Ref<msg::Prize> getDailyRewardByIndex(int index);
    // Days until the next prize of coins or lives, and until the next of any other kind; -1 for none.
    static int getDailyRewardNextPrize();
    static int getDailyRewardNextBigPrize();
    static bool hasDailySpin();
    static void setHasDailySpin(bool flag) { HasDailySpin = flag; }
    static bool hasSpin() { return getSpinCount() > 0; }
    static int getSpinCount();
    static void setSpinCount(int count) { NumSpins = count; }
    static void consumeSpin();

private:
    static void announce(const char* eventType);
    static void announceItem(int itemId, int quantity);
    static double now();
    // Counts come from saves and servers, so their sums wrap instead of overflowing.
    static int sum(int a, std::int64_t b) { return static_cast<int>(a + b); }

    static Bytes writeBlob();
    static void readBlob(ByteArray& in);
    static void readInventory(ByteArray& in, int version);
    static void readLevels(ByteArray& in);
    static void readPurchases(ByteArray& in);
    static void readActiveBuffs(ByteArray& in);

    static void mergeDailyRewards(msg::PlayerInfo& info);
    static void mergeInventory(msg::PlayerInfo& info);
    static void mergeTournamentState(msg::PlayerInfo& info);

    static void stopLifeTimerWhenFull();
    static void setCount(int& counter, int count, const char* eventType);
    static void changeCount(int& counter, int change, const char* eventType);
    static bool regenerateTickets(int cap, double period);
    static void reportTickets(const char* name, int count);

    static InventoryInfo& inventoryRecord(int itemId);
    static void addActiveBuffs(const std::vector<Ref<msg::ActiveBuff>>& buffs);
    static void onPrizeClaimed(msg::ClaimPrizeReply& reply, int reason, int id, bool delayRealization);
    static Ref<msg::ClaimPrize> findUnclaimedPrize(int reason);
    static int daysToNextPrize(bool big);

    static inline int FeverBucksEscrow = 0;
    static inline int Tees = 0;
    static inline int Lives = 0;
    static inline int LivesEscrow = 0;
    static inline std::optional<Date> TimeNextLife;
    static inline int Tickets = 0;
    static inline std::optional<Date> TicketNextTime;
    static inline int TicketsGranted = 0;
    static inline int BonusStars = 0;

    static inline std::map<int, InventoryInfo> Inventory;
    static inline std::map<std::string, std::string> Purchases; // the time of purchase, as text, to the SKU
    static inline std::map<int, ActiveBuffInfo> ActiveBuffs;
    static inline std::vector<Ref<msg::ClaimPrize>> UnclaimedPrizes;
    static inline bool ShouldShowTestIAPStore = false;

    static inline int CurrentLevelID = 1;
    static inline std::uint32_t UnlockBits = 0;
    static inline int TournamentPrizeProgress = -1;
    static inline int TournamentSegment = -1;
    static inline int FreeLevelID = 0;
    static inline std::optional<std::string> TambloTag;
    static inline int CurrentPlayerMode = MODE_PROGRESSION;

    static inline GiftList Gifts;
    static inline int PowerupStoreTier = -1;
    static inline int SegmentedBundle = -1;
    static inline std::optional<std::string> SegmentedBundleSku;
    static inline std::optional<Date> SegmentedBundleExpiration;
    static inline std::vector<Ref<msg::Prize>> DailyReward;
    static inline int NumSpins = 0;
    static inline bool HasDailySpin = false;
};

} // namespace game_lib
