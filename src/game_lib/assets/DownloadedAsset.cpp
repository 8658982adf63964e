/*
 * Fetches an asset, caches or unpacks it, and keeps a record of it in the local store. `load`
 * leads to `process`, which settles the hash and picks one of the two ways; `onUnpacked` or
 * `onStored` then writes the record and reports completion. `shouldDownload` compares an asset
 * with its record, and `getData` checks the cached bytes against the hash. Completion is reported
 * after a failure too, without saying so, so the record is what tells whether a version is held.
 */
#include "game_lib/assets/DownloadedAsset.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Digests.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"
#include "zqf/res/ResLoader.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr const char* STORE_KEY = "Assets";
constexpr const char* RECORD_TYPE = "DownloadedAsset";

// Made anew when missing, as it is after the store has been cleared.
Value storedRecords() {
    // Callers write through the value returned here, so it has to be the record inside the store
    // and not a copy.
    if (!LocalStorage::GameData[STORE_KEY].isRecord())
        LocalStorage::GameData.set(STORE_KEY, Value::record());
    return LocalStorage::GameData[STORE_KEY];
}

Value textOrNull(const std::optional<std::string>& text) {
    // Null keeps an absent text apart from an empty one, and `textOrNone` turns it back into none.
    return text ? Value(*text) : Value(nullptr);
}

std::optional<std::string> textOrNone(const Value& value) {
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

void applyLevelData(ByteView content) {
    try {
        GameSettings::parseLevelData(parseJson(asText(content))["levels"]);
        // The event is initialized again after the new levels have been parsed. An exception from
        // either step ends here, so `process` still goes on to cache the file.
        if (const auto event = TournamentEvent::getCurrentEvent())
            event->initializeEvent();
    } catch (const std::exception& error) {
        trace(fmt::format("error processing file: {}", error.what()));
    }
}

} // namespace

DownloadedAsset::DownloadedAsset(std::string sourceURL, std::string filename, std::optional<std::string> version,
                                 int source, std::optional<std::string> hash, bool required)
    : source(source), sourceURL(std::move(sourceURL)), filename(std::move(filename)), version(std::move(version)),
      hash(std::move(hash)), required(required) {}

void DownloadedAsset::checkRecords() {
    for (const std::string& name : storedRecords().keys())
        if (!findRecord(name))
            storedRecords().remove(name);
}

// Gives null for an unknown name and for a value without the type name that `record` writes. What
// it returns is a new object, so changing it does not change the store.
Ref<DownloadedAsset> DownloadedAsset::findRecord(const std::string& filename) {
    const Value stored = storedRecords()[filename];
    if (!stored.isRecord() || stored.typeName() != RECORD_TYPE)
        return nullptr;
    return make<DownloadedAsset>(stored["sourceURL"].toString(), filename, textOrNone(stored["version"]),
                                 stored["source"].toInt(), textOrNone(stored["hash"]), stored["required"].toBool());
}

std::vector<Ref<DownloadedAsset>> DownloadedAsset::records() {
    std::vector<Ref<DownloadedAsset>> found;
    for (const std::string& name : storedRecords().keys())
        if (const auto asset = findRecord(name))
            found.push_back(asset);
    return found;
}

bool DownloadedAsset::shouldDownload() const {
    const auto held = findRecord(filename);
    // Two absent versions count as equal, while none against "3" means a download. A changed
    // address is enough by itself, even with the same version.
    return !held || held->version != version || held->sourceURL != sourceURL;
}

void DownloadedAsset::load(Completion<> onDone) {
    // There is one slot for the callback, so a second `load` on this object before the first has
    // ended replaces it.
    onComplete = std::move(onDone);
    const auto onReply = [this](const Value& reply) {
        TimeMan::callAfterNextFrame(closure(this, [this, reply] { process(reply); }));
    };
    ResLoader::getResource(sourceURL, ResLoader::BINARY, closure(this, onReply), false);
}

void DownloadedAsset::process(const Value& reply) {
    // Any reply other than bytes counts as a failed download.
    if (!reply.isBytes())
        return downloadFailed();
    // Has to come before the record is written, as the hash is stored in it.
    settleHash(reply.bytes());
    // These archives go straight to unpacking and are not passed to `cacheAsset` here; other zips
    // are cached as files.
    if (canUnzipAnytime())
        return GameAssets::unzip(reply.bytes(), method(this, &DownloadedAsset::onUnpacked));
    // Uses the bytes in hand, so the levels take effect even when caching fails afterwards.
    if (isLevelData())
        applyLevelData(reply.bytes());
    GameAssets::cacheAsset(filename, reply.bytes(), method(this, &DownloadedAsset::onStored));
}

void DownloadedAsset::downloadFailed() {
    // Takes away an earlier record as well, so `shouldDownload` answers true the next time.
    deleteAsset();
    onComplete.finish();
    if (const auto map = NewMapManager::instance(); map && isWorldPack())
        map->showMapRefresh(true);
}

// A .json or .xml file keeps the hash it was given or gets the MD5 of its content. Other names
// with a dot, such as "collections.zip", lose theirs, so `getData` accepts them unchecked. A name
// without a dot keeps what it was given.
void DownloadedAsset::settleHash(ByteView content) {
    if (filename.ends_with(".json") || filename.ends_with(".xml")) {
        if (!hash)
            hash = md5(content);
    } else if (contains(filename, ".")) {
        hash.reset();
    }
}

void DownloadedAsset::onUnpacked(bool unpacked) {
    // A failed unpacking writes nothing, and an earlier record stays as it was.
    if (unpacked)
        record();
    onComplete.finish();
}

void DownloadedAsset::onStored(bool stored) {
    if (!stored)
        return downloadFailed();
    // The strings are loaded by file name, so this waits until the file is in the cache.
    if (isStrings())
        LocalizedStrings::addStringsFromFile(filename);
    // Written before completion is reported, so the callback already finds the record.
    record();
    onComplete.finish();
}

void DownloadedAsset::record() const {
    storedRecords().set(filename, Value::record({{"source", source},
                                                 {"sourceURL", sourceURL},
                                                 {"filename", filename},
                                                 {"version", textOrNull(version)},
                                                 {"hash", textOrNull(hash)},
                                                 {"required", required}},
                                                RECORD_TYPE));
    LocalStorage::update();
}

void DownloadedAsset::getData(Completion<const std::optional<Bytes>&> onLoaded) {
    const auto verify = [this, onLoaded](const std::optional<Bytes>& content) {
        // Without a hash, any content that could be read is accepted.
        const bool sound = content && (!hash || md5(*content) == *hash);
        if (content && hash)
            Console::info((sound ? "hash ok! " : "hash error ") + filename);
        // Absent or damaged content removes the record too, which makes `shouldDownload` ask for
        // the file again. The caller receives nullopt.
        if (!sound)
            deleteAsset();
        onLoaded(sound ? content : std::nullopt);
    };
    GameAssets::getBinaryAsset(filename, closure(this, verify));
}

void DownloadedAsset::deleteAsset() const {
    storedRecords().remove(filename);
    GameAssets::deleteCachedAsset(filename);
}

bool DownloadedAsset::canUnzipAnytime() const {
    // Depends on the address as well as the name: just archives below "a/" on the asset server
    // qualify.
    return isZip() && sourceURL.starts_with(GameSettings::AssetsURL + "a/");
}

bool DownloadedAsset::isStrings() const {
    return filename == GameSettings::StringsFile;
}

bool DownloadedAsset::isLevelData() const {
    return filename == GameSettings::LevelDataFile;
}

std::string DownloadedAsset::toString() const {
    return fmt::format("DownloadedAsset: {} {} {}", filename, version.value_or("null"), required);
}

} // namespace game_lib
