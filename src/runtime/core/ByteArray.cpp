/*
 * ByteArray's reads go through take() and its writes through writeBytes(), so the bounds check,
 * the growth and the advance of the position each sit in one place.
 */
#include "runtime/core/ByteArray.h"

#include "runtime/core/Error.h"

#include <algorithm>

namespace runtime {

ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Bytes toBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

void ByteArray::clear() {
    bytes.clear();
    position = 0;
}

Bytes ByteArray::readBytes(size_t count) {
    const ByteView taken = take(count);
    return {taken.begin(), taken.end()};
}

std::string ByteArray::readUTFBytes(size_t count) {
    return std::string(asText(take(count)));
}

void ByteArray::writeBytes(ByteView source) {
    // Existing bytes are overwritten and only the rest is added: 4 bytes written at position 3 of
    // 5 make the length 7. A position beyond the end leaves a gap of zeros.
    bytes.resize(std::max(bytes.size(), position + source.size()));
    std::copy(source.begin(), source.end(), bytes.data() + position);
    position += source.size();
}

void ByteArray::writeUTF(std::string_view text) {
    if (text.size() > 0xFFFF)
        throw Error("text too long for a 16-bit length");
    writeShort(static_cast<int>(text.size()));
    writeUTFBytes(text);
}

ByteView ByteArray::take(size_t count) {
    if (count > bytesAvailable())
        throw Error("End of input was encountered.");
    position += count;
    // A count of 0 passes the check even with the position past the end, where subspan would be
    // out of range.
    return count == 0 ? ByteView() : ByteView(bytes).subspan(position - count, count);
}

std::uint64_t ByteArray::readNumber(int size) {
    const ByteView taken = take(size);
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | taken[endian == std::endian::big ? i : size - 1 - i];
    return value;
}

void ByteArray::writeNumber(std::uint64_t value, int size) {
    std::uint8_t encoded[8];
    for (int i = 0; i < size; ++i, value >>= 8)
        encoded[endian == std::endian::big ? size - 1 - i : i] = static_cast<std::uint8_t>(value);
    writeBytes(ByteView(encoded, size));
}

} // namespace runtime
