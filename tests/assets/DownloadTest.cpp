/*
 * Exercises the asset downloader against an HTTP server on the local machine, which answers from a
 * list of files and logs what was asked for. A test calls serve() first, because that sets the
 * address the game downloads from, and then download(), which adds a list of assets and waits
 * until the required ones are through. The server runs on threads of its own, so the log is kept
 * under a mutex and the flag that holds back answers is atomic. zipOf() builds the archives in
 * memory.
 */
#include "game_lib/assets/GameAssets.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/Scene.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "zqf/TimeSync.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <thread>

using namespace game_lib;
using testing::ElementsAre;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// The CRC-32 that zip files use, worked out bit by bit with the lowest bit first. Empty text gives
// 0.
uint32_t crc32(std::string_view text) {
    uint32_t crc = ~0u;
    for (const uint8_t byte : asBytes(text)) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

// An archive without compression.
std::string zipOf(const Files& entries) {
    ByteArray body, directory;
    body.endian = directory.endian = std::endian::little;
    for (const auto& [name, content] : entries) {
        // Writes the fields that an entry's local header and its directory record have in common.
        // The content is stored as it is, so its size appears twice, as packed and as unpacked.
        // The name's length is written as 32 bits and so also fills the 16-bit length of the extra
        // field with zero.
        const auto describe = [&name = name, &content = content](ByteArray& out) {
            out.writeShort(10);
            out.writeBytes(Bytes(8));
            for (const size_t value : {size_t(crc32(content)), content.size(), content.size(), name.size()})
                out.writeUnsignedInt(value);
        };
        directory.writeUTFBytes("PK\1\2\n\3");
        describe(directory);
        directory.writeBytes(Bytes(10));
        // The offset of the entry's local header. It is right only because the directory record is
        // written before this entry is added to the body.
        directory.writeUnsignedInt(body.length());
        directory.writeUTFBytes(name);
        body.writeUTFBytes("PK\3\4");
        describe(body);
        body.writeUTFBytes(name + content);
    }
    const size_t start = body.length();
    body.writeBytes(directory.bytes);
    body.writeUTFBytes("PK\5\6");
    // The entry count is needed twice, as two 16-bit fields. Multiplying by 0x10001 fills both at
    // once: two entries give 0x00020002.
    for (const size_t value : {size_t(0), entries.size() * 0x10001, directory.length(), start})
        body.writeUnsignedInt(value);
    body.writeShort(0);
    return std::string(asText(body.bytes));
}

class Downloads : public testing::Test {
protected:
    Downloads() {
        LocalizedStrings::init("en-US");
        GameRoot::ServerTime = make<TimeSync>();
        LocalStorage::init();
        GameAssets::init();
    }

    ~Downloads() override {
        // A handler may still be spinning in its wait for this flag, and the server's thread could
        // not be joined until it came out.
        answering = true;
        server.stop();
        if (thread.joinable())
            thread.join();
    }

    void serve(const Files& served) {
        // The handler runs on the server's threads after serve() has returned, so it holds its own
        // copy of the file list.
        server.Get("/(.*)", [this, served](const httplib::Request& request, httplib::Response& response) {
            while (!answering)
                std::this_thread::yield();
            const std::lock_guard lock(mutex);
            // The target includes the query, so the log also shows the version asked for; the
            // files are matched on the path alone.
            requests.push_back(request.target);
            response.status = 404;
            response.body = "no such file";
            for (const auto& [path, content] : served) {
                if (path == request.matches[1]) {
                    response.status = 200;
                    response.body = content;
                }
            }
        });
        server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, because it supplies the port for the address.
        GameSettings::AssetsURL = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/";
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    void download(std::string_view list) {
        GameAssets::addAssets(parseJson(list));
        // Noted before the callback is registered, so that a callback that runs straight away
        // still counts.
        const int before = released;
        GameAssets::callAfterDownloadComplete(closure([this] { ++released; }));
        ASSERT_TRUE(scene.waitUntil([&] { return released > before; }));
    }

    std::vector<std::string> requested() {
        const std::lock_guard lock(mutex);
        return requests;
    }

    static std::optional<std::string> cached(const std::string& name) {
        return files::readText(files::storagePath(name));
    }

    rig::Scene scene;
    int released = 0;
    std::atomic<bool> answering = true;

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> requests;
};

TEST_F(Downloads, RequiredFilesComeFirstAndEachVersionOnce) {
    serve({{"extra.txt", "extra"}, {"textures/t_etc1.atf", "texture"}});
    // world_2.json is required, but it is neither served nor among the expected requests: the gate
    // has to open without downloading it.
    const char* list = R"([{"filename": "extra.txt"}, {"filename": "world_2.json", "required": true},
                           {"filename": "textures/t.atf", "version": 3, "required": true}])";
    // The same list is added again by download() and must not lead to a second request.
    GameAssets::addAssets(parseJson(list));
    download(list);
    EXPECT_EQ(cached("textures/t.atf"), "texture");
    EXPECT_FALSE(DownloadedAsset::findRecord("extra.txt")) << "the gate waited for an optional file";
    ASSERT_TRUE(scene.waitUntil([] { return bool(DownloadedAsset::findRecord("extra.txt")); }));

    download(list);
    download(R"([{"filename": "textures/t.atf", "version": 4, "required": true}])");
    // The texture is requested under its _etc1 name but cached under the plain one. A new version
    // number alone brings a new request.
    EXPECT_THAT(requested(),
                ElementsAre("/textures/t_etc1.atf?version=3", "/extra.txt", "/textures/t_etc1.atf?version=4"));
}

TEST_F(Downloads, AFileWithABadHashIsDeletedOnItsFirstRead) {
    serve({{"good.json", "{}"}, {"bad.json", "{}"}});
    // Only bad.json carries a hash, and a wrong one. The download itself goes through; the
    // mismatch comes to light in getData(), which delivers nothing and removes both file and
    // record.
    download(R"([{"filename": "good.json", "required": true},
                 {"filename": "bad.json", "md5": "0123", "required": true}])");
    std::map<std::string, bool> delivered;
    for (const std::string name : {"good.json", "bad.json"})
        GameAssets::getData(name,
                            closure([&, name](const std::optional<Bytes>& data) { delivered[name] = bool(data); }));
    scene.wait(0.2);
    EXPECT_EQ(delivered, (std::map<std::string, bool>{{"good.json", true}, {"bad.json", false}}));
    EXPECT_FALSE(GameAssets::fileExists("bad.json") || DownloadedAsset::findRecord("bad.json"));
}

TEST_F(Downloads, AFailedDownloadOrWriteLeavesNoRecord) {
    // old.txt will already exist as a plain file, so no folder of that name can be made to hold
    // inner.txt.
    serve({{"old.txt", "old"}, {"old.txt/inner.txt", "cannot be written"}});
    download(R"([{"filename": "old.txt", "required": true}])");
    download(R"([{"filename": "old.txt/inner.txt", "required": true}])");
    EXPECT_FALSE(DownloadedAsset::findRecord("old.txt/inner.txt"));

    scene.expectError("404");
    // The name is already cached, but its new source does not exist. The failure must not leave
    // the older copy or its record behind.
    download(R"([{"filename": "old.txt", "source": "gone.txt", "required": true}])");
    EXPECT_FALSE(cached("old.txt") || DownloadedAsset::findRecord("old.txt"));
}

TEST_F(Downloads, ASlowServerMakesTheGameAskWhetherToWait) {
    TextStyles::init();
    GameRoot::GameStage = scene.gpu;
    scene.networkPatienceMs = 1;
    answering = false;
    serve({{"slow.txt", "slow"}});
    GameAssets::addAssets(parseJson(R"([{"filename": "slow.txt", "required": true}])"));
    GameAssets::callAfterDownloadComplete(closure([this] { ++released; }), 2);
    const auto answer = [this](bool yes) {
        scene.waitFor<SimpleTextDialogBase>(3);
        scene.wait(1);
        auto buttons = scene.findAll<ButtonBase>();
        // The buttons are told apart by position: the leftmost means yes, the next one no.
        std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
        scene.tap(yes ? buttons.at(0) : buttons.at(1));
        scene.wait(1);
    };
    answer(true);
    EXPECT_EQ(released, 0);
    // Declining to wait releases the callback at once. It runs a second time when the held-back
    // file arrives, so the count ends at 2.
    answer(false);
    EXPECT_EQ(released, 1);
    answering = true;
    EXPECT_TRUE(scene.waitUntil([this] { return released == 2; }));
}

TEST_F(Downloads, ArchivesUnpackAtOnceOrAtStartUp) {
    serve({{"a/now.zip", zipOf({{"x/a_etc1.atf", "ours"}, {"x/a_pvr.atf", "theirs"}})},
           {"later.zip", zipOf({{"later.txt", "later"}})}});
    download(R"([{"filename": "now.zip", "source": "a/now.zip", "required": true},
                 {"filename": "later.zip", "required": true}])");
    // now.zip is already unpacked and gone, and its two texture variants have left a single file
    // under the plain name. later.zip stays packed until the start-up call below.
    EXPECT_THAT(files::list(files::storageFolder()), ElementsAre("later.zip", "x/a.atf"));

    GameAssets::unzipDownloadedFiles({}, true);
    scene.wait(0.5);
    EXPECT_THAT(files::list(files::storageFolder()), ElementsAre("later.txt", "x/a.atf"));
    // The records outlive the archives, whose files have been removed by now.
    EXPECT_EQ(DownloadedAsset::records().size(), 2u);
}

TEST_F(Downloads, NoNameReachesOutsideTheCacheFolder) {
    const std::string outside = files::storageFolder() + "/../victim.txt";
    files::write(files::storagePath("folder/kept.txt"), asBytes("kept"));
    files::write(outside, asBytes("precious"));
    // The path that climbs out is tried twice, as an entry inside an archive and as the name of a
    // download.
    serve({{"a/evil.zip", zipOf({{"../victim.txt", "overwritten"}})}, {"payload", "overwritten"}});

    download(R"([{"filename": "evil.zip", "source": "a/evil.zip", "required": true},
                 {"filename": "../victim.txt", "source": "payload", "required": true}])");
    // The list also names the cache folder itself and a folder inside it; neither may be deleted
    // with its contents.
    GameAssets::deleteAssets(parseJson(R"(["../victim.txt", ".", "folder"])"));
    scene.wait(0.1);
    EXPECT_EQ(files::readText(outside), "precious");
    EXPECT_EQ(cached("folder/kept.txt"), "kept");
    EXPECT_FALSE(GameAssets::fileExists("../victim.txt"));
    EXPECT_TRUE(DownloadedAsset::records().empty());
}

} // namespace
