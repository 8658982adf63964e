// The SQLite file behind the local stores: a table of names and blobs.
#pragma once

#include "runtime/core/ByteArray.h"

#include <map>

struct sqlite3;

namespace runtime {

class StoreDatabase {
public:
    enum class State { Open, Unavailable, InUse };

    // Reads the whole file. An unreadable one is moved aside, and a new one begun.
    explicit StoreDatabase(std::string path);
    StoreDatabase(const StoreDatabase&) = delete;
    ~StoreDatabase();

    State state() const { return state_; }
    // What the file held under the name when it was opened.
    Bytes initialContent(const std::string& name) const;
    bool write(const std::string& name, ByteView content);

private:
    int openForWriting();
    int openForReading();
    int readAll();
    bool moveAside();
    void close();

    std::string path;
    sqlite3* connection = nullptr;
    State state_ = State::Unavailable;
    std::map<std::string, Bytes> rows;
};

} // namespace runtime
