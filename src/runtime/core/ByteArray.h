// Bytes with a read and write position. Numbers are big-endian unless `endian` says otherwise.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The view borrows the text's memory, so it is good only while that text lives unchanged. asText()
// borrows in the same way; toBytes() copies.
ByteView asBytes(std::string_view text);
std::string_view asText(ByteView bytes);
Bytes toBytes(std::string_view text);

// Reading past the end throws and leaves the position alone; writing past it grows the array.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(Bytes content) : bytes(std::move(content)) {}

    size_t length() const { return bytes.size(); }
    // The position is public and may be set past the end; the test keeps the unsigned subtraction
    // from wrapping to a huge count.
    size_t bytesAvailable() const { return position < bytes.size() ? bytes.size() - position : 0; }
    // Leaves `endian` as it was.
    void clear();

    bool readBoolean() { return readUnsignedByte() != 0; }
    // The cast restores the sign: the byte 0xFF reads as -1 here and as 255 from
    // readUnsignedByte().
    std::int8_t readByte() { return static_cast<std::int8_t>(readNumber(1)); }
    std::uint8_t readUnsignedByte() { return static_cast<std::uint8_t>(readNumber(1)); }
    std::int16_t readShort() { return static_cast<std::int16_t>(readNumber(2)); }
    std::uint16_t readUnsignedShort() { return static_cast<std::uint16_t>(readNumber(2)); }
    std::int32_t readInt() { return static_cast<std::int32_t>(readNumber(4)); }
    std::uint32_t readUnsignedInt() { return static_cast<std::uint32_t>(readNumber(4)); }
    // Reinterprets the 32 bits rather than converting the number, so the byte order applies to
    // floats as it does to integers.
    float readFloat() { return std::bit_cast<float>(readUnsignedInt()); }
    double readDouble() { return std::bit_cast<double>(readNumber(8)); }
    Bytes readBytes(size_t count);
    std::string readUTFBytes(size_t count);
    // A text after its 16-bit length.
    std::string readUTF() { return readUTFBytes(readUnsignedShort()); }

    void writeBoolean(bool value) { writeNumber(value, 1); }
    // Only the low 8 bits are kept: 300 is written as 44, and -1 as 0xFF.
    void writeByte(int value) { writeNumber(value, 1); }
    void writeShort(int value) { writeNumber(value, 2); }
    void writeInt(std::int32_t value) { writeNumber(value, 4); }
    void writeUnsignedInt(std::uint32_t value) { writeNumber(value, 4); }
    void writeFloat(float value) { writeUnsignedInt(std::bit_cast<std::uint32_t>(value)); }
    void writeDouble(double value) { writeNumber(std::bit_cast<std::uint64_t>(value), 8); }
    void writeBytes(ByteView source);
    void writeUTFBytes(std::string_view text) { writeBytes(asBytes(text)); }
    // The length counts bytes, not characters. Above 65,535 it throws before anything is written.
    void writeUTF(std::string_view text);

    Bytes bytes;
    // Reads and writes share it, so it must be set back before reading what was just written.
    size_t position = 0;
    std::endian endian = std::endian::big;

private:
    // The view points into `bytes`, so callers copy or decode it before any write can move the
    // storage.
    ByteView take(size_t count);
    std::uint64_t readNumber(int size);
    // Writes the low `size` bytes of the value; `size` may be at most 8.
    void writeNumber(std::uint64_t value, int size);
};

} // namespace runtime
