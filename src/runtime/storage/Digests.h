// MD5 and Base64.
#pragma once

#include "runtime/core/ByteArray.h"

#include <optional>

namespace runtime {

// In lower-case hexadecimal.
std::string md5(ByteView bytes);
inline std::string md5(std::string_view text) {
    return md5(asBytes(text));
}

std::string base64Encode(ByteView bytes);
// Empty for a text that is not Base64.
std::optional<Bytes> base64Decode(std::string_view text);

} // namespace runtime
