// One file of the asset server: how to fetch it, and the record that is kept once it is in the cache.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class DownloadedAsset : public Object {
public:
    static constexpr int SOURCE_CDN = 1;
    static constexpr int SOURCE_WEB = 3;

    DownloadedAsset(std::string sourceURL, std::string filename, std::optional<std::string> version,
                    int source = SOURCE_CDN, std::optional<std::string> hash = {}, bool required = false);

    // Drops whatever the store holds that is not a record.
    static void checkRecords();
    static Ref<DownloadedAsset> findRecord(const std::string& filename);
    static std::vector<Ref<DownloadedAsset>> records();

    int source;
    std::string sourceURL;
    std::string filename;
    std::optional<std::string> version;
    std::optional<std::string> hash;
    bool required;

    // False when this very version is recorded.
    bool shouldDownload() const;
    // Calls back when the file is stored and recorded, or has failed.
    void load(Completion<> onDone);
    void getData(Completion<const std::optional<Bytes>&> onLoaded);
    // Removes the record and the cached file.
    void deleteAsset() const;

    bool isWorldPack() const { return filename == "worlds.json"; }
    bool isCollectionPack() const { return filename.starts_with("collections") && isZip(); }
    bool isZip() const { return filename.ends_with(".zip"); }
    bool canUnzipAnytime() const;
    bool isStrings() const;
    bool isLevelData() const;
    std::string toString() const;

private:
    void process(const Value& reply);
    void downloadFailed();
    void settleHash(ByteView content);
    void onUnpacked(bool unpacked);
    void onStored(bool stored);
    void record() const;

    Completion<> onComplete;
};

} // namespace game_lib
