/*
 * Keeps the queue of downloads and runs them one at a time. addAssets turns a settings list into
 * queued assets, required ones in front, and callAfterDownloadComplete registers a waiter and
 * starts the chain. loadNext takes the front asset and is called again when that has loaded. After
 * the last required one the chain pauses while archives are unpacked; then the waiters are called
 * and the optional downloads go on. All of this works on the variables below.
 */
#include "game_lib/assets/GameAssets.h"
#include "game_lib/loading/LoadingScreen.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/WorldPack.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/new_dialogs/NewDialogStyle.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "runtime/core/Json.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <deque>
#include <fmt/format.h>

namespace game_lib {

namespace {

// Required assets stand before optional ones: loadNext looks at the front alone to tell whether
// any are left. The asset being loaded has already been taken out.
std::deque<Ref<DownloadedAsset>> downloadQueue;
Ref<DownloadedAsset> currentDownload;
std::vector<Completion<>> waiters;
// The total that showProgress measures against, taken anew at each callAfterDownloadComplete.
int requiredAtLastWait = 0;

bool isRequired(const Ref<DownloadedAsset>& asset) {
    return asset->required;
}

std::optional<std::string> optionalText(const Value& value) {
    if (value.isNil() || value.toString().empty())
        return std::nullopt;
    return value.toString();
}

// The server has a compressed texture in each GPU family's format.
std::string serverAddress(const std::string& path) {
    // Changes the address only: "a.atf" is fetched as "a_etc1.atf" but keeps its plain filename.
    // The suffix must still be at the end, so addAssets appends the version afterwards.
    constexpr std::string_view COMPRESSED = ".atf";
    std::string address = GameSettings::AssetsURL + path;
    if (address.ends_with(COMPRESSED))
        address.insert(address.size() - COMPRESSED.size(), "_etc1");
    return address;
}

// With 4 required at the last wait and 1 still queued, left is 0.25 and the text shows 75%. The
// clamp covers required assets added since, which could push the share below zero; a total of 0
// shows 100%.
void showProgress() {
    const double left =
        requiredAtLastWait > 0 ? double(GameAssets::getNumRequiredAssetsToLoad()) / requiredAtLastWait : 0;
    const int percent = toInt(std::clamp(1 - left, 0.0, 1.0) * 100);
    LoadingScreen::setLoadingText(fmt::format("{}  [{}%]", L("DOWNLOADING"), percent));
}

void askAfter(double timeout, const Completion<>& waiter) {
    const auto ask = [timeout, waiter] {
        // A waiter that is no longer listed has been called already, so there is nothing to ask.
        if (std::find(waiters.begin(), waiters.end(), waiter) == waiters.end())
            return;
        // YES starts the same wait over again. NO calls the waiter but leaves it in the list, so
        // it is called once more when the downloads are in.
        SimpleTextDialogBase::show(NewDialogStyle::Popup_1,
                                   {
                                       .title = L("SLOW_INTERNET"),
                                       .body = L("SLOW_INTERNET_DESC"),
                                       .button1 = {L("YES"), closure([timeout, waiter] { askAfter(timeout, waiter); })},
                                       .button2 = {L("NO"), waiter},
                                   });
    };
    TimeMan::callAfter(closure(ask), timeout);
}

void callWaiters() {
    // The list is emptied before the first call, so a waiter that registers again joins a new list
    // and does not disturb this loop.
    for (const Completion<>& waiter : std::exchange(waiters, {}))
        waiter();
}

} // namespace

void GameAssets::init() {
    downloadQueue.clear();
    DownloadedAsset::checkRecords();
}

void GameAssets::addAssets(const Value& list, int source) {
    for (const Value& entry : list.items()) {
        const std::string filename = optionalText(entry["filename"]).value_or("");
        const auto path = optionalText(entry["source"]);
        // Only CDN entries can do without a source, since their filename then serves as the path
        // on the server.
        if (source != DownloadedAsset::SOURCE_CDN && !path) {
            Console::error("ignoring game asset w/o source " + filename);
            continue;
        }
        std::string address = source == DownloadedAsset::SOURCE_CDN ? serverAddress(path.value_or(filename)) : *path;
        const auto version = optionalText(entry["version"]);
        if (version)
            address += "?version=" + *version;
        addAssetToQueue(make<DownloadedAsset>(address, filename, version, source, optionalText(entry["md5"]),
                                              entry["required"].toBool()));
    }
}

// An asset with a record is deleted through it; for any other name there is just a cached file to
// remove.
void GameAssets::deleteAssets(const Value& names) {
    for (const Value& name : names.items()) {
        if (const auto asset = DownloadedAsset::findRecord(name.toString()))
            asset->deleteAsset();
        else
            deleteCachedAsset(name.toString());
    }
}

Ref<DownloadedAsset> GameAssets::addAssetToQueue(const Ref<DownloadedAsset>& asset) {
    Console::info("addAsset " + asset->toString());
    if (!acceptName(asset->filename) || asset->filename.starts_with("world_"))
        return nullptr;
    if (!asset->shouldDownload()) {
        trace("not downloading because already have: " + asset->toString());
        return asset;
    }
    // A newer entry replaces a queued one of the same filename. One that is already being loaded
    // is not in the queue and carries on.
    std::erase_if(downloadQueue, [&](const auto& queued) { return queued->filename == asset->filename; });
    // Each required asset goes to the very front, so those added last are loaded first; optional
    // ones keep their order.
    downloadQueue.insert(asset->required ? downloadQueue.begin() : downloadQueue.end(), asset);
    return asset;
}

// Every world is in the one world pack, so asking for all of them changes nothing.
void GameAssets::callAfterDownloadComplete(Completion<> onDone, double timeout, bool /*forceAllWorlds*/) {
    std::stable_partition(downloadQueue.begin(), downloadQueue.end(), isRequired);
    requiredAtLastWait = getNumRequiredAssetsToLoad();
    if (requiredAtLastWait == 0) {
        // Nothing required is queued, so the answer comes in the next frame, never inside this
        // call, and the optional downloads run in the background.
        TimeMan::callAfterNextFrame(onDone);
        return startDownloading();
    }
    // The waiter and the flag have to be in place before the start, because loadNext reads the
    // flag to decide whether to show progress.
    waiters.push_back(onDone);
    WaitingForDownload = true;
    startDownloading();
    askAfter(timeout, onDone);
}

int GameAssets::getNumRequiredAssetsToLoad() {
    return static_cast<int>(std::count_if(downloadQueue.begin(), downloadQueue.end(), isRequired));
}

bool GameAssets::isLoadingRequiredAssets() {
    return currentDownload && currentDownload->required;
}

bool GameAssets::isDownloadQueueEmpty() {
    return downloadQueue.empty();
}

void GameAssets::buildDownloadedWorlds(const std::optional<std::string>& text) {
    if (text && !text->empty())
        WorldPack::buildAllWorldsFromJSON(parseJson(*text));
}

// Does nothing while an asset is loading: the running chain reaches new entries by itself.
void GameAssets::startDownloading() {
    if (!currentDownload)
        loadNext(nullptr);
}

// Null starts the chain; otherwise this is the asset whose load has just ended.
void GameAssets::loadNext(const Ref<DownloadedAsset>& finished) {
    Console::info(">>>> loadNext " + (finished ? finished->toString() : "null"));
    if (finished && finished->isWorldPack())
        getTextAsset(finished->filename, &buildDownloadedWorlds);
    currentDownload = nullptr;
    if (WaitingForDownload)
        showProgress();

    // True when the last required asset has finished. The chain stops here with no current
    // download, and onUnzipped starts it again.
    if (finished && finished->required && (downloadQueue.empty() || !downloadQueue.front()->required)) {
        trace("all non-required assets downloaded");
        onRequiredAssetsLoaded();
    } else if (!downloadQueue.empty()) {
        currentDownload = downloadQueue.front();
        downloadQueue.pop_front();
        // The closure holds its own reference. loadNext takes its argument by reference and clears
        // currentDownload, so passing that variable itself would null the argument halfway
        // through.
        currentDownload->load(closure([asset = currentDownload] { loadNext(asset); }));
    }
}

void GameAssets::onRequiredAssetsLoaded() {
    Console::info(fmt::format("** download complete ** {}", WaitingForDownload));
    const auto onUnzipped = [] {
        Console::info("unzip complete");
        // Required assets may have been queued during the unpacking. Starting first makes such an
        // asset the current one, and the check below then keeps the waiters waiting until it has
        // led back here.
        if (!downloadQueue.empty())
            startDownloading();
        if (isLoadingRequiredAssets())
            return;
        // Cleared before the waiters run, because one of them may begin a new wait and set it
        // again.
        WaitingForDownload = false;
        PlayerItems::updateCurrentLevelID();
        callWaiters();
    };
    try {
        unzipDownloadedFiles(onUnzipped);
    } catch (const std::exception& error) {
        Console::error("error unzipping files " + describe(error));
        // The waiters are released even when unpacking could not start, or the game would stay on
        // its loading screen.
        WaitingForDownload = false;
        callWaiters();
    }
}

} // namespace game_lib
