// Gifts, the store segment with its offers, daily rewards and spins.
#include "game_lib/player/PlayerItems.h"

#include "game_lib/friends/FriendsList.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "vux/messages/Gifts.h"
#include "vux/messages/Segments.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

using GiftState = msg::Gift::GiftState;

// One year in milliseconds, 31,536,000,000, used as the lifetime of a gift that arrives without an
// expiry.
constexpr double DEFAULT_GIFT_LIFETIME = 365 * 24 * 3600 * 1000.0;

// The server sends a gift's times as distances from now.
void makeTimesAbsolute(msg::Gift& gift, double now) {
    // Each conversion adds now to the stored value, so a gift may pass through here once; a second
    // pass would push its times far into the future. An expiry of 0 means none was given. For the
    // other two times a missing value becomes 0 rather than now.
    gift.setExpiresIn(now + (gift.expiresIn() != 0 ? gift.expiresIn() : DEFAULT_GIFT_LIFETIME));
    gift.setTimeRequested(gift.hasTimeRequested() ? now + gift.timeRequested() : 0);
    gift.setTimeLastChange(gift.hasTimeLastChange() ? now + gift.timeLastChange() : 0);
}

// Adds a gift's parties to the friends list when the recipient is identified by a RAVEID.
// giftsWithFriends drops gifts whose other party is not a known friend, so without this step a
// gift from a newcomer would not show up in those lists.
void befriendParties(const msg::Gift& gift) {
    if (!gift.playerTo() || gift.playerTo()->userIdType() != msg::UserID::UserIDType::RAVEID)
        return;
    for (const auto& party : {gift.playerTo(), gift.playerFrom()})
        if (party && !FriendsList::getFriendByUserID(party))
            FriendsList::addFriend(party->userId());
}

enum class Role { Giver, Receiver };

// The gifts in one of two states between the player, in the given role, and a known friend.
PlayerItems::GiftList giftsWithFriends(Role myRole, int state, int otherState) {
    // The role picks which end of the gift must be the player, and the opposite end must be a
    // friend. Callers that want a single state pass it twice.
    PlayerItems::GiftList gifts;
    for (const auto& gift : PlayerItems::getGifts()) {
        const auto& me = myRole == Role::Giver ? gift->playerFrom() : gift->playerTo();
        const auto& other = myRole == Role::Giver ? gift->playerTo() : gift->playerFrom();
        if ((gift->state() == state || gift->state() == otherState) && me &&
            me->userId() == RaveInterface::getRaveID() && FriendsList::getFriendByUserID(other))
            gifts.push_back(gift);
    }
    return gifts;
}

// The first row with a matching tier wins, and an unknown tier gives an empty list.
std::vector<std::string> skuAddonsOfTier(const SettingList& tiers, int tier) {
    for (const Value& row : tiers.items())
        if (row["tier"].toNumber() == tier)
            return SettingList{row["skuAddons"]}.texts();
    return {};
}

} // namespace

void PlayerItems::setGifts(GiftList gifts) {
    trace("Got " + std::to_string(gifts.size()) + " gifts");
    for (const auto& gift : gifts) {
        makeTimesAbsolute(*gift, now());
        befriendParties(*gift);
    }
    // The list is replaced after every gift has been converted and before the event, so listeners
    // that call getGifts see finished times.
    Gifts = std::move(gifts);
    announce(GiftsUpdatedEvent);
}

Ref<msg::Gift> PlayerItems::getGift(int giftId) {
    for (const auto& gift : Gifts)
        if (gift->giftId() == giftId)
            return gift;
    return nullptr;
}

// Looks at the state alone, without the role and friend checks of getGiftsSentToMe, so the two can
// disagree.
bool PlayerItems::hasGifts() {
    return std::any_of(Gifts.begin(), Gifts.end(), [](const auto& gift) { return gift->state() == GiftState::SENT; });
}

// With includeSent, requests that have already been answered by a sent gift are listed beside the
// open ones.
PlayerItems::GiftList PlayerItems::getGiftsRequestedByMe(bool includeSent) {
    return giftsWithFriends(Role::Receiver, GiftState::REQUESTED, includeSent ? GiftState::SENT : GiftState::REQUESTED);
}

PlayerItems::GiftList PlayerItems::getGiftsRequestedFromMe(bool includeSent) {
    return giftsWithFriends(Role::Giver, GiftState::REQUESTED, includeSent ? GiftState::SENT : GiftState::REQUESTED);
}

PlayerItems::GiftList PlayerItems::getGiftsSentToMe() {
    return giftsWithFriends(Role::Receiver, GiftState::SENT, GiftState::SENT);
}

PlayerItems::GiftList PlayerItems::getGiftsSentFromMe() {
    return giftsWithFriends(Role::Giver, GiftState::SENT, GiftState::SENT);
}

// Splits the reply into a powerup store tier and a bundle offer. Without bundle info just the
// plain segment number is known, so the sku and expiry are cleared.
void PlayerItems::setSegmentData(const Ref<msg::SegmentReply>& reply) {
    setPowerupStoreOffers(reply->store());
    const auto& info = reply->bundleInfo();
    if (!info) {
        setBundleOffers(reply->bundle(), std::nullopt, std::nullopt);
        return;
    }
    std::optional<std::string> sku;
    std::optional<Date> expiry;
    if (info->hasBundleOfferSku())
        sku = info->bundleOfferSku();
    // An expiration of 0 means no end date was sent. The expiry then stays empty, and
    // isOfferCurrent does not count the offer as running.
    if (sku && info->bundleOfferExpiration() != 0)
        expiry = Date{info->bundleOfferExpiration()};
    // The flag is raised here but not lowered when no new bundle is available. It is also set
    // before the level check in setBundleOffers, so it is kept even if that call stores nothing.
    if (info->newBundleAvailable())
        LocalStorage::setCanTriggerNewBundle(true);
    setBundleOffers(info->bundleSegmentId(), sku, expiry);
}

void PlayerItems::setPowerupStoreOffers(int tier) {
    PowerupStoreTier = tier;
    announce(SegmentationPowerupUpdatedEvent);
}

std::vector<std::string> PlayerItems::getPowerupStoreOffersByID(int tier) {
    return skuAddonsOfTier(GameSettings::PowerupStoreTiers, tier);
}

std::vector<std::string> PlayerItems::getTokenStoreOffersByID(int tier) {
    return skuAddonsOfTier(GameSettings::TokenOnlyTiers, tier);
}

// Below the unlock level the call changes nothing and announces nothing. This depends on
// CurrentLevelID being up to date when the reply is handled.
void PlayerItems::setBundleOffers(int segmentId, std::optional<std::string> sku, std::optional<Date> expiry) {
    if (CurrentLevelID < GameSettings::BundleOffersUnlockLevel)
        return;
    expireCurrentBundle();
    SegmentedBundle = segmentId;
    SegmentedBundleSku = std::move(sku);
    SegmentedBundleExpiration = expiry;
    if (isOfferCurrent())
        TimeMan::callAfter(&expireCurrentBundle, std::max(expiry->time - now(), 0.0) / 1000);
    announce(SegmentationBundleUpdatedEvent);
}

void PlayerItems::expireCurrentBundle() {
    TimeMan::cancelCall(&expireCurrentBundle);
}

// An offer needs a non-empty sku and an expiry, and it still counts at the exact moment of expiry.
bool PlayerItems::isOfferCurrent() {
    return SegmentedBundleSku && !SegmentedBundleSku->empty() && SegmentedBundleExpiration &&
           now() <= SegmentedBundleExpiration->time;
}

std::optional<std::string> PlayerItems::getBundleOfferSku() {
    if (!isOfferCurrent())
        return std::nullopt;
    // A group other than "a" may have its own product: sku "storebundle" with group "B" tries
    // "storebundle_b". If the store does not know that product, the plain sku is used.
    const std::string& group = GameSettings::SegmentedBundleGroup;
    if (!group.empty() && group != "a") {
        std::string groupSku = *SegmentedBundleSku + "_" + asciiLower(group);
        const auto product = InAppPurchase::getProductBySKU(groupSku);
        if (product && product != InAppPurchase::InvalidProduct)
            return groupSku;
    }
    return SegmentedBundleSku;
}

Ref<msg::Prize> PlayerItems::getDailyRewardByIndex(int index) {
    return index >= 0 && index < std::ssize(DailyReward) ? DailyReward[index] : nullptr;
}

// Counts the days from today's reward to the next one of the wanted size, where coins and lives
// are small and everything else is big. With DailyRewardIndex 1 and a big prize on day 4 the
// result is 3. Today's own prize is skipped, and -1 means none is left.
int PlayerItems::daysToNextPrize(bool big) {
    using Type = msg::Prize::PrizeType;
    for (int day = 0; day < std::ssize(DailyReward); ++day) {
        const bool small = DailyReward[day]->type() == Type::COINS || DailyReward[day]->type() == Type::LIVES;
        if (day > DailyRewardIndex && small != big)
            return sum(day, -std::int64_t{DailyRewardIndex});
    }
    return -1;
}

int PlayerItems::getDailyRewardNextPrize() {
    return daysToNextPrize(false);
}

int PlayerItems::getDailyRewardNextBigPrize() {
    return daysToNextPrize(true);
}

bool PlayerItems::hasDailySpin() {
    return GameSettings::SpinEnabled && HasDailySpin;
}

int PlayerItems::getSpinCount() {
    return GameSettings::SpinEnabled ? NumSpins : 0;
}

// The daily spin is used up by this call even when the counter is already 0, and the counter does
// not drop below 0.
void PlayerItems::consumeSpin() {
    if (NumSpins > 0)
        --NumSpins;
    HasDailySpin = false;
}

} // namespace game_lib
