// A named record that is kept between runs. All stores share one database file in the save folder.
#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/Value.h"

#include <optional>

namespace runtime {

enum class FlushStatus { Flushed, Pending, Failed };

class LocalStore : public EventDispatcher {
public:
    // One of these follows a flush that answered Pending.
    static constexpr const char* FLUSH_SUCCEEDED = "flushSucceeded";
    static constexpr const char* FLUSH_FAILED = "flushFailed";

    // The same object for the same name; a new store is an empty record. Empty when the database cannot be opened.
    static Ref<LocalStore> open(const std::string& name);

    // Takes the database for this process. False when another copy of the game holds it.
    static bool claimDatabase();
    // Flushes every open store, forgets them, and lets go of the database.
    static void closeDatabase();

    LocalStore(std::string name, Bytes stored);

    // Writes the whole record in one step: a kill leaves it as it was before or after.
    FlushStatus flush();
    // Empties the record and writes it.
    void clear();

    const std::string name;
    const Value data;

    // Faults for tests: opening fails, or every flush writes nothing and gives this answer.
    static inline bool refuseOpening = false;
    static inline std::optional<FlushStatus> forcedFlushStatus;
    // For tests: hears of each write that reached the disk, by the store's name.
    static inline std::function<void(const std::string&)> onWritten;

private:
    Bytes lastWritten;
};

} // namespace runtime
