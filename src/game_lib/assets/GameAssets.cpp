/*
 * Resolves asset names to files and reads, writes and deletes them. The text, binary and bitmap
 * getters share one path: the name is checked, looked up, turned into a file URL and handed to
 * ResLoader, and a value of the wrong type becomes "none". loadImage starts the same way but falls
 * back to the server, and stores the reply through cacheAsset. That encodes the content and leaves
 * the writing to a CacheWrite, which reports the result later.
 */
#include "game_lib/assets/GameAssets.h"

#include "game_lib/settings/GameSettings.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/storage/Files.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"
#include "zqf/res/ResLoader.h"

namespace game_lib {

namespace {

constexpr double WRITE_TIMEOUT = 10;
constexpr const char* FILE_SCHEME = "file://";

bool isFile(const std::string& path) {
    return files::exists(path) && !files::isFolder(path);
}

// The cache folder is tried first, so a downloaded file hides an installed one of the same name.
// The name is not checked here; callers run acceptName before.
std::optional<std::string> findFile(const std::string& name) {
    for (std::string path : {files::storagePath(name), files::dataPath(name)})
        if (isFile(path))
            return path;
    return std::nullopt;
}

// For a refused or missing name the callback runs with a nil value before this returns. Callers
// must be ready for an answer inside the call.
void readFile(const std::string& name, ResLoader::Type type, Completion<const Value&> onLoaded) {
    if (const auto url = GameAssets::localAssetFilenameToURL(name))
        ResLoader::getResource(*url, type, std::move(onLoaded), false);
    else
        onLoaded(nullptr);
}

Bytes encode(const GameAssets::Content& content) {
    if (const auto* bitmap = std::get_if<Ref<Bitmap>>(&content))
        return (*bitmap)->encodePng();
    if (const auto* text = std::get_if<std::string>(&content))
        return toBytes(*text);
    return std::get<Bytes>(content);
}

// Turns a decoding error into null, so that loadImage answers the same way for a broken picture as
// for a failed download.
Ref<Bitmap> decodeImage(ByteView bytes) {
    try {
        return Bitmap::decode(bytes);
    } catch (const Error& error) {
        trace(error.message());
        return nullptr;
    }
}

// One write to the cache folder. Its result is that of the write or of the time-out, whichever comes first.
class CacheWrite : public Object {
public:
    CacheWrite(std::string name, ByteView content, GameAssets::OnResult onComplete)
        : name(std::move(name)), onComplete(std::move(onComplete)) {
        TimeMan::callAfter(method(this, &CacheWrite::onTimeout), WRITE_TIMEOUT);
        // The parameter was moved from above, so the path has to come from the member.
        files::writeAsync(files::storagePath(this->name), content, method(this, &CacheWrite::onWritten));
    }

private:
    void onWritten(const std::optional<std::string>& error) {
        TimeMan::cancelCall(method(this, &CacheWrite::onTimeout));
        Console::info((error ? "error writing file " : "wrote file ") + name);
        finish(!error);
    }

    void onTimeout() {
        Console::error("TIMEOUT waiting for async write " + name);
        finish(false);
    }

    // A failed or late write may leave a partial file, which findFile would prefer to the
    // installed one. It is deleted before the result is told.
    void finish(bool written) {
        if (!written)
            GameAssets::deleteCachedAsset(name);
        onComplete.finish(written);
    }

    std::string name;
    GameAssets::OnResult onComplete;
};

} // namespace

bool GameAssets::acceptName(const std::string& name) {
    if (files::isSafeName(name))
        return true;
    Console::warning("refusing unsafe asset name \"" + name + "\"");
    return false;
}

bool GameAssets::fileExists(const std::string& name) {
    return localAssetFilenameToURL(name).has_value();
}

// A refused name yields the bare scheme with no path after it, so the caller gets a string in
// every case.
std::string GameAssets::assetFilenameToURL(const std::string& name) {
    if (!acceptName(name))
        return FILE_SCHEME;
    return FILE_SCHEME + findFile(name).value_or(files::storagePath(name));
}

std::optional<std::string> GameAssets::localAssetFilenameToURL(const std::string& name) {
    const auto path = acceptName(name) ? findFile(name) : std::nullopt;
    return path ? std::optional(FILE_SCHEME + *path) : std::nullopt;
}

void GameAssets::getTextAsset(const std::string& name, OnText onLoaded) {
    readFile(name, ResLoader::TEXT, closure([onLoaded](const Value& text) {
                 onLoaded(text.isString() ? std::optional(text.toString()) : std::nullopt);
             }));
}

void GameAssets::getBinaryAsset(const std::string& name, OnBytes onLoaded) {
    readFile(name, ResLoader::BINARY, closure([onLoaded](const Value& content) {
                 onLoaded(content.isBytes() ? std::optional(content.bytes()) : std::nullopt);
             }));
}

void GameAssets::getBitmapAsset(const std::string& name, OnBitmap onLoaded) {
    readFile(name, ResLoader::BITMAP,
             closure([onLoaded](const Value& image) { onLoaded(image.toObject().as<Bitmap>()); }));
}

// Sound takes a plain path, not a URL, so this does not go through readFile. A file found in
// neither folder still yields a Sound, with the path it would have in the cache folder.
void GameAssets::getSoundAsset(const std::string& name, Completion<const Ref<Sound>&> onLoaded) {
    onLoaded(make<Sound>(acceptName(name) ? findFile(name).value_or(files::storagePath(name)) : ""));
}

// Goes by the download records alone: an installed file without a record gives none here, although
// getBinaryAsset would find it.
void GameAssets::getData(const std::string& name, OnBytes onLoaded) {
    if (const auto asset = DownloadedAsset::findRecord(name))
        asset->getData(std::move(onLoaded));
    else
        onLoaded(std::nullopt);
}

void GameAssets::loadImage(const std::string& filename, OnBitmap onLoaded, double timeoutSeconds) {
    if (!acceptName(filename))
        return onLoaded(nullptr);
    if (fileExists(filename))
        return getBitmapAsset(filename, std::move(onLoaded));

    // The timer and the reply must act on one and the same Completion, hence the shared pointer.
    // The time-out does not cancel the request: a late reply is still cached, and the next call
    // finds it as a file.
    const auto answer = std::make_shared<OnBitmap>(std::move(onLoaded));
    // The timer counts in milliseconds, so the default of 5 becomes 5000. Zero or less means no
    // time limit.
    if (timeoutSeconds > 0)
        Timer::once(timeoutSeconds * 1000, closure([answer] { answer->finish(nullptr); }));
    const auto onReply = [filename, answer](const Value& reply) {
        if (!reply.isBytes())
            return answer->finish(nullptr);
        // The server's bytes are stored as they came, not encoded again, and the answer does not
        // depend on how the write ends.
        cacheAsset(filename, reply.bytes());
        answer->finish(decodeImage(reply.bytes()));
    };
    ResLoader::getResource(GameSettings::AssetsURL + filename, ResLoader::BINARY, closure(onReply), false);
}

// A refused name or a failed encoding is answered with false inside the call; otherwise the answer
// comes from the CacheWrite.
void GameAssets::cacheAsset(const std::string& name, const Content& data, OnResult onComplete) {
    if (!acceptName(name))
        return onComplete(false);
    Bytes content;
    try {
        content = encode(data);
    } catch (const std::exception& error) {
        Console::error("error caching asset " + name + " " + describe(error));
        return onComplete(false);
    }
    make<CacheWrite>(name, content, std::move(onComplete));
}

// Touches the cache folder alone. If an installed file has the same name, lookups find that one
// from then on.
void GameAssets::deleteCachedAsset(const std::string& name) {
    if (acceptName(name) && isFile(files::storagePath(name)))
        files::removeAsync(files::storagePath(name), {});
}

} // namespace game_lib
