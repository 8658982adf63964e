/*
 * Holds the friend maps as static state, refreshes them from the social service and answers the
 * queries the game makes on them. Friends is keyed by Rave id and also holds the player's record,
 * under an empty key while the player has no id; FacebookFriends holds contacts that matched
 * nobody there. Saved and fetched lists enter Friends through merge(), which updates known people
 * in place. Progress is requested separately; its reply updates the records, then saves them and
 * refreshes the map. Brag times live directly in local storage.
 */
#include "game_lib/friends/FriendsList.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/StoredMessages.h"
#include "runtime/text/Locale.h"
#include "vux/messages/Common.h"
#include "vux/messages/Gifts.h"
#include "vux/messages/Player.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr const char* FRIENDS_KEY = "GameFriends";
constexpr const char* BRAGS_KEY = "BragsSent";
constexpr double HOUR_MS = 3600000;
// 24 times 3,600,000 is 86,400,000 milliseconds, the unit the server clock is compared in.
constexpr double BRAG_INTERVAL_MS = 24 * HOUR_MS;

struct ComputerFriend {
    const char* id;
    const char* name;
    const char* picture;
    int levels;
    int baseScore;
    double hoursAway;
};

constexpr ComputerFriend COMPUTER_FRIENDS[] = {
    {"!Grumbletoe", "Veder Grumbletoe", "Grumbletoe", 15, 20000, 24},
    {"!Vediz", "Vediz Zovavezi", "Vediz", 103, 30000, 50},
    {"!Redaze", "Redaze", "Vorave", 100, 10000, 12},
};

double now() {
    return GameRoot::ServerTime->currentTime();
}

// The caller chooses which id field gets the row's id. Either way its leading '!' makes FriendData
// mark the person as a computer friend, which keeps it out of saving, progress requests and friend
// reports.
void addComputerFriends(FriendsList::ById& list, const char* idKey, const std::string& nameSuffix = {}) {
    for (const ComputerFriend& row : COMPUTER_FRIENDS) {
        const auto person = make<FriendData>(
            Value::record({{idKey, row.id}, {"displayName", row.name + nameSuffix}, {"pictureURL", row.picture}}));
        for (int level = 1; level <= row.levels; ++level) {
            const auto stats = make<msg::LevelStats>();
            stats->setLevelId(level);
            // Scores rise by 100 a level, so a base of 30000 gives 30100 on level 1 and 40300 on
            // level 103.
            stats->setScore(row.baseScore + 100 * level);
            stats->setStars(3);
            person->LevelsPlayed()[level] = stats;
        }
        person->TimeLastPlayed = Date{now() - row.hoursAway * HOUR_MS};
        person->HasProgress = true;
        list[row.id] = person;
    }
}

std::string ownId() {
    return RaveInterface::getRaveID().value_or("");
}

// Uses find(), as operator[] would leave a null record in the map under an unknown id.
Ref<FriendData> lookUp(const FriendsList::ById& list, const std::string& id) {
    const auto found = list.find(id);
    return found == list.end() ? nullptr : found->second;
}

// People without a name are left out of every result. The list follows the map's key order, and
// the player is included unless the test refuses.
template <class Test>
FriendsList::List named(const FriendsList::ById& list, Test test) {
    FriendsList::List found;
    for (const auto& [id, person] : list)
        if (!person->Name.empty() && test(*person))
            found.push_back(person);
    return found;
}

// Leaves out the computer friends and the player, neither of whom is saved, asked about on the
// server or reported as new.
bool isRealFriend(const FriendData& person) {
    return !person.isNPC() && !person.isSelf();
}

Value orNull(const std::string& text) {
    return text.empty() ? Value(nullptr) : Value(text);
}

// Copies saved values to the field names that FriendData::update() reads. It has to run before
// merge(), and the level loop in init() also depends on raveId being there.
void renameOldKeys(const Value& entry) {
    for (const auto& [oldKey, key] :
         {std::pair{"id", "raveId"}, std::pair{"fbuid", "facebookId"}, std::pair{"pictureUrl", "pictureURL"}})
        if (entry.has(oldKey))
            entry.set(key, entry[oldKey]);
}

void reportNewFriend(const FriendData& person) {
    const Value channels = Value::list({person.Source.begin(), person.Source.end()});
    EventUtils::customEvent("friend_add", 1, "1", "social", "social_add", "n/a",
                            Value::record({{"channel", channels}}));
}

} // namespace

void FriendsList::init() {
    Friends.clear();
    // A zero count also tells merge() that these are the first friends, so people loaded from
    // storage are not reported as new.
    NumFriends = 0;
    try {
        const Value saved = LocalStorage::Data[FRIENDS_KEY];
        for (const Value& entry : saved.items())
            renameOldKeys(entry);
        merge(saved);
        // Levels can be attached only after merge() has created the records. The player is skipped
        // because that record writes through to the player's own table, which stored friend data
        // would overwrite.
        for (const Value& entry : saved.items())
            if (const auto person = getFriendByRaveID(entry["raveId"].toString()); person && !person->isSelf())
                person->setLevelsPlayed(loadMessages<msg::LevelStats>(entry["levels"]));
    } catch (const Error& error) {
        Console::error("error reading game friends from local storage " + describe(error));
    }
}

void FriendsList::save() {
    const Value saved = Value::list();
    for (const auto& [id, person] : Friends) {
        if (!isRealFriend(*person))
            continue;
        std::vector<Ref<msg::LevelStats>> levels;
        for (const auto& [levelId, stats] : person->LevelsPlayed())
            levels.push_back(stats);
        saved.push(Value::record({{"raveId", person->RaveID},
                                  {"facebookId", orNull(person->FBUID)},
                                  {"displayName", person->Name},
                                  {"pictureURL", orNull(person->ProfilePictureURL)},
                                  {"levels", storeMessages(levels)}}));
    }
    LocalStorage::Data.set(FRIENDS_KEY, saved);
}

void FriendsList::initFriends(const Value& contacts) {
    if (contacts.isList())
        merge(contacts);
    if (!RaveInterface::isSupported())
        addComputerFriends(Friends, "raveId");
    // Makes the next progress request ask for everything again. The recount is needed because the
    // computer friends go in after merge() has counted.
    Initted = GetAllFriendsProgress = true;
    recount();
}

void FriendsList::clearFriends() {
    Initted = false;
    Friends.clear();
    FacebookFriends.clear();
    // Merging an empty list puts the player's record back and brings the friend count to zero.
    merge(Value::list());
}

void FriendsList::merge(const Value& contacts) {
    List newcomers;
    for (const Value& contact : contacts.items()) {
        if (const auto known = getFriendByRaveID(contact["raveId"].toString())) {
            // Updating the existing object keeps references held elsewhere valid and preserves its
            // levels, which a new record would not have.
            known->update(contact);
            continue;
        }
        const auto person = make<FriendData>(contact);
        newcomers.push_back(person);
        // A contact needs both a Rave id and a name to enter the map: the id is the key, and the
        // name searches skip the nameless.
        if (!person->RaveID.empty() && !person->Name.empty())
            Friends[person->RaveID] = person;
    }
    updateSelf();
    // The first friends are not news.
    for (const auto& person : newcomers)
        if (NumFriends > 0 && isRealFriend(*person))
            reportNewFriend(*person);
    // Comes after the reports, because NumFriends must still hold the count from before this merge
    // when they test it.
    recount();
}

void FriendsList::recount() {
    // Computer friends count as friends here; only the player is left out.
    NumFriends = static_cast<int>(
        std::count_if(Friends.begin(), Friends.end(), [](const auto& entry) { return !entry.second->isSelf(); }));
}

Ref<FriendData> FriendsList::updateSelf() {
    const std::string id = ownId();
    // Removes the player's record under a former id. After signing in as "u1", the record kept
    // under the empty key goes, and one under "u1" takes its place.
    std::erase_if(Friends, [&id](const auto& entry) { return entry.first != id && entry.second->isSelf(); });
    Ref<FriendData>& self = Friends[id];
    // A record already filed under this id is kept and only refreshed. A new one gets the Player
    // role, so isSelf() holds even while the id is empty.
    if (!self)
        self = make<FriendData>(Value::record({{"raveId", id}}), FriendData::Role::Player);
    self->Name = LoginHelper::getLoginName();
    self->FBUID = RaveInterface::getFBUID().value_or("");
    // Must follow FBUID, from which the address is built when the login gives no picture.
    self->setProfilePic(LoginHelper::getPictureURL().value_or(""));
    return self;
}

Ref<FriendData> FriendsList::getSelfData() {
    // Goes through lookUp() because getFriendByRaveID() refuses an empty id, the key of a player
    // who has none. If the id has changed since the last update, updateSelf() moves to the new
    // one.
    const Ref<FriendData> self = lookUp(Friends, ownId());
    return self ? self : updateSelf();
}

void FriendsList::addFriend(const std::string& socialId, Completion<const Ref<FriendData>&> onAdded) {
    RaveInterface::getUser(socialId, closure([socialId, onAdded](const Value& contact) {
                               if (contact.isNil())
                                   return;
                               const auto person = make<FriendData>(contact);
                               Friends[socialId] = person;
                               onAdded(person);
                           }));
}

void FriendsList::refreshFriends(Completion<> onDone) {
    RaveInterface::getGameFriends(closure([onDone](const Value& contacts) {
        // The game friends are merged first, since the Facebook contacts are then matched against
        // them.
        merge(contacts);
        refreshFacebookFriends(onDone);
    }));
}

void FriendsList::refreshFacebookFriends(Completion<> onDone) {
    if (!LoginHelper::isFacebookConnected()) {
        FacebookFriends.clear();
        if (!RaveInterface::isSupported()) {
            addComputerFriends(FacebookFriends, "facebookId", " (FB)");
            NumFacebookFriends = static_cast<int>(FacebookFriends.size());
        }
        return onDone.finish();
    }
    RaveInterface::getFacebookFriends(closure([onDone](const Value& contacts) {
        // A reply that is not a list keeps the earlier contacts and count, and the caller is still
        // told that the refresh is over.
        if (contacts.isList()) {
            FacebookFriends.clear();
            // Counts all contacts, while the map receives only the unmatched ones: with 10
            // contacts, 4 of them matching game friends, the count is 10 though the map takes at
            // most 6.
            NumFacebookFriends = static_cast<int>(contacts.size());
            matchFacebookContacts(contacts, FacebookFriends);
        }
        onDone();
    }));
}

void FriendsList::refreshFacebookInvitableFriends(Completion<> onDone) {
    FacebookInvitableFriends.clear();
    if (!LoginHelper::isFacebookConnected())
        return onDone.finish();
    RaveInterface::getFacebookInvitableFriends(closure([onDone](const Value& contacts) {
        matchFacebookContacts(contacts, FacebookInvitableFriends);
        onDone();
    }));
}

// Splits the contacts into known people and the rest. An equal Facebook id or an equal name makes
// a match, and the known record then takes over the contact's Facebook id, which lets
// getFriendByFBUID() find it in Friends. If several people match, the first in key order gets it.
void FriendsList::matchFacebookContacts(const Value& contacts, ById& unmatched) {
    for (const Value& contact : contacts.items()) {
        const auto person = make<FriendData>(contact);
        const List same = named(Friends, [&person](const FriendData& known) {
            return (!known.FBUID.empty() && known.FBUID == person->FBUID) || known.Name == person->Name;
        });
        if (same.empty())
            unmatched[person->FBUID] = person;
        else
            same.front()->FBUID = person->FBUID;
    }
}

void FriendsList::refreshFriendProgress() {
    // Marks the attempt, so it is set even when there is nobody to ask about.
    TimeLastProgressUpdate = Date{now()};
    const auto request = make<msg::GetFriendProgress>();
    auto& ids = request->friendUserId();
    for (const auto& [id, person] : Friends)
        if (!person->RaveID.empty() && isRealFriend(*person) && std::ssize(ids) < GameSettings::MaxFriends)
            ids.push_back(person->Userid);
    // Returning before the flag below is read keeps the request for everything pending until there
    // is somebody to ask about.
    if (ids.empty())
        return;
    // True for the first request sent after initFriends(), false for those that follow.
    request->setAll(std::exchange(GetAllFriendsProgress, false));
    request->setVersion(CLIENT_BUILD);
    GameRoot::sendMessage(request, [](const ErrorEvent* error, const MessageRef& reply) {
        if (const auto progress = reply.as<msg::GetFriendProgressReply>(); progress && !error)
            applyProgress(*progress);
    });
}

void FriendsList::applyProgress(msg::GetFriendProgressReply& reply) {
    for (const auto& progress : reply.friendProgress())
        if (const Ref<FriendData> person = getFriendByUserID(progress->userId()))
            person->updateProgress(progress);
    // Saved once after the whole reply, so the stored list has the new levels. Entries for people
    // who can't be found are passed over.
    save();
    NewMapManager::update();
}

FriendsList::ById FriendsList::getGameFriendsWithProgress() {
    // Works on a copy of the map, so the erasing leaves Friends untouched, while the records
    // themselves are shared.
    ById found = Friends;
    std::erase_if(found, [](const auto& entry) { return !entry.second->HasProgress; });
    return found;
}

Ref<FriendData> FriendsList::getFriendByRaveID(const std::string& id) {
    return id.empty() ? nullptr : lookUp(Friends, id);
}

Ref<FriendData> FriendsList::getFriendByFBUID(const std::string& id) {
    if (id.empty())
        return nullptr;
    // Friends is keyed by Rave id, so this is a walk through the map. Matched contacts are found
    // here; the others are looked up by key in FacebookFriends.
    for (const auto& [socialId, person] : Friends)
        if (person->FBUID == id)
            return person;
    return lookUp(FacebookFriends, id);
}

Ref<FriendData> FriendsList::getFriendByUserID(const Ref<msg::UserID>& userId) {
    if (userId && userId->userIdType() == msg::UserID::UserIDType::RAVEID)
        return getFriendByRaveID(userId->userId());
    if (userId && userId->userIdType() == msg::UserID::UserIDType::FACEBOOK)
        return getFriendByFBUID(userId->userId());
    return nullptr;
}

FriendsList::List FriendsList::getFriendsByLevel(int levelId) {
    return named(Friends,
                 [levelId](FriendData& person) { return !person.isSelf() && person.getCurrentLevel() == levelId; });
}

FriendsList::List FriendsList::getFriendsByWorld(int worldId) {
    return named(Friends, [worldId](FriendData& person) {
        if (person.isSelf())
            return false;
        const int levelId = person.getCurrentLevel();
        const Ref<LevelDescriptor> level = MapWorlds::getLevelByID(levelId);
        // The current level is one past the highest with a star and may have no descriptor. Such a
        // friend is traced and belongs to no world.
        if (!level)
            trace(fmt::format("friend at invalid level: {}", levelId));
        return level && level->worldID == worldId;
    });
}

FriendsList::List FriendsList::getFriendsByScore(int levelId) {
    List ranked = named(Friends, [levelId](FriendData& person) { return person.getLevelStats(levelId)->stars() > 0; });
    // The stable sort leaves equal scores in key order, so a tie gives the same ranking each time.
    std::stable_sort(ranked.begin(), ranked.end(), [levelId](const auto& a, const auto& b) {
        return a->getLevelScore(levelId) > b->getLevelScore(levelId);
    });
    return ranked;
}

Ref<FriendData> FriendsList::getFriendWithHighScore(int levelId) {
    const List ranked = getFriendsByScore(levelId);
    // A star is enough to be ranked, but the top place also needs a score above zero; otherwise
    // the result is null.
    return !ranked.empty() && ranked.front()->getLevelScore(levelId) > 0 ? ranked.front() : nullptr;
}

FriendsList::List FriendsList::searchFriendsByName(std::string_view text, bool gameFriends) {
    if (text.empty())
        return {};
    const std::string start = trim(toLocaleLowerCase(text));
    // Only the beginning of the whole name is compared, in lower case: "Ved" finds "Veder
    // Grumbletoe" and "Vediz Zovavezi", while "Zov" finds neither.
    return named(getFriends(gameFriends), [&start](const FriendData& person) {
        return !person.isSelf() && toLocaleLowerCase(person.Name).starts_with(start);
    });
}

bool FriendsList::canSendBrag(const Ref<FriendData>& person) {
    const Value last = LocalStorage::Data[BRAGS_KEY][person->RaveID];
    // Nobody on record means a brag may go out at once. Otherwise more than 24 hours must have
    // passed; exactly 24 is not enough.
    return !last.toBool() || now() > last.toNumber() + BRAG_INTERVAL_MS;
}

void FriendsList::sentBragToFriend(const Ref<FriendData>& person) {
    // The record that holds the times by Rave id has to exist before an entry can be set in it, so
    // the first brag creates it.
    if (!LocalStorage::Data[BRAGS_KEY].isRecord())
        LocalStorage::Data.set(BRAGS_KEY, Value::record());
    LocalStorage::Data[BRAGS_KEY].set(person->RaveID, now());
    LocalStorage::update();
}

} // namespace game_lib
