/*
 * Turns a Value into AMF 3 bytes and back. Writing walks the value recursively: a marker byte, for
 * most kinds a length or header in the variable-length U29 form, then the content, with nested
 * values one level deeper. Reading mirrors that walk and also accepts references to earlier texts,
 * record layouts and values. Both sides must number texts in the same order, since a repeated text
 * is stored as its index alone. The reader adds up the size and depth of the result as if
 * references were written out, and throws an Error past either limit.
 */
#include "runtime/storage/ObjectSerializer.h"

#include "runtime/core/Error.h"
#include "runtime/core/Numbers.h"

#include <cmath>
#include <unordered_map>

namespace runtime {

namespace {

// These numbers are stored in the data, so existing ones must keep their values. ARRAY follows
// DATE as 9, OBJECT is 10, and the vectors run from 13 to 16. An inline value marked 7 or 11 ends
// in the Error of readContent.
enum Marker : std::uint8_t {
    UNDEFINED,
    NULL_VALUE,
    FALSE_VALUE,
    TRUE_VALUE,
    INTEGER,
    DOUBLE,
    STRING,
    DATE = 8,
    ARRAY,
    OBJECT,
    BYTES = 12,
    INT_VECTOR,
    UINT_VECTOR,
    DOUBLE_VECTOR,
    OBJECT_VECTOR,
};

// The outermost value is at depth 0, so 65 levels pass and a 66th throws. Writer and Reader count
// alike, so nesting that could be written can be read back.
constexpr int MAX_DEPTH = 64;
// This is 2^28: whole numbers from -268435456 to 268435455 fit the 29 bits of a U29 in two's
// complement.
constexpr double INTEGER_LIMIT = 1 << 28;
// Flags in the low bits of a header. When INLINE is clear, the remaining bits are an index into
// what came earlier. In a record's header the bits above DYNAMIC_TRAITS count the members.
constexpr std::uint32_t INLINE = 1;
constexpr std::uint32_t INLINE_TRAITS = 2;
constexpr std::uint32_t EXTERNAL_TRAITS = 4;
constexpr std::uint32_t DYNAMIC_TRAITS = 8;

// References let a few bytes stand for a great deal, so what they expand to is limited, in rough bytes of memory.
constexpr size_t MAX_EXPANDED_SIZE = 128 << 20;
// Charged for each value read, so no more than 2097152 values (128 MiB / 64) get through, even
// when each takes a single byte of input.
constexpr size_t VALUE_SIZE = 64;

class Writer {
public:
    explicit Writer(ByteArray& out) : out(out) {}

    void write(const Value& value, int depth) {
        // A value that holds itself ends here as well, because nested lists and records are
        // followed and written in full, never as references.
        if (depth > MAX_DEPTH)
            throw Error("a stored value is nested too deeply");
        switch (value.kind()) {
        case Value::Kind::Undefined: return out.writeByte(UNDEFINED);
        case Value::Kind::Null:
        // Objects have no stored form, so they come back as null.
        case Value::Kind::Object: return out.writeByte(NULL_VALUE);
        case Value::Kind::Bool: return out.writeByte(value.toBool() ? TRUE_VALUE : FALSE_VALUE);
        case Value::Kind::Number: return writeNumber(value.toNumber());
        case Value::Kind::String: out.writeByte(STRING); return writeText(value.toString());
        case Value::Kind::Date: writeHeader(DATE, 0); return out.writeDouble(value.toNumber());
        case Value::Kind::Bytes: writeHeader(BYTES, value.bytes().size()); return out.writeBytes(value.bytes());
        case Value::Kind::List: return writeList(value, depth);
        case Value::Kind::Record: return writeRecord(value, depth);
        }
    }

private:
    // Seven bits go into each byte, highest first, with the top bit set while more follow. 300
    // becomes 82 2C in hex: 300 >> 7 is 2, and the low seven bits are 44. From 2^21 on there are
    // four bytes and the last carries eight bits, hence the shifts 22, 15 and 8: 2^21 itself gives
    // 80 C0 80 00.
    void writeU29(size_t number) {
        if (number >> 29)
            throw Error("a stored value is too large");
        const auto value = static_cast<int>(number);
        const bool fourBytes = value >> 21;
        for (int shift = fourBytes ? 22 : 14; shift > 1; shift -= 7)
            if (fourBytes || value >> shift)
                out.writeByte(value >> shift | 0x80);
        out.writeByte(fourBytes ? value : value & 0x7F);
    }

    // The flag takes one of the 29 bits, so a length must stay below 2^28. A length of 3 gives the
    // header 7.
    void writeHeader(Marker marker, size_t length) {
        out.writeByte(marker);
        writeU29(length << 1 | INLINE);
    }

    // NaN fails the first comparison and the infinities fail the limits, so they go out as
    // doubles.
    void writeNumber(double number) {
        const bool small = number == std::trunc(number) && number >= -INTEGER_LIMIT && number < INTEGER_LIMIT;
        out.writeByte(small ? INTEGER : DOUBLE);
        small ? writeU29(toUint(number) & 0x1FFFFFFF) : out.writeDouble(number);
    }

    // A text's number is the count of different texts before it. If "id" comes first, it is
    // written as 5 (length 2, inline) and its two bytes, and after that as 0. The empty text gets
    // no number; Reader has to skip it too, or all later indexes would shift.
    void writeText(const std::string& text) {
        if (!text.empty())
            if (const auto [known, added] = texts.emplace(text, texts.size()); !added)
                return writeU29(known->second << 1);
        writeU29(text.size() << 1 | INLINE);
        out.writeUTFBytes(text);
    }

    void writeList(const Value& list, int depth) {
        const bool typed = !list.typeName().empty();
        writeHeader(typed ? OBJECT_VECTOR : ARRAY, list.size());
        if (typed)
            out.writeBoolean(false); // its length is not fixed
        writeText(list.typeName());  // for an array: the end of its named members
        for (const Value& item : list.items())
            write(item, depth + 1);
    }

    // A typed record lists its members' names first; a plain one pairs each with its value.
    void writeRecord(const Value& record, int depth) {
        const bool typed = !record.typeName().empty();
        out.writeByte(OBJECT);
        // A typed record with three members gets 3 << 4 | 3 = 51, a plain one 11. The layout is
        // written out for each record, even if an earlier one had the same.
        writeU29(INLINE | INLINE_TRAITS | (typed ? record.size() << 4 : DYNAMIC_TRAITS));
        writeText(record.typeName());
        if (typed)
            for (const auto& entry : record.entries())
                writeText(entry.first);
        for (const auto& [key, value] : record.entries()) {
            if (!typed && key.empty())
                continue; // the empty name ends a plain record
            if (!typed)
                writeText(key);
            write(value, depth + 1);
        }
        if (!typed)
            writeText("");
    }

    ByteArray& out;
    std::unordered_map<std::string, size_t> texts;
};

class Reader {
public:
    explicit Reader(ByteArray& in) : in(in) {}

    Value read(int depth) {
        charge(VALUE_SIZE, depth);
        switch (const auto marker = static_cast<Marker>(in.readUnsignedByte())) {
        case UNDEFINED: return {};
        case NULL_VALUE: return nullptr;
        case FALSE_VALUE: return false;
        case TRUE_VALUE: return true;
        // Restores the sign from bit 28: 0x1FFFFFFF shifts up to 0xFFFFFFF8, which is -8 as a
        // signed number, and back down to -1.
        case INTEGER: return static_cast<std::int32_t>(readU29() << 3) >> 3;
        case DOUBLE: return in.readDouble();
        case STRING: return readText();
        default: return readReferable(marker, depth);
        }
    }

private:
    struct Traits {
        std::string typeName;
        std::vector<std::string> members;
        bool dynamic = false;
    };

    // What a later reference needs to know: the size charged for the contents, and the number of
    // levels below the value. A list of three numbers has size 192 and height 1.
    struct Known {
        Value value; // undefined while it is still being read
        size_t size = 0;
        int height = 0;
    };

    template <class T>
    static const T& lookUp(const std::vector<T>& table, size_t index) {
        if (index >= table.size())
            throw Error("a stored value refers to nothing");
        return table[index];
    }

    void charge(size_t size, int depth = 0) {
        expandedSize += size;
        deepest = std::max(deepest, depth);
        if (expandedSize > MAX_EXPANDED_SIZE || depth > MAX_DEPTH)
            throw Error("a stored value is too large or too deep");
    }

    // The fourth byte has no continuation flag and gives all eight bits: 3 * 7 + 8 = 29.
    std::uint32_t readU29() {
        std::uint32_t value = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t byte = in.readUnsignedByte();
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return value;
        }
        return value << 8 | in.readUnsignedByte();
    }

    std::string readText() {
        const std::uint32_t header = readU29();
        std::string text = header & INLINE ? in.readUTFBytes(header >> 1) : lookUp(texts, header >> 1);
        // References are charged as well, since each one makes another copy of the text.
        charge(text.size());
        if (header & INLINE && !text.empty())
            texts.push_back(text);
        return text;
    }

    Value readReferable(Marker marker, int depth) {
        const std::uint32_t header = readU29();
        if (!(header & INLINE)) {
            const Known& earlier = lookUp(known, header >> 1);
            // A finished entry is not undefined, because readContent returns a date, bytes, a list
            // or a record, or throws.
            if (earlier.value.isUndefined())
                throw Error("a stored value holds itself");
            // Counts as if the contents stood here again. With the 64 that read has charged, each
            // reference to the list of three numbers costs 256.
            charge(earlier.size, depth + earlier.height);
            return earlier.value;
        }
        const size_t index = known.size();
        const size_t sizeBefore = expandedSize;
        // Starting again from this level lets the difference below measure this value alone. The
        // outer maximum is put back afterwards.
        const int deepestBefore = std::exchange(deepest, depth);
        // The slot is taken before the content is read, because values are numbered in the order
        // in which they begin, outer before inner.
        known.emplace_back();
        const Value value = readContent(marker, header, depth + 1);
        // Looked up by index, since nested values may have grown the vector and moved its entries.
        known[index] = {value, expandedSize - sizeBefore, deepest - depth};
        deepest = std::max(deepest, deepestBefore);
        return value;
    }

    Value readContent(Marker marker, std::uint32_t header, int depth) {
        // Has no meaning for OBJECT, whose header holds flags and a member count and is passed on
        // whole.
        const size_t length = header >> 1;
        switch (marker) {
        case DATE: return Date{in.readDouble()};
        // Charging first refuses a length over the limit before readBytes is asked for it.
        case BYTES: charge(length); return in.readBytes(length);
        case ARRAY: return readArray(length, depth);
        case OBJECT: return readRecord(header, depth);
        case INT_VECTOR:
        case UINT_VECTOR:
        case DOUBLE_VECTOR:
        case OBJECT_VECTOR: return readVector(marker, length, depth);
        default: throw Error("a stored value is of an unknown kind");
        }
    }

    void readNamedMembers(const Value& record, int depth) {
        for (std::string key; !(key = readText()).empty();)
            record.set(key, read(depth));
    }

    // An array with named members becomes a record, with its items under their indexes.
    Value readArray(size_t length, int depth) {
        const Value named = Value::record();
        readNamedMembers(named, depth);
        // A member "a" followed by the items 5 and 6 gives a record with "a", "0" and "1".
        const Value array = named.size() > 0 ? named : Value::list();
        for (size_t i = 0; i < length; ++i)
            array.isList() ? array.push(read(depth)) : array.set(std::to_string(i), read(depth));
        return array;
    }

    Value readVector(Marker marker, size_t length, int depth) {
        // The fixed-length flag is read only to get past it.
        in.readBoolean();
        const Value list = Value::list({}, marker == OBJECT_VECTOR ? readText() : "");
        for (size_t i = 0; i < length; ++i) {
            // Numbers are taken straight from the input here, without the charge that read makes.
            // Items of an object vector are charged in both places.
            charge(VALUE_SIZE);
            list.push(marker == INT_VECTOR      ? Value(in.readInt())
                      : marker == UINT_VECTOR   ? Value(in.readUnsignedInt())
                      : marker == DOUBLE_VECTOR ? Value(in.readDouble())
                                                : read(depth));
        }
        return list;
    }

    // Returns a copy, because reading the members' values can add layouts and move the table's
    // entries. The header 51 announces a type name and three member names. With INLINE_TRAITS
    // clear, the bits above the two lowest are an index instead.
    Traits readTraits(std::uint32_t header) {
        if (!(header & INLINE_TRAITS))
            return lookUp(knownTraits, header >> 2);
        if (header & EXTERNAL_TRAITS)
            throw Error("a stored value has an encoding of its own");
        Traits traits{readText(), {}, (header & DYNAMIC_TRAITS) != 0};
        for (size_t i = 0; i < header >> 4; ++i)
            traits.members.push_back(readText());
        knownTraits.push_back(traits);
        return traits;
    }

    Value readRecord(std::uint32_t header, int depth) {
        const Traits traits = readTraits(header);
        // Names are charged for each record: a layout taken by reference adds no names to the
        // input, but they are repeated in the record.
        charge(traits.typeName.size());
        const Value record = Value::record({}, traits.typeName);
        for (const std::string& member : traits.members) {
            charge(member.size());
            record.set(member, read(depth));
        }
        // A record may have both: first the members its layout names, then pairs up to an empty
        // name.
        if (traits.dynamic)
            readNamedMembers(record, depth);
        return record;
    }

    ByteArray& in;
    std::vector<std::string> texts;
    std::vector<Traits> knownTraits;
    std::vector<Known> known;
    size_t expandedSize = 0;
    int deepest = 0;
};

} // namespace

// Each call has its own Writer, so numbering starts afresh and the value can be read back on its
// own. An Error partway leaves the bytes written so far in the array.
void writeObject(ByteArray& out, const Value& value) {
    Writer(out).write(value, 0);
}

Value readObject(ByteArray& in) {
    return Reader(in).read(0);
}

} // namespace runtime
