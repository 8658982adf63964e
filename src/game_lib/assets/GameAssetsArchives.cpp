/*
 * Unpacks downloaded zip archives into the cache folder in small timed steps. unzipDownloadedFiles
 * picks archives from the download records and gives them to an UnpackingPass, which reads one,
 * passes its bytes to unzip and waits. There an Unpacker stores entry after entry through
 * cacheAsset and reports back, and the pass then removes the archive and schedules the next. The
 * callbacks of a pass share its current archive, so it must handle one at a time.
 */
#include "game_lib/assets/GameAssets.h"
#include "game_lib/board/LevelLayoutsMobile.h"
#include "runtime/core/Timer.h"
#include "runtime/storage/Zip.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

// The pause after each entry and each archive, so that no frame does the work of two.
constexpr double STEP_MS = 10;

// Stores the entries of one archive, from the last to the first.
class Unpacker : public Object {
public:
    Unpacker(std::vector<ZipEntry> entries, GameAssets::OnResult onComplete)
        : entries(std::move(entries)), onComplete(std::move(onComplete)) {}

    void storeNext() {
        // Also the case of an archive without entries, which therefore counts as unpacked.
        if (entries.empty())
            return onComplete.finish(true);
        ZipEntry entry = std::move(entries.back());
        entries.pop_back();
        // Folder entries have no content, and the two suffixes mark textures in formats that are
        // not used here. Skipped entries count as stored and still go through the timer, so a long
        // run of them does not recurse.
        if (entry.content.empty() || entry.name.ends_with("_pvr.atf") || entry.name.ends_with("_dxt.atf"))
            return onStored(true);
        GameAssets::cacheAsset(storedName(entry.name), std::move(entry.content), method(this, &Unpacker::onStored));
    }

private:
    // Drops the format mark, so that the game can ask for the plain name: "tiles_etc1.atf" loses
    // its last 9 characters and becomes "tiles.atf". Other names stay as they are.
    static std::string storedName(const std::string& name) {
        constexpr std::string_view OWN_FORMAT = "_etc1.atf";
        return name.ends_with(OWN_FORMAT) ? name.substr(0, name.size() - OWN_FORMAT.size()) + ".atf" : name;
    }

    // The first entry that cannot be stored ends the work. Entries stored before it stay in the
    // cache.
    void onStored(bool stored) {
        if (stored)
            Timer::once(STEP_MS, method(this, &Unpacker::storeNext));
        else
            onComplete.finish(false);
    }

    std::vector<ZipEntry> entries;
    GameAssets::OnResult onComplete;
};

// Unpacks and deletes archives of the cache folder, from the last to the first.
class UnpackingPass : public Object {
public:
    UnpackingPass(std::vector<Ref<DownloadedAsset>> archives, Completion<> onComplete)
        : archives(std::move(archives)), onComplete(std::move(onComplete)) {}

    void readNext() {
        if (archives.empty()) {
            trace("ZIP complete");
            // Completion goes through the timer too, so even with no archives the callback does
            // not run inside unzipDownloadedFiles.
            Timer::once(STEP_MS, closure(this, [this] { onComplete.finish(); }));
            return;
        }
        current = archives.back();
        archives.pop_back();
        try {
            GameAssets::getBinaryAsset(current->filename, method(this, &UnpackingPass::unpack));
        } catch (const std::exception& error) {
            Console::error("unable to unzip " + current->filename + " " + describe(error));
            current->deleteAsset();
            goOn();
        }
    }

private:
    void unpack(const std::optional<Bytes>& content) {
        // Usual for an archive that an earlier pass unpacked: its file is gone but its record
        // remains, so it is listed again. It is passed over and the record kept.
        if (!content)
            return goOn();
        Console::info("unzipping file " + current->filename);
        try {
            GameAssets::unzip(*content, method(this, &UnpackingPass::onUnpacked));
        } catch (const std::exception& error) {
            Console::error("error unzipping file " + current->filename + " " + error.what());
            goOn();
        }
    }

    // The record of a good archive stays, so that this version is not fetched again.
    void onUnpacked(bool unpacked) {
        // This only sets the timer. readNext replaces current, so if it ran directly here, the
        // lines below would delete the wrong archive.
        goOn();
        if (unpacked)
            GameAssets::deleteCachedAsset(current->filename);
        else
            current->deleteAsset();
    }

    void goOn() { Timer::once(STEP_MS, method(this, &UnpackingPass::readNext)); }

    std::vector<Ref<DownloadedAsset>> archives;
    Ref<DownloadedAsset> current;
    Completion<> onComplete;
};

} // namespace

void GameAssets::unzipDownloadedFiles(Completion<> onComplete, bool isStartup) {
    std::vector<Ref<DownloadedAsset>> archives;
    for (const auto& asset : DownloadedAsset::records()) {
        // Happens as soon as the record is met, whether or not this pass goes on to unpack the
        // archive.
        if (asset->filename == "tableaus.zip")
            LevelLayoutsMobile::clearCache();
        if (asset->isZip() && (isStartup || asset->canUnzipAnytime()))
            archives.push_back(asset);
    }
    // The pass works from the end, so the worlds come after everything that they refer to.
    std::stable_partition(archives.begin(), archives.end(),
                          [](const auto& archive) { return archive->filename == "worlds.zip"; });
    make<UnpackingPass>(std::move(archives), std::move(onComplete))->readNext();
}

// An unreadable archive is answered with false inside the call, upon which UnpackingPass deletes
// it. Exceptions of other types pass through to the caller. The first entry is handled before this
// returns.
void GameAssets::unzip(ByteView archive, OnResult onComplete) {
    std::vector<ZipEntry> entries;
    try {
        entries = readZip(archive);
    } catch (const Error& error) {
        Console::error("unzip error: " + error.message());
        return onComplete(false);
    }
    make<Unpacker>(std::move(entries), std::move(onComplete))->storeNext();
}

} // namespace game_lib
