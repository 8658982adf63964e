// Lives that friends ask of and give to each other. A reply looks its friend up anew: the list may have changed.
#include "game_lib/friends/FriendsList.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "vux/messages/Common.h"
#include "vux/messages/Gifts.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

using GiftState = msg::Gift::GiftState;
using IdType = msg::UserID::UserIDType;

double now() {
    return GameRoot::ServerTime->currentTime();
}

// Takes and returns server time, for asking and sending alike. With a gap of 500, a gift at 1000
// gives 1500.
Date nextGiftAfter(double time) {
    return {time + GameSettings::MinTimeBetweenGifts};
}

// Only a reply of the right kind reaches `apply`. Any other outcome is an error to `onDone`.
template <class Reply, class Request, class Apply>
void exchange(const Ref<Request>& request, const Apply& apply, const FriendsList::OnGiftDone& onDone) {
    request->setVersion(CLIENT_BUILD);
    // The answer comes after this function has returned, so the lambda holds copies of `apply` and
    // `onDone`; references would dangle.
    const auto onAnswer = [=](const ErrorEvent* error, const MessageRef& answer) {
        // Lives only as long as the handler runs, so `onDone` must not keep the pointer it is
        // given.
        const ErrorEvent noReply(NetError::MESSAGE_HANDLING_ERROR);
        const auto reply = answer.as<Reply>();
        if (error || !reply)
            return onDone(error ? error : &noReply);
        // State is updated first, so that `onDone` already sees the new lives and gifts.
        apply(*reply);
        onDone(nullptr);
    };
    GameRoot::sendMessage(request, closure(onAnswer));
}

bool canBeAsked(const Ref<FriendData>& person) {
    return !person->isSelf() && !person->isNPC();
}

// Empty for somebody whom the server cannot know.
Ref<msg::UserID> serverIdOf(const FriendData& person) {
    // A game id counts only while the friend list holds it. Somebody with both ids who is not on
    // the list is therefore addressed by the Facebook id, and without that one the result is
    // empty.
    const bool gameFriend = !person.RaveID.empty() && FriendsList::getFriends().contains(person.RaveID);
    if (!gameFriend && person.FBUID.empty())
        return nullptr;
    const auto id = make<msg::UserID>();
    id->setUserId(gameFriend ? person.RaveID : person.FBUID);
    id->setUserIdType(gameFriend ? IdType::RAVEID : IdType::FACEBOOK);
    return id;
}

// Requests that belong on Facebook do not go to the server. The game has no texts for them, so they are refused.
bool refuseFacebookRequest(const FriendsList::List& people, bool gameFriends, const FriendsList::OnAsked& callback) {
    const bool due = LoginHelper::isFacebookConnected() && (!gameFriends || GameSettings::GiftRequestsInGameUseFB != 0);
    const auto onFacebook = [](const Ref<FriendData>& person) { return canBeAsked(person) && !person->FBUID.empty(); };
    // One person with a Facebook id who can be asked is enough to refuse the whole list, people
    // without such an id included. An empty list is not refused, since `none_of` holds for it.
    if (!due || std::none_of(people.begin(), people.end(), onFacebook))
        return false;
    const ErrorEvent error(ErrorEvent::ERROR);
    for (const auto& person : people)
        callback(person, &error);
    return true;
}

template <class Request>
Ref<Request> oneLife(const Ref<msg::UserID>& to) {
    const auto request = make<Request>();
    request->setType(msg::Gift::GiftType::LIVES);
    request->setQuantity(1);
    request->setPlayerTo(to);
    return request;
}

// Runs only on a successful reply. Lowers the count of requests left by one on its own, whereas a
// batch takes the count from the server.
void recordRequest(const Ref<msg::UserID>& asked, const Ref<msg::Gift>& gift) {
    --PlayerItems::NumGiftRequestsLeft;
    EventUtils::customEvent("life_request", 1, "1", "social", "item_request", "",
                            Value::record({{"receive_player_identifier", asked->userId()}}));
    if (gift) {
        gift->setTimeRequested(now());
        gift->setTimeLastChange(now());
        auto& gifts = PlayerItems::getGifts();
        const auto hasSameId = [&](const Ref<msg::Gift>& other) { return other->giftId() == gift->giftId(); };
        // Adds no second entry for an id: with 4 and 7 held, a reply with 9 is appended and one
        // with 7 takes the old entry's place. A gift just appended is merely replaced by itself.
        if (std::none_of(gifts.begin(), gifts.end(), hasSameId))
            gifts.push_back(gift);
        std::replace_if(gifts.begin(), gifts.end(), hasSameId, gift);
    }
    if (const auto person = FriendsList::getFriendByUserID(asked))
        person->TimeCanRequestLife = nextGiftAfter(now());
}

// The gift may be null if it has left the list since. The event, the lives and the friend's
// waiting time are still recorded then.
void recordSending(const Ref<msg::UserID>& to, const Ref<msg::Gift>& gift, const msg::SendGiftReply& reply) {
    EventUtils::customEvent("life_gifted", 1, "1", "items", "item_added", "friend_gift",
                            Value::record({{"receive_player_identifier", to->userId()}}));
    if (gift) {
        gift->setState(GiftState::SENT);
        gift->setTimeLastChange(now());
    }
    if (reply.hasLives())
        PlayerItems::setLives(reply.lives());
    if (const auto person = FriendsList::getFriendByUserID(to))
        person->TimeCanSendLife = nextGiftAfter(now());
}

// Called from the reply handler, so a failed sending leaves no gift behind. A pending life to the
// same friend is reused, which keeps one sending from being listed twice.
Ref<msg::Gift> findOrAddSentLife(const Ref<msg::UserID>& to) {
    const auto person = FriendsList::getFriendByUserID(to);
    if (const auto pending = person ? person->getPendingLifeSent() : nullptr)
        return pending;
    const auto gift = oneLife<msg::Gift>(to);
    gift->setPlayerFrom(FriendsList::getSelfData()->Userid);
    gift->setTimeRequested(now());
    PlayerItems::getGifts().push_back(gift);
    return gift;
}

// Needs a gift with a sender, whose id goes into the event even if that person is no longer a
// friend; the channel is then left out.
void recordAcceptance(msg::Gift& gift) {
    gift.setState(GiftState::ACCEPTED);
    const Value data = Value::record({{"giver_player_rave_id", gift.playerFrom()->userId()}});
    if (const auto giver = FriendsList::getFriendByUserID(gift.playerFrom())) {
        data.set("channel", Value::list(Value::List(giver->Source.begin(), giver->Source.end())));
        // The wait runs from the request, or from the last change if no request time is known: 0
        // and 5000 count from 5000. With neither, the friend's time is left alone.
        if (const double since = gift.timeRequested() > 0 ? gift.timeRequested() : gift.timeLastChange(); since > 0)
            giver->TimeCanRequestLife = nextGiftAfter(since);
    }
    EventUtils::customEvent("life_received", 1, "1", "items", "item_added", "friend_gift", data);
}

} // namespace

void FriendsList::requestLifeFromFriends(const List& people, bool gameFriends, OnAsked callback) {
    if (refuseFacebookRequest(people, gameFriends, callback))
        return;
    for (const auto& person : people) {
        // Nothing is sent to the player or an NPC; they count as answered without error.
        if (!canBeAsked(person))
            callback(person, nullptr);
        else if (const auto id = serverIdOf(*person))
            exchange<msg::RequestGiftReply>(
                oneLife<msg::RequestGift>(id), [id](msg::RequestGiftReply& reply) { recordRequest(id, reply.gift()); },
                closure([=](const ErrorEvent* error) { callback(person, error); }));
        else
            Console::info("friend without valid user id " + person->Name);
    }
}

void FriendsList::requestLifeFromFriendsBatch(const List& people, bool gameFriends, OnAsked callback) {
    // Filled in step with the batch: the person at index i belongs to the request at index i,
    // which is how the replies are matched below.
    List asked;
    const auto batch = make<msg::BatchRequest>();
    for (const auto& person : people) {
        if (const auto id = canBeAsked(person) ? serverIdOf(*person) : nullptr) {
            asked.push_back(person);
            batch->requestGift().push_back(oneLife<msg::RequestGift>(id));
        }
    }
    // Checked after the filter, so unlike in requestLifeFromFriends only people with a server id
    // are told of the refusal.
    if (refuseFacebookRequest(asked, gameFriends, callback))
        return;
    const auto answerEach = [=](msg::BatchReply& reply) {
        const auto& entries = reply.requestGift();
        // The shorter length bounds the loop, so a reply with two entries for three people answers
        // the first two.
        for (size_t i = 0; i < std::min(asked.size(), entries.size()); ++i) {
            if (entries[i]->hasNumGiftRequests())
                PlayerItems::NumGiftRequestsLeft = entries[i]->numGiftRequests();
            callback(asked[i], nullptr);
        }
    };
    // Success is reported person by person in `answerEach`, so only an error is passed on here.
    const auto failEach = [=](const ErrorEvent* error) {
        if (!error)
            return;
        for (const auto& person : asked)
            callback(person, error);
    };
    exchange<msg::BatchReply>(batch, answerEach, closure(failEach));
}

void FriendsList::sendLifeToFriend(const Ref<FriendData>& person) {
    const Ref<msg::UserID> to = person->Userid;
    for (const auto& request : PlayerItems::getGiftsRequestedFromMe()) {
        if (request->playerTo() && request->playerTo()->userId() == person->RaveID)
            return sendGift(to, request->giftId());
    }
    const auto apply = [to](msg::SendGiftReply& reply) { recordSending(to, findOrAddSentLife(to), reply); };
    exchange<msg::SendGiftReply>(oneLife<msg::SendGift>(to), apply, {});
}

void FriendsList::sendGift(const Ref<msg::UserID>& to, int giftId, OnGiftDone callback) {
    const auto request = make<msg::SendGift>();
    request->setPlayerTo(to);
    request->setRequestGiftId(giftId);
    const auto apply = [=](msg::SendGiftReply& reply) { recordSending(to, PlayerItems::getGift(giftId), reply); };
    exchange<msg::SendGiftReply>(request, apply, callback);
}

void FriendsList::acceptGift(int giftId, OnGiftDone callback) {
    const auto request = make<msg::AcceptGift>();
    request->setGiftId(giftId);
    const auto apply = [giftId](msg::AcceptGiftReply& reply) {
        // The player's data is taken over first, so that the gift marked as accepted is the one
        // held after the update.
        PlayerItems::updateFromPlayerInfo(reply.playerInfo());
        if (const auto gift = PlayerItems::getGift(giftId))
            recordAcceptance(*gift);
    };
    exchange<msg::AcceptGiftReply>(request, apply, callback);
}

} // namespace game_lib
