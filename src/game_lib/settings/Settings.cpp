/*
 * Loads the preferences from LocalStorage into static fields and writes changes back from the
 * setters. Volumes and flags each have a key of their own, while the card back and the two seen
 * masks travel together as one JSON text under "settings". initServerSettings() parses that text
 * and updateServerSettings() writes it. Call init() first, since until then the fields hold only
 * their built-in defaults.
 */
#include "game_lib/settings/Settings.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/audio/Music.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "runtime/core/Json.h"
#include "shell/Main_Root.h"
#include "vux/messages/Store.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr int FIRST_POWERUP_ID = 1000;

// A volume that was never stored, or is not a number, counts as full.
double storedVolume(const char* member) {
    const Value stored = LocalStorage::Data[member];
    return stored.isNil() || std::isnan(stored.toNumber()) ? 1 : stored.toNumber();
}

bool storedFlag(const char* member, bool whenAbsent) {
    return LocalStorage::Data.has(member) ? LocalStorage::Data[member].toBool() : whenAbsent;
}

// With nothing stored the target keeps its value, so a default set elsewhere survives.
void readStoredInt(const char* member, int& target) {
    if (!LocalStorage::Data[member].isNil())
        target = LocalStorage::Data[member].toInt();
}

void store(const char* member, const Value& value) {
    LocalStorage::Data.set(member, value);
    LocalStorage::update();
}

Value parseOrUndefined(const std::string& text) {
    try {
        return parseJson(text);
    } catch (const Error&) {
        return {};
    }
}

// Whatever is no whole number of 32 bits counts as 0.
int toBits(const Value& value) {
    // No int equals 2.5, so such a value fails the comparison and gives 0.
    return value.isNumber() && value.toNumber() == value.toInt() ? value.toInt() : 0;
}

int maskOf(int bit) {
    // The shift is unsigned so that bit 31 is allowed; its mask is negative as an int, which is
    // why the readers test for != 0 and not > 0. Bit 32 wraps round to bit 0.
    return static_cast<int>(1u << (bit & 31));
}

} // namespace

void Settings::init() {
    MusicVolume = storedVolume("mvolume");
    EffectsVolume = storedVolume("evolume");
    Mute = storedFlag("mute", false);
    readStoredInt("mcardType", shell::Main_Root::cardType);
    readStoredInt("mhighcard", shell::Main_Root::highcard);
    LocalNotificationEnabled = storedFlag("localnotif", true);
    DailyChallengeLocalNotificationEnabled = storedFlag("dailychallengelocalnotif", true);
    TournamentLocalNotificationEnabled = storedFlag("tournamentlocalnotif", true);
    updateSettings();
}

void Settings::updateSettings() {
    const Value text = LocalStorage::Data["settings"];
    initServerSettings(text.isString() ? text.toString() : "");
}

void Settings::initServerSettings(const std::string& text) {
    // An empty text is a reset. The card back becomes a chosen 0 here, so CardBack() no longer
    // falls back on the default.
    if (text.empty()) {
        cardBack = TutorialBits = InfoBits = 0;
        return;
    }
    const Value given = parseOrUndefined(text);
    if (!given.isRecord())
        return;

    // Collects just the keys that were given, in cleaned form. A missing key leaves its field
    // alone but is absent from the stored text until updateServerSettings() writes all three.
    const Value taken = Value::record();
    if (given.has("cb")) {
        cardBack = given["cb"].toInt();
        taken.set("cb", *cardBack);
    }
    // With 4 in the text and 1 in memory, the mask becomes 5 offline and 4 online.
    if (given.has("tu")) {
        // Without a network the text may be older than what the player has seen since.
        TutorialBits = toBits(given["tu"]) | (GameRoot::netAvailable() ? 0 : TutorialBits);
        taken.set("tu", TutorialBits);
    }
    if (given.has("inf")) {
        InfoBits = toBits(given["inf"]);
        taken.set("inf", InfoBits);
    }
    LocalStorage::Data.set("settings", toJson(taken));
    // Last, since an unknown card back is reset through the setter, which stores the bits too.
    if (given.has("cb"))
        CardImages::updateCardback();
}

void Settings::updateServerSettings() {
    // CardBack() also writes the default when nothing was chosen, so it reads back later as a
    // choice.
    store("settings", toJson(Value::record({{"cb", CardBack()}, {"tu", TutorialBits}, {"inf", InfoBits}})));
}

void Settings::setMusicVolume(double volume) {
    MusicVolume = std::clamp(volume, 0.0, 1.0);
    store("mvolume", MusicVolume);
    Music::volumeChanged(MusicVolume);
}

void Settings::setEffectsVolume(double volume) {
    EffectsVolume = std::clamp(volume, 0.0, 1.0);
    store("evolume", EffectsVolume);
}

void Settings::setMute(bool flag) {
    Mute = flag;
    store("mute", flag);
    Music::mutingChanged(flag);
}

void Settings::setLocalNotificationEnabled(bool flag) {
    LocalNotificationEnabled = flag;
    store("localnotif", flag);
}

void Settings::setDailyChallengeLocalNotificationEnabled(bool flag) {
    DailyChallengeLocalNotificationEnabled = flag;
    store("dailychallengelocalnotif", flag);
}

void Settings::setTournamentLocalNotificationEnabled(bool flag) {
    TournamentLocalNotificationEnabled = flag;
    store("tournamentlocalnotif", flag);
}

int Settings::CardBack() {
    return cardBack.value_or(GameSettings::DefaultCardback);
}

void Settings::setCardBack(int index) {
    // Compares with the card back in effect, so picking the default while none is set stores
    // nothing.
    if (index == CardBack())
        return;
    cardBack = index;
    updateServerSettings();
}

void Settings::setSeen(int bit) {
    TutorialBits |= maskOf(bit);
    updateServerSettings();
}

bool Settings::hasSeen(int bit) {
    return (TutorialBits & maskOf(bit)) != 0;
}

void Settings::setSeenInfo(int bit) {
    InfoBits |= maskOf(bit);
    updateServerSettings();
}

bool Settings::hasSeenInfo(int bit) {
    return (InfoBits & maskOf(bit)) != 0;
}

bool Settings::hasSeenPowerupTutorial(const msg::PremiumItem& item) {
    return hasSeen(getTutorialSeenBitForPowerup(item));
}

int Settings::getTutorialSeenBitForPowerup(const msg::PremiumItem& item) {
    // Item 1003 gives bit 3, the same numbering as the TUTORIAL_ constants.
    return item.itemId() - FIRST_POWERUP_ID;
}

std::vector<int> Settings::getFindablesSeen() {
    return SettingList{LocalStorage::Data["findablesnotif"]}.integers();
}

void Settings::setFindablesSeen(const std::vector<int>& collectionIds) {
    // Replaces the stored list, so pass the earlier ids along with the new ones.
    LocalStorage::Data.set("findablesnotif", Value::list({collectionIds.begin(), collectionIds.end()}));
}

} // namespace game_lib
