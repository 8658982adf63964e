// Reads a ZIP archive that is held in memory.
#pragma once

#include "runtime/core/ByteArray.h"

namespace runtime {

struct ZipEntry {
    bool isFolder() const { return name.ends_with('/'); }

    std::string name; // comes from outside: check it with files::isSafeName
    Bytes content;
};

// Throws an Error for a damaged archive, and for one that unpacks to more than the limit.
std::vector<ZipEntry> readZip(ByteView archive, size_t maxUnpackedBytes = 256 << 20);

} // namespace runtime
