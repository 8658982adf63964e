/*
 * Manages three stores: a device-wide one, one for the current user, and a small one that
 * remembers the last signed-in id. At start-up init() opens the device-wide store, restores the
 * cached settings and hands over to updateUser(), which picks the guest or account record and
 * prepares it. Data and GameData then share their contents with the open stores, so setters change
 * memory and update() flushes both. The server clock must exist before init() runs.
 */
#include "game_lib/settings/LocalStorage.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "runtime/storage/Digests.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/storage/ObjectSerializer.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

// Existing saves are found by these three names, so renaming one leaves its old record behind.
constexpr const char* GAME_STORE = "TambloPuzzle9Game";
// The guest uses this name as it stands; an account with the id 42 uses
// "TambloPuzzle9Settings-42".
constexpr const char* USER_STORE = "TambloPuzzle9Settings";
constexpr const char* INFO_STORE = "TambloPuzzle9Info";
// It only makes a damaged or hand-edited record stand out. Changing it discards every existing save.
constexpr std::string_view INTEGRITY_TEXT = "pine-plum-cherry-wisteria-iris";

using OptionalId = std::optional<std::string>;

Ref<LocalStore> gameStore;
Ref<LocalStore> userStore;
// The decoded form of the "Settings" blob, together with testVars; both are encoded again whenever
// either is replaced.
Value cachedSettings;
Value testVars = Value::record();
// Set by updateUser() and emptied by finishGuestMove(); the stored counterpart is "OldRaveID".
OptionalId movingGuestId;
bool storageErrorShown = false;

// Takes its own copy of the bytes, so the text appended for the digest never reaches the caller's
// data.
std::string hashOf(Bytes bytes) {
    bytes.insert(bytes.end(), INTEGRITY_TEXT.begin(), INTEGRITY_TEXT.end());
    return md5(bytes);
}

// Without a store the game still gets a record to work on, but it lives in memory only and no
// flush writes it.
Value dataOf(const Ref<LocalStore>& store) {
    return store ? store->data : Value::record();
}

OptionalId idIn(const Value& member) {
    return member.isString() && member.toBool() ? OptionalId(member.toString()) : std::nullopt;
}

Value toValue(const OptionalId& id) {
    return id ? Value(*id) : Value(nullptr);
}

// The flag is exchanged last, so a failure before the title screen does not use up the single
// dialog.
void showStorageError() {
    const auto root = GameRoot::Singleton;
    if (root && root->GotToTitleScreen && !std::exchange(storageErrorShown, true))
        SimpleTextDialogBase::showBasic("SAVE ERROR", "Unable to save to the local file system. Free up some storage!");
}

void reportFailedWrite(const std::string& storeName) {
    Console::error("error saving local storage object " + storeName);
    showStorageError();
}

// False when the record could not be written.
bool flush(const Ref<LocalStore>& store) {
    if (!store)
        return false;
    try {
        const FlushStatus status = store->flush();
        if (status == FlushStatus::Failed)
            reportFailedWrite(store->name);
        else if (status == FlushStatus::Pending)
            store->addEventListener(LocalStore::FLUSH_FAILED, &showStorageError);
        return status != FlushStatus::Failed;
    } catch (const std::exception& error) {
        reportFailedWrite(store->name + ": " + error.what());
        return false;
    }
}

// The settings come first and the test variables second; readCachedSettings() must read them in
// that order. One hash covers both. This only changes GameData, and the disk follows with
// update().
void storeCachedSettings() {
    ByteArray buffer;
    writeObject(buffer, cachedSettings);
    writeObject(buffer, testVars);
    LocalStorage::GameData.set("Verify", hashOf(buffer.bytes));
    LocalStorage::GameData.set("Settings", buffer.bytes);
}

// False when they cannot be trusted.
bool readCachedSettings() {
    // A missing blob is a normal first run and gives an empty record. After a failed decode the
    // two values may be half replaced, which is why init() resets both on false.
    const Value stored = LocalStorage::GameData["Settings"];
    cachedSettings = Value::record();
    if (stored.isNil())
        return true;
    if (LocalStorage::GameData["Verify"] != Value(hashOf(stored.bytes()))) {
        trace("ERROR: game settings hash mismatch!");
        return false;
    }
    trace("hash match!");
    try {
        ByteArray buffer(stored.bytes());
        cachedSettings = readObject(buffer);
        testVars = readObject(buffer);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// A blob that does not match its hash is dropped, and a missing one becomes an explicit null. The
// comparison is made only if the record has a "Verify" member.
void checkPlayerInfo() {
    const Value& data = LocalStorage::Data;
    const Value blob = data["playerInfo"];
    const bool tampered = !blob.isNil() && data.has("Verify") && data["Verify"] != Value(hashOf(blob.bytes()));
    if (tampered)
        trace("ERROR: user settings hash mismatch!");
    if (tampered || blob.isNil())
        data.set("playerInfo", nullptr);
}

// The signed-in id, or else the last one.
OptionalId findAccountId(bool forgetLast) {
    const auto infoStore = LocalStore::open(INFO_STORE);
    const Value info = dataOf(infoStore);
    // Forgetting comes before the login check, so a player who is signed in is remembered again at
    // once.
    if (forgetLast)
        info.set("lastRaveId", nullptr);
    if (LoginHelper::isLoggedIn())
        info.set("lastRaveId", toValue(RaveInterface::getRaveID()));
    flush(infoStore);
    return idIn(info["lastRaveId"]);
}

// The first time an id is used here, its record takes over the guest's progress. updateUser() then
// stamps the record with the id, so later calls return early and leave the account's own progress
// alone.
void selectAccountRecord(const std::string& id) {
    const Value guest = dataOf(LocalStore::open(USER_STORE));
    userStore = LocalStore::open(USER_STORE + ("-" + id));
    const Value data = LocalStorage::Data = dataOf(userStore);
    if (idIn(data["RaveID"]) == id)
        return;
    // "Verify" has to travel with "playerInfo", or the hash check would discard the copied blob.
    // The deep copy keeps later account changes out of the guest record.
    for (const char* member : {"Games", "playerInfo", "settings", "Verify"})
        if (guest.has(member))
            data.set(member, guest[member].deepCopy());
    data.set("OldRaveID", toValue(idIn(guest["RaveID"])));
}

// The guest record is reused when the id changes; the former id is kept so that the move can be
// completed.
void selectGuestRecord(const OptionalId& id) {
    userStore = LocalStore::open(USER_STORE);
    const Value data = LocalStorage::Data = dataOf(userStore);
    if (idIn(data["RaveID"]) != id)
        data.set("OldRaveID", toValue(idIn(data["RaveID"])));
}

void fillInDefaults() {
    const Value::Entries defaults = {
        {"DynamicDifficultyDictionary", Value::record()},
        {"NewBundleOfferAvailable", true},
        {"RateOptOut", false},
        {"CurrentRateClient", 0},
        {"CurrentAnimClient", 0},
        {"NumRateDialogsClosed", 0},
        {"PushEnrollCounter", 0},
        {"LastTournamentSplashShown", ""},
    };
    // Only nil members are filled, so a stored false or 0 survives.
    for (const auto& [member, value] : defaults)
        if (LocalStorage::Data[member].isNil())
            LocalStorage::Data.set(member, value);
}

void storeIfChanged(const char* member, const Value& value) {
    if (LocalStorage::Data[member] == value)
        return;
    LocalStorage::Data.set(member, value);
    LocalStorage::update();
}

// Adding 1.0 makes the sum a double, which avoids integer overflow at the largest int. The caller
// decides when to write.
void increase(const char* member) {
    LocalStorage::Data.set(member, toInt(LocalStorage::Data[member].toInt() + 1.0));
}

} // namespace

void LocalStorage::init() {
    gameStore = LocalStore::open(GAME_STORE);
    GameData = dataOf(gameStore);
    if (!gameStore) {
        Console::error(std::string("error creating local storage object: ") + GAME_STORE);
    } else if (!readCachedSettings() || GameData["Version"].toInt() < CLIENT_BUILD) {
        setGameSettings(Value::record());
        setAbvars(Value::record());
    }
    const Date now = GameRoot::ServerTime->getCurrentDate();
    if (GameData["LastTournamentRulesViewedDate"].isNil()) {
        GameData.set("LastTournamentRulesViewedDate", now);
        GameData.set("LastTournamentEventID", -1);
    }
    GameData.set("LastStart", now);
    GameData.set("Version", CLIENT_BUILD);
    updateUser();
}

void LocalStorage::updateUser(bool forgetLast) {
    // Writes the outgoing user's record before the store is switched; on the first call there is
    // none yet.
    if (userStore)
        update();
    const OptionalId accountId = findAccountId(forgetLast);
    Console::info("==== LocalStorage updateUser RaveID=" + accountId.value_or("null"));
    const OptionalId id = accountId ? accountId : RaveInterface::getRaveID();
    if (accountId)
        selectAccountRecord(*accountId);
    else
        selectGuestRecord(id);
    Data.set("Guest", !accountId);
    GameData.set("CurrentUser", accountId.value_or("guest"));

    const OptionalId lastId = idIn(Data["OldRaveID"]);
    // If guest "g1" becomes account "a7", "g1" is pending; if both ids are equal, nothing has to
    // move.
    movingGuestId = lastId != id ? lastId : std::nullopt;
    Data.set("RaveID", toValue(id));
    // Has to follow the selection of the record, since the blob may just have been copied from the
    // guest.
    checkPlayerInfo();
    countSession();
    fillInDefaults();
    zerovararivov::VUXLibInterface::setRaveID(id);
    update();
}

std::optional<std::string> LocalStorage::getOldRaveID() {
    return movingGuestId;
}

// The stored id is cleared too, or the next updateUser() would find the move pending again.
void LocalStorage::finishGuestMove() {
    if (std::exchange(movingGuestId, std::nullopt))
        Data.set("OldRaveID", nullptr);
}

void LocalStorage::update() {
    // flush() is silent about a null store, so the missing user store is reported here.
    if (!userStore)
        reportFailedWrite(USER_STORE);
    const bool user = flush(userStore);
    // flush() stands on the left of the &&, so the device-wide record is written even when the
    // user's failed.
    saved = flush(gameStore) && user;
}

void LocalStorage::clear() {
    // The guest store is named separately because the current one may belong to an account. The
    // store with the last signed-in id is left as it is.
    for (const auto& store : {userStore, gameStore, LocalStore::open(USER_STORE)})
        if (store)
            store->clear();
}

void LocalStorage::setPlayerInfo(Bytes bytes) {
    // The hash must be taken before the bytes are moved away.
    Data.set("Verify", hashOf(bytes));
    Data.set("playerInfo", std::move(bytes));
}

Value LocalStorage::gameSettings() {
    return cachedSettings;
}

void LocalStorage::setGameSettings(const Value& document) {
    cachedSettings = document;
    storeCachedSettings();
}

Value LocalStorage::abvars() {
    return testVars;
}

void LocalStorage::setAbvars(const Value& vars) {
    testVars = vars;
    storeCachedSettings();
}

bool LocalStorage::CanTriggerNewBundle() {
    return Data["NewBundleOfferAvailable"].toBool();
}

void LocalStorage::setCanTriggerNewBundle(bool flag) {
    storeIfChanged("NewBundleOfferAvailable", flag);
}

bool LocalStorage::getRateOptOut() {
    return Data["RateOptOut"].toBool();
}

void LocalStorage::setRateOptOut(bool flag) {
    storeIfChanged("RateOptOut", flag);
}

int LocalStorage::getCurrentRateClient() {
    return Data["CurrentRateClient"].toInt();
}

void LocalStorage::setCurrentRateClient(int build) {
    if (build == getCurrentRateClient())
        return;
    Data.set("RateOptOut", false);
    Data.set("NumRateDialogsClosed", 0);
    // Comes last because its update() also writes the two resets above.
    storeIfChanged("CurrentRateClient", build);
}

int LocalStorage::getNumRateDialogsClosed() {
    return Data["NumRateDialogsClosed"].toInt();
}

void LocalStorage::setNumRateDialogsClosed(int count) {
    storeIfChanged("NumRateDialogsClosed", count);
}

void LocalStorage::increaseNumRateDialogsClosed() {
    increase("NumRateDialogsClosed");
    update();
}

int LocalStorage::getCurrentAnimClient() {
    return Data["CurrentAnimClient"].toInt();
}

void LocalStorage::setCurrentAnimClient(int build) {
    storeIfChanged("CurrentAnimClient", build);
}

// Answers the value before the increase, so a new record yields 0, 1, 2. The new count stays in
// memory until the next update().
int LocalStorage::getPushEnrollCounter() {
    const int counter = Data["PushEnrollCounter"].toInt();
    increase("PushEnrollCounter");
    return counter;
}

// With a frequency of 3, the counts 0, 3 and 6 allow the prompt. A frequency of 0 turns it off,
// yet the chance is still counted.
bool LocalStorage::canShowPushPrompt() {
    const std::int64_t chance = getPushEnrollCounter();
    return GameSettings::PushNotificationLevelFreq != 0 && chance % GameSettings::PushNotificationLevelFreq == 0;
}

void LocalStorage::takeLaunchPushChance() {
    if (GameSettings::AskPushImmediately && !zerovararivov::VUXLibInterface::pushNotificationEnabled() &&
        !GameData["pushNotificationsRegistered"].toBool())
        getPushEnrollCounter();
}

int LocalStorage::ConsecutiveFails() {
    return Data["ConsecFails"].toInt();
}

// updateUser() calls this too, so a sign-in or sign-out raises the count as well as a launch.
void LocalStorage::countSession() {
    increase("SessionCount");
}

} // namespace game_lib
