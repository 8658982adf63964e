// The save format: one little-endian record, whose lists each follow their count. Old versions always load, so a new
// field gets a new version.
#include "game_lib/player/PlayerItems.h"

#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "vux/messages/Common.h"

namespace game_lib {

namespace {

// The oldest version the reader accepts; anything lower is dropped whole. Each constant after it
// marks the version in which its fields joined the record, so readBlob compares against it before
// taking those bytes. A version 5 record, for example, holds both escrow totals but no test store
// flag, buffs, used counts, tickets or bonus stars.
constexpr int MIN_CACHED_VERSION = 3;
constexpr int CURRENCY_VERSION = 4;
constexpr int LIVES_ESCROW_VERSION = 5;
constexpr int TEST_IAP_VERSION = 6;
constexpr int ACTIVE_BUFFS_VERSION = 7;
constexpr int PURCHASE_VERSION = 8;
constexpr int TICKETS_VERSION = 9;
constexpr int BONUS_STARS_VERSION = 10;
// Must follow the newest constant above, since writeBlob stamps it on a record that holds every
// field.
constexpr int VERSION = BONUS_STARS_VERSION;

// A missing time is stored as 0, which readTime turns back into no time, so the field keeps its
// width either way.
void writeTime(ByteArray& out, std::optional<Date> time) {
    out.writeDouble(time ? time->time : 0);
}

std::optional<Date> readTime(ByteArray& in) {
    const double time = in.readDouble();
    return time > 0 ? std::optional(Date{time}) : std::nullopt;
}

// The callback must write the same fields in the same order as the matching read callback takes
// them, because entries carry no length of their own.
template <class Map, class WriteEntry>
void writeList(ByteArray& out, const Map& entries, WriteEntry writeEntry) {
    out.writeInt(static_cast<int>(entries.size()));
    for (const auto& [key, entry] : entries)
        writeEntry(key, entry);
}

// Nothing is reserved ahead, so a false count only runs into the end of the bytes.
template <class ReadEntry>
void readList(ByteArray& in, ReadEntry readEntry) {
    // A count of zero or less reads no entries.
    for (int left = in.readInt(); left > 0; --left)
        readEntry();
}

} // namespace

// The order of the writes is the format: readBlob takes the fields in exactly this sequence.
Bytes PlayerItems::writeBlob() {
    ByteArray out;
    out.endian = std::endian::little;
    for (const int field : {VERSION, Tees, FeverBucks, FeverBucksEscrow, LivesEscrow, Lives})
        out.writeInt(field);
    writeTime(out, TimeNextLife);
    out.writeUnsignedInt(UnlockBits);
    out.writeInt(NumGiftRequestsLeft);
    writeList(out, Inventory, [&](int itemId, const InventoryInfo& record) {
        for (const int field : {itemId, record.numPurchased, record.numEscrow, record.usedPurchased})
            out.writeInt(field);
    });
    // The map key is left out because readLevels takes it from the decoded stats.
    writeList(out, LevelsPlayed,
              [&](int, const Ref<msg::LevelStats>& stats) { out.writeBytes(stats->encodeDelimited()); });
    writeList(out, Purchases, [&](const std::string& date, const std::string& sku) {
        out.writeUTF(date);
        out.writeUTF(sku);
    });
    out.writeBoolean(ShouldShowTestIAPStore);
    writeList(out, ActiveBuffs, [&](int buffId, const ActiveBuffInfo& buff) {
        out.writeInt(buffId);
        out.writeDouble(buff.buffStartDate.time);
        out.writeDouble(buff.buffEndDate.time);
    });
    out.writeInt(Tickets);
    writeTime(out, TicketNextTime);
    out.writeInt(FreeLevelID);
    out.writeInt(BonusStars);
    // A member of a local is not moved implicitly on return, so without the move the bytes would
    // be copied.
    return std::move(out.bytes);
}

// Fields that an older record lacks keep the value they had before the call, and so does
// everything when the version is rejected.
void PlayerItems::readBlob(ByteArray& in) {
    in.endian = std::endian::little;
    const int version = in.readInt();
    if (version < MIN_CACHED_VERSION) {
        trace("throwing away player data because wrong version " + std::to_string(version));
        return;
    }
    Tees = in.readInt();
    FeverBucks = in.readInt();
    if (version >= CURRENCY_VERSION)
        FeverBucksEscrow = in.readInt();
    if (version >= LIVES_ESCROW_VERSION)
        LivesEscrow = in.readInt();
    Lives = in.readInt();
    TimeNextLife = readTime(in);
    UnlockBits = in.readUnsignedInt();
    NumGiftRequestsLeft = in.readInt();
    readInventory(in, version);
    readLevels(in);
    if (version >= CURRENCY_VERSION)
        readPurchases(in);
    if (version >= TEST_IAP_VERSION)
        ShouldShowTestIAPStore = in.readBoolean();
    if (version >= ACTIVE_BUFFS_VERSION)
        readActiveBuffs(in);
    if (version >= TICKETS_VERSION) {
        Tickets = in.readInt();
        TicketNextTime = readTime(in);
        FreeLevelID = in.readInt();
    }
    if (version >= BONUS_STARS_VERSION)
        BonusStars = in.readInt();
    // Last, since a buff that starts may save, and that save must hold the whole blob.
    PerkBuffManager::updateActiveBuffs();
}

void PlayerItems::readInventory(ByteArray& in, int version) {
    readList(in, [&] {
        // The record is made on first sight of the id; an id that comes twice overwrites the same
        // record.
        InventoryInfo& record = inventoryRecord(in.readInt());
        record.numPurchased = in.readInt();
        if (version >= CURRENCY_VERSION)
            record.numEscrow = in.readInt();
        if (version >= PURCHASE_VERSION)
            record.usedPurchased = in.readInt();
    });
}

void PlayerItems::readLevels(ByteArray& in) {
    readList(in, [&] {
        const auto stats = make<msg::LevelStats>();
        stats->decodeDelimited(in);
        LevelsPlayed[stats->levelId()] = stats;
    });
}

void PlayerItems::readPurchases(ByteArray& in) {
    readList(in, [&] {
        // Read in its own statement, since an assignment evaluates its right side first and would
        // otherwise take the sku before the date.
        const std::string date = in.readUTF();
        Purchases[date] = in.readUTF();
    });
}

void PlayerItems::readActiveBuffs(ByteArray& in) {
    readList(in, [&] {
        // Braces evaluate left to right, which keeps the reads in the order id, start, end.
        const ActiveBuffInfo buff{in.readInt(), Date{in.readDouble()}, Date{in.readDouble()}};
        ActiveBuffs[buff.buffID] = buff;
    });
}

} // namespace game_lib
