// Finds the game's files, in the cache folder first and then among the installed ones, and downloads newer ones.
//
// A name that is empty, absolute or has a ".." segment is logged and refused: nothing is found, written or deleted.
#pragma once

#include "game_lib/assets/DownloadedAsset.h"

#include <variant>

namespace runtime {
class Bitmap;
class Sound;
} // namespace runtime

namespace game_lib {

class GameAssets {
public:
    using OnBytes = Completion<const std::optional<Bytes>&>;
    using OnText = Completion<const std::optional<std::string>&>;
    using OnBitmap = Completion<const Ref<Bitmap>&>;
    // Told whether the work succeeded.
    using OnResult = Completion<bool>;
    using Content = std::variant<Bytes, std::string, Ref<Bitmap>>;

    GameAssets() = delete;

    // True while somebody waits for required files.
    static inline bool WaitingForDownload = false;

    static void init();

    static bool fileExists(const std::string& name);
    static bool isCached(const std::string& name) { return fileExists(name); }
    // For a file that exists nowhere, its address in the cache folder.
    static std::string assetFilenameToURL(const std::string& name);
    static std::optional<std::string> localAssetFilenameToURL(const std::string& name);

    // These answer with none: at once when there is no such file, later when it cannot be read.
    static void getTextAsset(const std::string& name, OnText onLoaded);
    static void getBinaryAsset(const std::string& name, OnBytes onLoaded);
    static void getBitmapAsset(const std::string& name, OnBitmap onLoaded);
    // Answers at once; the sound streams its file when played.
    static void getSoundAsset(const std::string& name, Completion<const Ref<Sound>&> onLoaded);
    // The bytes of a downloaded file, checked against its hash. One that fails the check is deleted.
    static void getData(const std::string& name, OnBytes onLoaded);
    // From the cache, or else from the asset server into the cache.
    static void loadImage(const std::string& filename, OnBitmap onLoaded, double timeoutSeconds = 5);

    // A bitmap is stored as PNG.
    static void cacheAsset(const std::string& name, const Content& data, OnResult onComplete = {});
    // The file's record stays.
    static void deleteCachedAsset(const std::string& name);

    // These two take the lists "assets" and "delete_assets" of the settings document.
    static void addAssets(const Value& list, int source = DownloadedAsset::SOURCE_CDN);
    static void deleteAssets(const Value& names);
    // Starts no download. None when the name is refused.
    static Ref<DownloadedAsset> addAssetToQueue(const Ref<DownloadedAsset>& asset);
    // Starts the downloads, and calls back when the required ones are in. A player who declines to wait any longer
    // causes an earlier call as well.
    static void callAfterDownloadComplete(Completion<> onDone, double timeout = 60, bool forceAllWorlds = false);
    // The current download is not counted.
    static int getNumRequiredAssetsToLoad();
    static bool isLoadingRequiredAssets();
    static bool isDownloadQueueEmpty();
    static void buildDownloadedWorlds(const std::optional<std::string>& text);

    // Unpacks and deletes the downloaded archives: at start-up all, later only those that are safe at any time.
    static void unzipDownloadedFiles(Completion<> onComplete = {}, bool isStartup = false);
    static void unzip(ByteView archive, OnResult onComplete = {});

private:
    static bool acceptName(const std::string& name);
    static void startDownloading();
    static void loadNext(const Ref<DownloadedAsset>& finished);
    static void onRequiredAssetsLoaded();
};

} // namespace game_lib
