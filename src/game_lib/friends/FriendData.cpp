/*
 * Fills one person's record from a loosely typed contact, keeps level results and answers whether
 * a life may be sent or asked for. update() sets identity, picture and gift times;
 * updateProgress() later adds levels and replaces the gift times with those the server reports.
 * The level queries all go through LevelsPlayed(), which for the player is the table in
 * PlayerItems, so writing to the player's record changes the player's own progress. The gift
 * checks look first at gifts in PlayerItems and fall back on the stored times.
 */
#include "game_lib/friends/FriendData.h"

#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "runtime/display/Bitmap.h"
#include "vux/messages/Common.h"
#include "vux/messages/Gifts.h"
#include "vux/messages/Player.h"
#include "zqf/TimeSync.h"

namespace game_lib {

namespace {

using IdType = msg::UserID::UserIDType;

std::string textOf(const Value& value) {
    return value.isNil() ? "" : value.toString();
}

// The text "null" counts as no id; otherwise it would pass the empty() checks that choose between
// the two kinds of id.
std::string idOf(const Value& value) {
    const std::string id = textOf(value);
    return id == "null" ? "" : id;
}

double now() {
    return GameRoot::ServerTime->currentTime();
}

// A time that was never set has not come, so a record built without a contact allows no gift on
// this ground.
bool hasCome(const std::optional<Date>& time) {
    return time && now() >= time->time;
}

bool isLongEnoughAgo(double time) {
    return now() - time >= GameSettings::MinTimeBetweenGifts;
}

} // namespace

FriendData::FriendData(const Value& contact, Role role) : role(role) {
    if (!contact.isNil())
        update(contact);
}

void FriendData::update(const Value& contact) {
    RaveID = idOf(contact["raveId"]);
    FBUID = idOf(contact["facebookId"]);
    Userid = make<msg::UserID>();
    // The Rave id wins when both are known, and the type must be chosen by the same test as the
    // id.
    Userid->setUserId(RaveID.empty() ? FBUID : RaveID);
    Userid->setUserIdType(RaveID.empty() ? IdType::FACEBOOK : IdType::RAVEID);
    Name = textOf(contact["displayName"]);

    Source.clear();
    for (const auto& [flag, network] :
         {std::pair{"isFacebook", "facebook"}, std::pair{"isTwitter", "twitter"}, std::pair{"isGooglePlus", "gplus"}})
        if (contact[flag].toBool())
            Source.emplace_back(network);
    npc = RaveID.starts_with('!') || FBUID.starts_with('!');
    // Must follow the ids and npc: the address can be built from FBUID, its size depends on
    // isSelf(), and a preload that starts here reads npc.
    setProfilePic(textOf(contact["pictureURL"]));
    // Both times start at the present, so hasCome() holds until updateProgress() puts in a later
    // time.
    TimeCanSendLife = TimeCanRequestLife = Date{now()};
}

bool FriendData::isSelf() const {
    // An empty RaveID is not compared, so a contact known only by FBUID is not taken for the
    // player.
    return role == Role::Player || (!RaveID.empty() && RaveID == RaveInterface::getRaveID());
}

bool FriendData::matchesUserId(const Ref<msg::UserID>& userId) const {
    if (!userId || userId->userId().empty())
        return false;
    return (userId->userIdType() == IdType::RAVEID && userId->userId() == RaveID) ||
           (userId->userIdType() == IdType::FACEBOOK && userId->userId() == FBUID);
}

bool FriendData::hasSource(std::string_view network) const {
    return std::find(Source.begin(), Source.end(), network) != Source.end();
}

FriendData::LevelRecords& FriendData::LevelsPlayed() {
    return isSelf() ? PlayerItems::LevelsPlayed : levels;
}

void FriendData::setLevelsPlayed(const std::vector<Ref<msg::LevelStats>>& records) {
    for (const auto& record : records)
        LevelsPlayed()[record->levelId()] = record;
}

Ref<msg::LevelStats> FriendData::getLevelStats(int levelId) {
    const LevelRecords& played = LevelsPlayed();
    const auto found = played.find(levelId);
    // Looks up with find(), since operator[] would insert a null record that the loops below would
    // dereference. The empty record returned here is not stored in the table.
    return found == played.end() ? make<msg::LevelStats>() : found->second;
}

std::uint32_t FriendData::getLevelScore(int levelId) {
    return static_cast<std::uint32_t>(getLevelStats(levelId)->score());
}

int FriendData::getCurrentLevel() {
    int highest = 0;
    // Gaps do not matter: stars on levels 1, 2 and 5 give 6, and no stars give 1. Ids from
    // MaxLevelID up are skipped, so the result never passes MaxLevelID.
    for (const auto& [id, stats] : LevelsPlayed())
        if (stats->stars() > 0 && id < MapWorlds::MaxLevelID)
            highest = std::max(highest, id);
    return highest + 1;
}

int FriendData::getTotalStars() {
    double total = 0;
    for (const auto& [id, stats] : LevelsPlayed())
        if (id <= MapWorlds::MAX_PROGRESSION_LEVEL_ID)
            total += stats->stars();
    return toInt(total);
}

void FriendData::updateProgress(const Ref<msg::PlayerProgress>& progress) {
    setLevelsPlayed(progress->levelsPlayed());
    // The message carries time spans, turned here into moments on the server clock. A span that is
    // absent leaves the earlier value alone.
    if (progress->hasTimeSincePlayed())
        TimeLastPlayed = Date{now() - progress->timeSincePlayed()};
    if (progress->hasTimeToNextGift())
        TimeCanSendLife = Date{now() + progress->timeToNextGift()};
    if (progress->hasTimeToNextRequest())
        TimeCanRequestLife = Date{now() + progress->timeToNextRequest()};
    HasProgress = true;
}

Ref<msg::Gift> FriendData::getPendingLifeSent() const {
    if (isSelf())
        return nullptr;
    for (const auto& gift : PlayerItems::getGiftsSentFromMe())
        if (gift->playerTo() && gift->playerTo()->userId() == RaveID)
            return gift;
    return nullptr;
}

Ref<msg::Gift> FriendData::findRequest(bool includeSent) const {
    for (const auto& gift : PlayerItems::getGiftsRequestedByMe(includeSent))
        if (matchesUserId(gift->playerFrom()))
            return gift;
    return nullptr;
}

Ref<msg::Gift> FriendData::getPendingLifeRequest() const {
    return isSelf() ? nullptr : findRequest(false);
}

bool FriendData::hasSentLifeTo() const {
    return bool(getPendingLifeSent());
}

bool FriendData::hasRequestedLifeFrom() const {
    return bool(getPendingLifeRequest());
}

bool FriendData::canSendLife() const {
    if (RaveID.empty() || isSelf())
        return false;
    const Ref<msg::Gift> sent = getPendingLifeSent();
    // A gift found in the sent list decides alone, by its last change; TimeCanSendLife counts only
    // when there is none.
    return sent ? isLongEnoughAgo(sent->timeLastChange()) : hasCome(TimeCanSendLife);
}

bool FriendData::canRequestLifeFrom() const {
    if ((RaveID.empty() && FBUID.empty()) || isSelf())
        return false;
    if (const Ref<msg::Gift> request = findRequest(true))
        return request->state() != msg::Gift::GiftState::SENT && isLongEnoughAgo(request->timeRequested());
    return hasCome(TimeCanRequestLife);
}

} // namespace game_lib
