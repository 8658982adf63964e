/*
 * Exercises storage from single bytes up to the player's saved store. The serializer, digest and
 * zip tests work on bytes in memory. The store tests share a fixture that points the user folder
 * at a temporary directory, and save() and saved() open the same store name, so one writes what
 * the other reads. Closing the database between steps makes the next open start from the file.
 */
#include "rig/Child.h"
#include "rig/TemporaryFolder.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Digests.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/LocalStore.h"
#include "runtime/storage/ObjectSerializer.h"
#include "runtime/storage/StoreDatabase.h"
#include "runtime/storage/Zip.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace runtime;

namespace {

Bytes encode(const Value& value) {
    ByteArray out;
    writeObject(out, value);
    return out.bytes;
}

Value decode(Bytes bytes) {
    ByteArray in(std::move(bytes));
    return readObject(in);
}

class Stores : public testing::Test {
protected:
    void SetUp() override { files::setUserFolder(folder.path); }
    // Runs before the folder member is destroyed, so the database is closed while its directory
    // still exists.
    void TearDown() override { LocalStore::closeDatabase(); }

    static FlushStatus save(const Value& coins) {
        const auto store = LocalStore::open("../player");
        store->data.set("coins", coins);
        return store->flush();
    }

    static Value saved() { return LocalStore::open("../player")->data["coins"]; }

    rig::TemporaryFolder folder;
    // Declared after folder because its initialiser reads folder.path.
    const std::string file = folder.path + "/stores.sqlite";
};

} // namespace

TEST(ObjectSerializer, WritesTheStandardEncoding) {
    // The key and the last element are the same text, so the second is written as 6, 0, a
    // reference to the first. 300 takes two bytes, as 2 * 128 + 44.
    EXPECT_EQ(encode(parseJson(R"({"a":[300,-1,"a"]})")),
              (Bytes{10, 11, 1, 3, 'a', 9, 7, 1, 4, 0x82, 0x2C, 4, 0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 1}));
}

TEST(ObjectSerializer, EveryKindRoundTripsAndEveryTruncationFails) {
    const Value poses = Value::list({nullptr, Value::record({{"alpha", 0.5}}, "Pose")}, "Pose");
    const Value value =
        Value::list({Value(), true, 1 << 28, 1 << 21, (1 << 21) - 1, "", Date{1e12}, Bytes{0, 255}, poses});
    const Bytes bytes = encode(value);
    EXPECT_EQ(decode(bytes), value);
    EXPECT_EQ(decode(bytes)[8][1].typeName(), "Pose");
    // Each prefix, from no bytes to one short of the whole, has to throw, so a cut-off value is
    // never taken for a shorter one.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(decode({bytes.begin(), bytes.begin() + length}), Error);
}

TEST(ObjectSerializer, RefusesCyclesDepthAndExpansion) {
    EXPECT_THROW(decode({9, 3, 1, 9, 0}), Error);
    Bytes deep;
    // A list of 40 elements, the first of them empty. Each of the 39 that follow holds the one
    // before it twice, so the last would unfold into 2^39 copies from under 300 bytes.
    Bytes doubling{9, 81, 1, 9, 1, 1};
    for (std::uint8_t i = 1; i < 100; ++i)
        deep.insert(deep.end(), {9, 3, 1});
    for (std::uint8_t reference = 2; reference < 80; reference += 2)
        doubling.insert(doubling.end(), {9, 5, 1, 9, reference, 9, reference});
    deep.push_back(1);
    EXPECT_THROW(decode(deep), Error);
    EXPECT_THROW(decode(doubling), Error);
}

TEST(Files, OnlyNamesInsideAFolderAreSafe) {
    for (const char* name : {"", "/etc/passwd", "..", "a/../../b", "a\\..\\b"})
        EXPECT_FALSE(files::isSafeName(name)) << name;
    EXPECT_TRUE(files::isSafeName("packs/world..2.zip"));
}

TEST(Digests, MatchKnownAnswers) {
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(base64Encode(asBytes("card")), "Y2FyZA==");
    EXPECT_EQ(base64Decode("Y2FyZA=="), toBytes("card"));
    EXPECT_FALSE(base64Decode("Y2F*"));
}

TEST(Zip, UnpacksWithinItsLimitAndRefusesDamage) {
    Bytes archive = *base64Decode("UEsDBBQAAAAIAAAAIQDmyUE7CwAAAOgDAAAFAAAAYS50eHSrqBgFo2AUDHcAAFBLAQIUAxQAAAAIAAAA"
                                  "IQDmyUE7CwAAAOgDAAAFAAAAAAAAAAAAAACAAQAAAABhLnR4dFBLBQYAAAAAAQABADMAAAAuAAAAAAA=");
    const auto entries = readZip(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].content, Bytes(1000, 'x'));
    // The entry unpacks to 1000 bytes, so a limit of 999 is one too few.
    EXPECT_THROW(readZip(archive, 999), Error);
    EXPECT_THROW(readZip(ByteView(archive).first(60)), Error);
    archive[38] ^= 0xFF;
    EXPECT_THROW(readZip(archive), Error);
}

TEST_F(Stores, FlushSurvivesAKill) {
    rig::Child child([] {
        // The kill skips destructors and TearDown, so the parent finds only what flush() had put
        // in the file before it returned.
        save(7);
        raise(SIGKILL);
    });
    ASSERT_TRUE(child.killed());
    EXPECT_EQ(saved(), 7);
}

TEST_F(Stores, SecondCopyIsRefused) {
    ASSERT_TRUE(LocalStore::claimDatabase());
    EXPECT_EQ(StoreDatabase(file).state(), StoreDatabase::State::InUse);
}

TEST_F(Stores, UnreadableFileIsMovedAside) {
    files::write(file, Bytes(4096, 'x'));
    EXPECT_EQ(save(1), FlushStatus::Flushed);
    EXPECT_EQ(files::read(file + ".unreadable-1"), Bytes(4096, 'x'));
}

TEST_F(Stores, FullDiskFailsTheWriteAndKeepsWhatWasSaved) {
    save(7);
    LocalStore::closeDatabase();

    // By default this signal ends the process when a write passes the size limit. Ignored, it
    // leaves the write to fail with an error that flush() can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{0, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const Value whileFull = saved();
    const FlushStatus status = save(8);
    LocalStore::closeDatabase();
    // The limit is lifted before the checks, because it covers the whole process, test output sent
    // to a file included.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(whileFull, 7);
    EXPECT_EQ(status, FlushStatus::Failed);
    EXPECT_EQ(saved(), 7);
}
