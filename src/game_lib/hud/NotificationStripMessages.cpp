/*
 * Keeps the list of notifications, remembers which were viewed and pays out coins and gifts. The
 * list has one entry per id, since addNotification replaces an older one, while the viewed record
 * is a map from id to view count that is saved in LocalStorage. Reading an entry removes it from
 * the list, and either marks it viewed or asks the server to delete it. The coin methods stand
 * apart from the list: one starts an award from a point on screen, the other credits directly.
 */
#include "game_lib/hud/NotificationStrip.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "runtime/core/Json.h"
#include "vux/messages/Common.h"
#include "vux/messages/Inbox.h"
#include "vux/messages/Prizes.h"
#include "zqf/AppBase.h"

namespace game_lib {

namespace {

constexpr const char* VIEWED_KEY = "NotificationsViewed";
constexpr double AWARD_DROP = 20;

// Data that is not JSON reads as having no keys.
Value dataOf(const msg::Notification& notification) {
    try {
        return parseJson(notification.messageData());
    } catch (const Error&) {
        return {};
    }
}

bool isClaimed(const Ref<msg::Notification>& notification) {
    // The key alone decides, whatever its value. Data that does not parse counts as not claimed.
    return dataOf(*notification).has("claimed");
}

} // namespace

void NotificationStrip::setNotifications(const NotificationList& list) {
    // Anything stored that is not a record is ignored and the viewed map in memory stays. The list
    // is not cleared either: entries whose ids are absent from the new list remain.
    if (const Value stored = LocalStorage::Data[VIEWED_KEY]; stored.isRecord())
        notificationsViewed = stored;
    for (const auto& notification : list)
        addNotification(notification);
}

void NotificationStrip::addNotification(const Ref<msg::Notification>& notification) {
    // The older entry with this id goes first, so the new one takes over and moves to the end of
    // the list.
    std::erase_if(notifications, [id = notification->id()](const auto& entry) { return entry->id() == id; });
    notifications.push_back(notification);
}

void NotificationStrip::addPush(const Value& payload) {
    const auto notification = make<msg::Notification>();
    notification->setId(payload["from"].toInt());
    notification->setType(PUSH_NOTIFICATION);
    // The whole payload is kept as a JSON string inside the JSON data, so a reader has to parse
    // the push value a second time.
    notification->setMessageData(
        toJson(Value::record({{"body", payload["message"]}, {"title", ""}, {"push", toJson(payload)}})));
    // A push replaces the entire list, not just an entry with the same id.
    notifications = {notification};
    TitleScreen::updateNotificationStrip();
}

void NotificationStrip::clearNotifications() {
    notifications.clear();
}

Ref<msg::Notification> NotificationStrip::getNotificationByReplyId(int id) {
    for (const auto& notification : notifications)
        if (notification->id() == id)
            return notification;
    return nullptr;
}

int NotificationStrip::getNumUnreadNotifications() {
    return static_cast<int>(std::count_if(notifications.begin(), notifications.end(),
                                          [](const auto& entry) { return !hasViewedNotification(entry->id()); }));
}

bool NotificationStrip::hasViewedNotification(int id) {
    // Having a key is enough; the stored view count is not looked at.
    return notificationsViewed.has(std::to_string(id));
}

void NotificationStrip::addNotificationViewed(int id) {
    const std::string key = std::to_string(id);
    // Raises the view count for this id. The map is then put back into LocalStorage and update is
    // called, so the change is not left in memory only.
    notificationsViewed.set(key, notificationsViewed[key].toInt() + 1.0);
    LocalStorage::Data.set(VIEWED_KEY, notificationsViewed);
    LocalStorage::update();
}

void NotificationStrip::removeClaimedNotifications() {
    std::erase_if(notifications, &isClaimed);
}

void NotificationStrip::readNotification(const Ref<msg::Notification>& notification, Completion<> onDone) {
    // Data without a p2pID is only marked as viewed on this device; player-to-player messages are
    // deleted through the server instead. Unreadable data has no p2pID and takes the first way.
    if (dataOf(*notification)["p2pID"].isNil()) {
        addNotificationViewed(notification->id());
    } else {
        const auto request = make<msg::DeletePlayerToPlayerMessage>();
        request->setNotificationId(notification->id());
        GameRoot::sendMessage(request);
    }
    // Compares against a copy, because the parameter may refer to an element of this very list,
    // and erasing shifts the elements while the comparison is still going on. For the same reason
    // the parameter should not be used after this line.
    std::erase(notifications, Ref<msg::Notification>(notification));
    onDone.finish();
}

void NotificationStrip::onPrizeClaimed(const Ref<msg::ClaimPrizeReply>& reply, const Value& data, Completion<> onDone) {
    // A missing reply and one without prizes are treated alike: the player sees an error and the
    // caller is told the work is over.
    if (!reply || reply->prize().empty()) {
        SimpleTextDialogBase::showBasic(L("ERROR"), L("MESSAGE_FAILED"));
        return onDone.finish();
    }
    const Ref<msg::Notification> entry = getNotificationByReplyId(reply->id());
    if (!entry)
        return onDone.finish();
    if (!isClaimed(entry)) {
        const Ref<msg::Prize> prize = reply->prize().front();
        EventUtils::customEvent(EventUtils::nameFromPrizeForEvent(prize), prize->quantity(), "0", "items", "item_added",
                                "notification", Value::record({{"temporary", 0}}));
    }
    PerkBuffManager::awardBuff(data["gift_type"].toInt(), data["gift_amount"].toInt());
}

void NotificationStrip::add_coins2(int amount, QuelElement* fromObject, double x, double y, int maxIcons, int cheer,
                                   Completion<> onCredited, std::string receipt) {
    SoundEffects::play("button");
    // The given point counts only when x is above 0; otherwise y is ignored too and the screen
    // centre is used, such as (400, 300) on an 800 by 600 screen.
    const Point onScreen = x > 0 ? Point{x, y} : Point{AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0};
    // An object with a parent takes precedence over the point. Its position is in the parent's
    // space, so the parent does the conversion, starting 20 units further along y.
    const Point start = fromObject && fromObject->parent()
                            ? fromObject->parent()->localToGlobal(fromObject->position() + Point{0, AWARD_DROP})
                            : QuelStage::current()->getLayerTop()->localToGlobal(onScreen);
    if (cheer == 1)
        SoundEffects::play("cheer");
    GetTokensDialog_v2::giveCoins2(amount, start, maxIcons, std::move(onCredited), std::move(receipt));
}

void NotificationStrip::add_coins(int amount) {
    const auto prize = make<msg::Prize>();
    prize->setType(msg::Prize::PrizeType::COINS);
    prize->setQuantity(amount);
    PlayerItems::realizeClaimedPrize(prize);
    // Saved after the prize is realized, so the new coins are part of what is stored.
    PlayerItems::save();
    SoundEffects::play("button");
}

} // namespace game_lib
