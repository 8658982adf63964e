/*
 * Writes records in the protobuf wire format, field by field in the order of the kind's table.
 * std::visit picks the write() for each field's storage, and nested records are appended to the
 * same buffer through delimited(). Absent optional fields leave no bytes, a required number falls
 * back to its default, and an absent required text or record throws CodecError.
 */
#include "vux/CodecError.h"
#include "vux/Schema.h"
#include "vux/WireType.h"

#include <bit>
#include <fmt/core.h>

namespace msg {
namespace {

class Encoder {
public:
    runtime::Bytes bytes;

    void record(const Message& record) {
        for (const Field& field : record.kind().fields)
            std::visit([&](const auto& storage) { write(record, field, storage); }, field.storage);
    }

    // Most records are shorter than 128 bytes, so one byte is kept for the length and longer records move up.
    void delimited(const Message& nested) {
        bytes.push_back(0);
        const size_t start = bytes.size();
        record(nested);
        const size_t length = bytes.size() - start;
        if (length < 0x80) {
            bytes[start - 1] = static_cast<uint8_t>(length);
            return;
        }
        // For a length of 300 the prefix is AC 02: AC fills the kept byte and 02 is inserted after
        // it, moving the record up by one. Only bytes from start onwards move, so the places kept
        // by enclosing records stay valid.
        Encoder prefix;
        prefix.varint(length);
        bytes[start - 1] = prefix.bytes.front();
        bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(start), prefix.bytes.begin() + 1, prefix.bytes.end());
    }

private:
    // Serves int32, bool and double. A bool is promoted to int and so takes the varint form of
    // number().
    template <class T>
    void write(const Message& record, const Field& field, Single<T> member) {
        if (const auto value = writtenValue(record, field, member))
            number(field, *value);
    }

    void write(const Message& record, const Field& field, Single<std::string> member) {
        const auto& text = record.*member;
        // Only an absent text is left out; an empty one is written with length 0.
        if (!text) {
            if (field.label == Label::Required)
                refuseAbsent(record, field);
            return;
        }
        tag(field, WireType::Delimited);
        varint(text->size());
        bytes.insert(bytes.end(), text->begin(), text->end());
    }

    // Each number gets its own tag, so the list is not packed, and an empty list writes nothing.
    void write(const Message& record, const Field& field, NumberList member) {
        for (const int32_t value : record.*member)
            number(field, value);
    }

    void write(const Message& record, const Field& field, const Nested& nested) {
        const size_t count = nested.count(record);
        if (count == 0 && field.label == Label::Required)
            refuseAbsent(record, field);
        for (size_t index = 0; index < count; ++index) {
            const Message* element = nested.at(record, index);
            // A single record that is null already counts as 0, so this catches a null element in
            // a list.
            if (!element)
                refuseAbsent(record, field);
            tag(field, WireType::Delimited);
            delimited(*element);
        }
    }

    void number(const Field& field, int32_t value) {
        tag(field, WireType::Varint);
        // Widening through int64_t copies the sign upwards, as protobuf expects, so -1 takes ten
        // bytes.
        varint(static_cast<uint64_t>(int64_t{value}));
    }

    void number(const Field& field, double value) {
        tag(field, WireType::Fixed64);
        const auto bits = std::bit_cast<uint64_t>(value);
        // Lowest byte first, whatever the byte order of the machine.
        for (int shift = 0; shift < 64; shift += 8)
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }

    void tag(const Field& field, WireType type) {
        // Field 3 with wire type 2 gives 3 << 3 | 2 = 26, one byte. From field 16 on, a tag needs
        // two or more.
        varint(field.number << WIRE_TYPE_BITS | static_cast<uint32_t>(type));
    }

    // Lowest seven bits first, with the top bit marking that more follow. Zero still writes one
    // byte.
    void varint(uint64_t value) {
        for (; value >= 0x80; value >>= 7)
            bytes.push_back(static_cast<uint8_t>(value | 0x80));
        bytes.push_back(static_cast<uint8_t>(value));
    }

    // It must not return: write() dereferences the element right after the null check that calls
    // this.
    [[noreturn]] static void refuseAbsent(const Message& record, const Field& field) {
        throw CodecError(fmt::format("Cannot encode {}.{}: a value is absent.", record.kind().name, field.accessor));
    }
};

} // namespace

runtime::Bytes Message::encode() const {
    Encoder encoder;
    encoder.record(*this);
    // A member of a local is not moved by itself on return, so without std::move the buffer would
    // be copied.
    return std::move(encoder.bytes);
}

runtime::Bytes Message::encodeDelimited() const {
    Encoder encoder;
    encoder.delimited(*this);
    return std::move(encoder.bytes);
}

} // namespace msg
