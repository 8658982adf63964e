/*
 * Keeps named blobs in an SQLite file that is read into memory in full when it is opened. The
 * constructor tries to open for writing, then with a new file if the old one is damaged, then for
 * reading only; a file locked by another process is left alone. Each attempt closes the connection
 * before it and fills the rows again. Writes go straight to the file and leave the rows as they
 * were at the start.
 */
#include "runtime/storage/StoreDatabase.h"

#include "runtime/core/Error.h"
#include "runtime/core/Strings.h"
#include "runtime/storage/Files.h"

#include <cstdio>
#include <fmt/format.h>
#include <sqlite3.h>

namespace runtime {

namespace {

// The exclusive lock keeps a second copy of the game out. With a write-ahead log a commit needs no wait for the disk
// and is still all or nothing.
constexpr const char* SET_UP =
    "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
    "BEGIN EXCLUSIVE;"
    "CREATE TABLE IF NOT EXISTS stores (name TEXT PRIMARY KEY, content BLOB NOT NULL);"
    "COMMIT;";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// On bad SQL or a damaged file the result is empty, which callers must test before use.
Statement prepare(sqlite3* connection, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

// The view points into SQLite's memory and holds only until the next step or the end of the
// statement, so readAll copies it. An empty blob gives a null start with size 0.
ByteView column(sqlite3_stmt* statement, int index) {
    const auto* start = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, index));
    return {start, static_cast<size_t>(sqlite3_column_bytes(statement, index))};
}

// SQLITE_ERROR is included because a `stores` table with other columns survives the set-up and
// only fails at the SELECT.
bool isDamage(int result) {
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
}

} // namespace

StoreDatabase::StoreDatabase(std::string filePath) : path(std::move(filePath)) {
    int result = openForWriting();
    if (isDamage(result) && moveAside())
        result = openForWriting();
    // On a full or read-only disk the player still gets what was saved, and each write reports its failure.
    if (result != SQLITE_OK && result != SQLITE_BUSY)
        result = openForReading();
    // A database opened for reading only counts as Open too; its writes then return false.
    state_ = result == SQLITE_OK ? State::Open : result == SQLITE_BUSY ? State::InUse : State::Unavailable;
    if (state_ != State::Open)
        close();
}

StoreDatabase::~StoreDatabase() {
    close();
}

Bytes StoreDatabase::initialContent(const std::string& name) const {
    const auto row = rows.find(name);
    return row == rows.end() ? Bytes() : row->second;
}

// Needs the state Open, as there is no connection otherwise. SQLITE_STATIC makes SQLite use the
// caller's memory without a copy, which is enough because the step runs before this returns. The
// single statement is a transaction of its own.
bool StoreDatabase::write(const std::string& name, ByteView content) {
    const Statement insert = prepare(connection, "INSERT OR REPLACE INTO stores VALUES (?, ?)");
    return insert &&
           sqlite3_bind_text64(insert.get(), 1, name.data(), name.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
           sqlite3_bind_blob64(insert.get(), 2, content.data(), content.size(), SQLITE_STATIC) == SQLITE_OK &&
           sqlite3_step(insert.get()) == SQLITE_DONE;
}

int StoreDatabase::openForWriting() {
    close();
    int result = sqlite3_open(path.c_str(), &connection);
    if (result == SQLITE_OK)
        result = sqlite3_exec(connection, SET_UP, nullptr, nullptr, nullptr);
    return result == SQLITE_OK ? readAll() : result;
}

int StoreDatabase::openForReading() {
    close();
    // A log left by a killed run holds the latest changes, and only a locking connection reads it.
    const char* options = files::exists(path + "-wal") ? "mode=ro&vfs=unix-none" : "immutable=1";
    // Encoded, since a ? or # in the path would otherwise end the file name within the URI.
    const std::string address = fmt::format("file:{}?{}", urlEncode(path), options);
    int result = sqlite3_open_v2(address.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // In exclusive mode SQLite keeps the index of the log in its own memory, so it need not create
    // a shared-memory file on a disk that may refuse it.
    if (result == SQLITE_OK)
        result = sqlite3_exec(connection, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    return result == SQLITE_OK ? readAll() : result;
}

int StoreDatabase::readAll() {
    rows.clear();
    const Statement select = prepare(connection, "SELECT name, content FROM stores");
    if (!select)
        return sqlite3_errcode(connection);
    int result;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        const ByteView content = column(select.get(), 1);
        rows[std::string(asText(column(select.get(), 0)))].assign(content.begin(), content.end());
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

// Takes the first free name: unreadable-1, then unreadable-2 and so on, so earlier copies are
// kept. False means the old file is still in place, and the constructor goes on to open it for
// reading.
bool StoreDatabase::moveAside() {
    close();
    std::string aside;
    for (int attempt = 1; aside.empty() || files::exists(aside); ++attempt)
        aside = fmt::format("{}.unreadable-{}", path, attempt);
    trace(fmt::format("{} cannot be read, and is kept as {}", path, aside));
    // SQLite finds a log by the database's name, so both get the same new one. The result is
    // ignored because there may be no log.
    std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

// Can be called repeatedly: the pointer is cleared, and SQLite accepts null. Statements must be
// finalized before this, or the connection stays open.
void StoreDatabase::close() {
    sqlite3_close(std::exchange(connection, nullptr));
}

} // namespace runtime
