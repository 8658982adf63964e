/*
 * Unpacks all entries of a ZIP archive into memory through libzip, in the archive's order. One
 * budget of bytes runs down across the entries, and the first failure discards everything read so
 * far.
 */
#include "runtime/storage/Zip.h"

#include "runtime/core/Error.h"

#include <memory>
#include <zip.h>

namespace runtime {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The archive reads from the caller's bytes without a copy, so they must outlive it. Once opened
// it owns the source; if opening fails, the source is still ours to free.
Archive openArchive(ByteView bytes) {
    zip_source_t* source = bytes.empty() ? nullptr : zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) {
        zip_source_free(source);
        throw Error("not a ZIP archive");
    }
    return {archive, zip_discard};
}

// The sizes that an archive declares are not believed: the limit applies to what really comes out.
ZipEntry readEntry(zip_t* archive, zip_uint64_t index, size_t& bytesLeft) {
    const char* name = zip_get_name(archive, index, 0);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!name || !file)
        throw Error("damaged ZIP archive");
    ZipEntry entry{name, {}};
    std::uint8_t block[16384];
    while (const zip_int64_t count = zip_fread(file.get(), block, sizeof block)) {
        // Zero ends the loop above, and a negative count means that unpacking failed.
        if (count < 0)
            throw Error("damaged ZIP entry " + entry.name);
        if (static_cast<size_t>(count) > bytesLeft)
            throw Error("ZIP archive too large");
        bytesLeft -= count;
        entry.content.insert(entry.content.end(), block, block + count);
    }
    return entry;
}

} // namespace

std::vector<ZipEntry> readZip(ByteView bytes, size_t maxUnpackedBytes) {
    const Archive archive = openArchive(bytes);
    std::vector<ZipEntry> entries;
    // The limit is passed by reference and shrinks: with 100 bytes allowed, an entry of 60 leaves
    // 40, and a second one of 50 throws.
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index)
        entries.push_back(readEntry(archive.get(), index, maxUnpackedBytes));
    return entries;
}

} // namespace runtime
