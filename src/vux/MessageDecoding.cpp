/*
 * Fills records from the protobuf wire format, guided by each kind's field table. The decoder
 * walks one view of bytes with a single position, which nested records share. For each tag,
 * record() finds the field by number and std::visit picks the read() that suits its storage; a
 * nested record calls record() again with its own end. Bad input throws CodecError from whatever
 * depth it is found at.
 */
#include "vux/CodecError.h"
#include "vux/Schema.h"
#include "vux/WireType.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <fmt/core.h>

namespace msg {
namespace {

// Ten bytes of seven bits are enough for 64 bits.
constexpr int MAX_VARINT_BYTES = 10;

class Decoder {
public:
    explicit Decoder(runtime::ByteView input) : input(input) {}

    size_t position = 0;

    // Reads fields until position reaches end, which must not lie beyond the input.
    void record(Message& record, size_t end) {
        const std::span<const Field> fields = record.kind().fields;
        std::bitset<MAX_FIELDS> seen;
        while (position < end) {
            // A tag of 26 is 3 << 3 | 2: field number 3, wire type 2, which is Delimited.
            const uint64_t tag = varint();
            const uint64_t number = tag >> WIRE_TYPE_BITS;
            const auto type = static_cast<WireType>(tag & ((1 << WIRE_TYPE_BITS) - 1));
            // The binary search depends on the table being in ascending number. Numbers that it
            // lacks are skipped, so a sender may know more fields than this schema.
            const auto field = std::lower_bound(fields.begin(), fields.end(), number,
                                                [](const Field& each, uint64_t key) { return each.number < key; });
            if (field == fields.end() || field->number != number) {
                skip(type);
                continue;
            }
            // The bit is the field's place in the table, not its number, so large field numbers
            // still fit in the set.
            const auto index = static_cast<size_t>(field - fields.begin());
            if (seen[index] && field->label != Label::Repeated) {
                throw CodecError(
                    fmt::format("Bad data format: {}.{} cannot be set twice.", record.kind().name, field->accessor));
            }
            seen[index] = true;
            std::visit([&](const auto& storage) { read(record, storage, type); }, field->storage);
        }
        // take() checks only against the whole input, so a field can run past the end of its
        // nested record. That is caught here.
        if (position != end)
            throw CodecError("Invalid nested message");
    }

    size_t delimitedEnd() {
        const uint64_t length = varint();
        // Comparing with what remains, instead of adding first, keeps a huge length from
        // overflowing.
        if (length > input.size() - position)
            throw CodecError(fmt::format("Invalid message length: {}", length));
        return position + length;
    }

private:
    // A known field is read as its schema says, whatever wire type its tag names.
    void read(Message& record, Single<int32_t> member, WireType) { record.*member = int32(); }
    void read(Message& record, Single<bool> member, WireType) { record.*member = int32() != 0; }

    void read(Message& record, Single<double> member, WireType) {
        uint64_t bits = 0;
        // The lowest byte comes first. Each byte enters at the top and is pushed down by those
        // after it, so the first ends lowest.
        for (const uint8_t byte : take(sizeof bits))
            bits = bits >> 8 | uint64_t{byte} << 56;
        record.*member = std::bit_cast<double>(bits);
    }

    void read(Message& record, Single<std::string> member, WireType) {
        const auto text = take(varint());
        (record.*member).emplace(text.begin(), text.end());
    }

    // Takes both forms of a list, packed in one block or one number to a tag, and appends in
    // either case.
    void read(Message& record, NumberList member, WireType type) {
        if (type != WireType::Delimited) {
            (record.*member).push_back(int32());
            return;
        }
        const size_t end = delimitedEnd();
        while (position < end)
            (record.*member).push_back(int32());
        if (position != end)
            throw CodecError("Invalid packed repeated data");
    }

    void read(Message& owner, const Nested& nested, WireType) {
        // The length is checked before add(), so a bad one leaves no empty record in the owner.
        const size_t end = delimitedEnd();
        record(nested.add(owner), end);
    }

    void skip(WireType type) {
        switch (type) {
        case WireType::Varint: varint(); return;
        case WireType::Fixed64: take(8); return;
        case WireType::Delimited: take(varint()); return;
        case WireType::Fixed32: take(4); return;
        }
        // Without a known wire type the length of the value is unknown, so reading cannot go on.
        throw CodecError(fmt::format("Invalid wire type: {}", static_cast<int>(type)));
    }

    // Keeps the low 32 bits. A negative number arrives extended to 64 bits, and the cut restores
    // it.
    int32_t int32() { return static_cast<int32_t>(varint()); }

    // Seven bits a byte, lowest group first, with the top bit set on every byte but the last: AC
    // 02 gives 44 + (2 << 7) = 300.
    uint64_t varint() {
        uint64_t value = 0;
        for (int index = 0; index < MAX_VARINT_BYTES; ++index) {
            const uint8_t byte = take(1).front();
            value |= uint64_t{byte & 0x7Fu} << 7 * index;
            if (byte < 0x80)
                return value;
        }
        throw CodecError("Bad data format: a varint is longer than ten bytes.");
    }

    runtime::ByteView take(uint64_t count) {
        // position never exceeds the size, so the subtraction cannot wrap.
        if (count > input.size() - position)
            throw CodecError("Unexpected end of input");
        position += count;
        return input.subspan(position - count, count);
    }

    runtime::ByteView input;
};

} // namespace

// Required fields that the input lacks are not reported here; they simply stay unset.
void Message::decode(runtime::ByteView input) {
    Decoder(input).record(*this, input.size());
}

void Message::decodeDelimited(runtime::ByteArray& input) {
    // The decoder counts from 0 within the unread bytes, so its position is added to the input's,
    // and only once the whole record has been read.
    Decoder decoder(runtime::ByteView(input.bytes).last(input.bytesAvailable()));
    decoder.record(*this, decoder.delimitedEnd());
    input.position += decoder.position;
}

} // namespace msg
