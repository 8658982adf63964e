/*
 * Keeps named records in one SQLite file, with one shared LocalStore for each open name. open()
 * decodes the stored bytes into data, the game changes data, and flush() encodes it and writes it
 * if the bytes differ from the last ones. closeDatabase() flushes the open stores before it lets
 * the database go.
 */
#include "runtime/storage/LocalStore.h"

#include "runtime/core/Error.h"
#include "runtime/storage/Digests.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/ObjectSerializer.h"
#include "runtime/storage/StoreDatabase.h"

#include <fmt/format.h>

namespace runtime {

namespace {

std::optional<StoreDatabase> openDatabase;
std::map<std::string, Ref<LocalStore>> openStores;

StoreDatabase& database() {
    if (openDatabase)
        return *openDatabase;
    try {
        files::makeFolder(files::saveFolder());
    } catch (const Error& error) {
        // Only logged: the database is opened all the same, and its state tells open() whether it
        // can be used.
        trace(error.message());
    }
    return openDatabase.emplace(files::saveFolder() + "/stores.sqlite");
}

// A record that cannot be decoded is kept under another name, and the store starts empty.
Value decode(const std::string& name, const Bytes& stored) {
    if (stored.empty())
        return Value::record();
    try {
        ByteArray in(stored);
        if (const Value record = readObject(in); record.isRecord())
            return record;
    } catch (const Error& error) {
        trace(fmt::format("the store {} cannot be read: {}", name, error.message()));
    }
    // Also reached when the content decodes to something other than a record. The copy matters
    // because the next flush() may overwrite the original, and the digest gives different contents
    // different names.
    database().write(fmt::format("{}.unreadable-{}", name, md5(stored)), stored);
    return Value::record();
}

} // namespace

Ref<LocalStore> LocalStore::open(const std::string& name) {
    // A refusal is tested first, so it does not open the database.
    if (refuseOpening || database().state() != StoreDatabase::State::Open)
        return nullptr;
    Ref<LocalStore>& store = openStores[name];
    if (!store)
        store = make<LocalStore>(name, database().initialContent(name));
    return store;
}

bool LocalStore::claimDatabase() {
    return database().state() != StoreDatabase::State::InUse;
}

void LocalStore::closeDatabase() {
    // The list is emptied before the loop, so a callback that opens a store cannot disturb the
    // iteration.
    for (const auto& [name, store] : std::exchange(openStores, {}))
        guarded([&store = store] { store->flush(); });
    openDatabase.reset();
}

// The name must be initialised before data, which decodes with it, and the bytes may be moved into
// lastWritten only after that.
LocalStore::LocalStore(std::string storeName, Bytes stored)
    : name(std::move(storeName)), data(decode(name, stored)), lastWritten(std::move(stored)) {}

FlushStatus LocalStore::flush() {
    if (forcedFlushStatus)
        return *forcedFlushStatus;
    ByteArray encoded;
    writeObject(encoded, data);
    if (encoded.bytes != lastWritten && !database().write(name, encoded.bytes))
        return FlushStatus::Failed;
    // Compared before the move below. lastWritten is up to date when onWritten runs, so a flush()
    // from there writes nothing unless data has changed.
    const bool written = encoded.bytes != lastWritten;
    lastWritten = std::move(encoded.bytes);
    if (written && onWritten)
        onWritten(name);
    return FlushStatus::Flushed;
}

void LocalStore::clear() {
    for (const std::string& key : data.keys())
        data.remove(key);
    flush();
}

} // namespace runtime
