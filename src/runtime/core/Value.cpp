/*
 * Stores a value as a kind plus either a number or a shared payload, and converts, reads and edits
 * it by that kind. Bools, numbers and dates use the number; texts, bytes, lists, records and
 * objects use the payload, which copies share. Editing methods are const because they change the
 * payload and not the Value itself, so every copy sees the edit. Record keys stay unique because
 * set() looks a key up before it adds one.
 */
#include "runtime/core/Value.h"

#include "runtime/core/Error.h"
#include "runtime/core/Numbers.h"
#include "runtime/core/Strings.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Up to this many entries a scan beats an index.
constexpr size_t SMALL_RECORD = 16;

} // namespace

struct Value::ListData {
    List items;
    std::string typeName;
};

struct Value::RecordData {
    Entries entries;
    std::string typeName;
    std::map<std::string, size_t, std::less<>> index; // covers the first index.size() entries

    // Short records are scanned; longer ones first bring the index up to date with the entries
    // appended since the last indexed lookup. With 20 entries and 17 indexed, positions 17 to 19
    // are added. The pointer holds only until the entries change.
    Value* find(std::string_view key) {
        if (entries.size() <= SMALL_RECORD) {
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.first == key; });
            return entry == entries.end() ? nullptr : &entry->second;
        }
        for (size_t i = index.size(); i < entries.size(); ++i)
            index.emplace(entries[i].first, i);
        const auto place = index.find(key);
        return place == index.end() ? nullptr : &entries[place->second].second;
    }
};

// The cast is unchecked, since the payload pointer has lost its type: callers must test the kind
// first.
template <class T>
T& Value::payloadAs() const {
    return *static_cast<T*>(payload.get());
}

Value::Value(std::string text) : Value(Kind::String, std::make_shared<std::string>(std::move(text))) {}

Value::Value(Bytes bytes) : Value(Kind::Bytes, std::make_shared<Bytes>(std::move(bytes))) {}

Value Value::list(List items, std::string typeName) {
    return Value(Kind::List, std::make_shared<ListData>(ListData{std::move(items), std::move(typeName)}));
}

Value Value::record(Entries entries, std::string typeName) {
    Value result(Kind::Record, std::make_shared<RecordData>(RecordData{{}, std::move(typeName), {}}));
    // Going through set() merges repeated keys: the last value wins, at the place of the first.
    for (auto& [key, value] : entries)
        result.set(key, std::move(value));
    return result;
}

Value Value::object(Ref<Object> object) {
    // A null reference becomes the null value, so a value made here with kind Object holds a real
    // object.
    return object ? Value(Kind::Object, std::make_shared<Ref<Object>>(std::move(object))) : Value(nullptr);
}

bool Value::toBool() const {
    if (isString())
        return !payloadAs<std::string>().empty();
    if (isBool() || isNumber())
        return number != 0 && !std::isnan(number);
    // Dates, bytes, lists, records and objects all count as true, even an empty list or a date at
    // time 0.
    return !isNil();
}

double Value::toNumber() const {
    // A list goes through its text, so a list holding just 5 reads as "5" and then as 5.
    // Undefined, bytes, records and objects end up as NaN.
    if (isString() || isList())
        return runtime::toNumber(toString());
    return isNull() || isBool() || isNumber() || isDate() ? number : NOT_A_NUMBER;
}

std::int32_t Value::toInt() const {
    return runtime::toInt(toNumber());
}

std::uint32_t Value::toUint() const {
    return runtime::toUint(toNumber());
}

std::string Value::toString() const {
    switch (kind_) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Bool: return number != 0 ? "true" : "false";
    case Kind::Number: return numberToString(number);
    case Kind::String: return payloadAs<std::string>();
    case Kind::Date: return toDate().toString();
    case Kind::Bytes: return std::string(asText(bytes()));
    case Kind::Record: return "[object Object]";
    case Kind::Object: return "[object " + toObject()->className() + "]";
    case Kind::List: break;
    }
    std::vector<std::string> texts;
    // Nil items leave an empty piece, so 1, null, 2 gives "1,,2", although null on its own reads
    // "null".
    for (const Value& item : items())
        texts.push_back(item.isNil() ? "" : item.toString());
    return join(texts, ",");
}

const Bytes& Value::bytes() const {
    // Static, so that the reference returned for another kind stays valid after the call.
    static const Bytes none;
    return isBytes() ? payloadAs<Bytes>() : none;
}

const Value::List& Value::items() const {
    static const List none;
    return isList() ? payloadAs<ListData>().items : none;
}

const Value::Entries& Value::entries() const {
    static const Entries none;
    return isRecord() ? payloadAs<RecordData>().entries : none;
}

const std::string& Value::typeName() const {
    static const std::string none;
    return isList() ? payloadAs<ListData>().typeName : isRecord() ? payloadAs<RecordData>().typeName : none;
}

Ref<Object> Value::toObject() const {
    return isObject() ? payloadAs<Ref<Object>>() : nullptr;
}

size_t Value::size() const {
    return isList() ? items().size() : entries().size();
}

bool Value::has(std::string_view key) const {
    return find(key) != nullptr;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> result;
    for (const auto& entry : entries())
        result.push_back(entry.first);
    return result;
}

const Value Value::operator[](std::string_view key) const {
    const Value* value = find(key);
    // The result is a copy, yet a list or record in it still shares its payload, so an edit
    // through it reaches the stored one.
    return value ? *value : Value();
}

void Value::set(std::string_view key, Value value) const {
    if (!isRecord())
        throw Error("cannot set \"" + std::string(key) + "\" on a value that is no record");
    auto& record = payloadAs<RecordData>();
    if (Value* existing = record.find(key))
        *existing = std::move(value);
    else
        record.entries.emplace_back(key, std::move(value));
}

bool Value::remove(std::string_view key) const {
    if (!has(key))
        return false;
    auto& record = payloadAs<RecordData>();
    // Erasing shifts the later entries down and makes the stored positions wrong. The index is
    // emptied here, and the next lookup in a long record rebuilds it.
    record.index.clear();
    record.entries.erase(std::find_if(record.entries.begin(), record.entries.end(),
                                      [&](const auto& entry) { return entry.first == key; }));
    return true;
}

void Value::push(Value item) const {
    editItems().push_back(std::move(item));
}

void Value::setAt(size_t index, Value item) const {
    List& list = editItems();
    // Grows the list but never shrinks it: index 4 in a list of 2 makes 5 items, with 2 and 3 left
    // undefined.
    list.resize(std::max(list.size(), index + 1));
    list[index] = std::move(item);
}

Value::List& Value::editItems() const {
    if (!isList())
        throw Error("cannot change the items of a value that is no list");
    return payloadAs<ListData>().items;
}

Value Value::deepCopy() const {
    // Other kinds go on sharing their payload, so an object inside the copy is the same object as
    // before.
    if (!isList() && !isRecord())
        return *this;
    const Value copy = isList() ? list({}, typeName()) : record({}, typeName());
    for (const Value& item : items())
        copy.push(item.deepCopy());
    for (const auto& [key, value] : entries())
        copy.set(key, value.deepCopy());
    return copy;
}

bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_)
        return false;
    // has() is asked first because a missing key and a stored undefined both read as undefined.
    // With equal sizes and unique keys, checking in this one direction is enough.
    const auto isInOther = [&](const auto& entry) {
        return other.has(entry.first) && other[entry.first] == entry.second;
    };
    switch (kind_) {
    case Kind::String: return payloadAs<std::string>() == other.payloadAs<std::string>();
    case Kind::Bytes: return bytes() == other.bytes();
    case Kind::List: return items() == other.items();
    case Kind::Record: return size() == other.size() && std::all_of(entries().begin(), entries().end(), isInOther);
    case Kind::Object: return toObject() == other.toObject();
    // Undefined and null leave the number at 0, so each equals its own kind. A NaN differs even
    // from itself.
    default: return number == other.number;
    }
}

Value Value::at(size_t index) const {
    // A negative index arrives cast to size_t, far beyond the end, and so reads as undefined.
    return index < items().size() ? items()[index] : Value();
}

const Value* Value::find(std::string_view key) const {
    return isRecord() ? payloadAs<RecordData>().find(key) : nullptr;
}

} // namespace runtime
