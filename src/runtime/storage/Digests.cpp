/*
 * Wraps OpenSSL's one-shot MD5 and Base64 functions for byte buffers.
 */
#include "runtime/storage/Digests.h"

#include "runtime/core/Strings.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace runtime {

std::string md5(ByteView bytes) {
    std::uint8_t digest[16]{};
    EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, EVP_md5(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string base64Encode(ByteView bytes) {
    // Every 3 bytes, or part of 3, become 4 characters, and OpenSSL adds a closing zero: 4 bytes
    // need 8 + 1. The resize drops that zero.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(asText(text));
}

std::optional<Bytes> base64Decode(std::string_view text) {
    const std::string compact = replaceAll(replaceAll(trim(text), "\n", ""), "\r", "");
    Bytes bytes(compact.size() + 1);
    const int length = EVP_DecodeBlock(bytes.data(), asBytes(compact).data(), static_cast<int>(compact.size()));
    // OpenSSL counts padding as decoded bytes, so "TQ==" gives 3, less 2, which leaves 1. Its -1
    // for bad text is always below the padding.
    const int padding = compact.ends_with("==") ? 2 : compact.ends_with('=') ? 1 : 0;
    if (length < padding)
        return std::nullopt;
    bytes.resize(length - padding);
    return bytes;
}

} // namespace runtime
