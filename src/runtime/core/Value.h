// A dynamically typed value, for what really is dynamic: stored records, JSON documents, analytics data.
//
// Lists and records are shared between copies of a Value; deepCopy() separates them. Reading is forgiving: a missing
// key, a bad index or the wrong kind reads as undefined, so `document["a"]["b"][2].toInt()` never throws.
#pragma once

#include "runtime/core/ByteArray.h"
#include "runtime/core/Date.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

class Value {
public:
    enum class Kind { Undefined, Null, Bool, Number, String, Date, Bytes, List, Record, Object };
    using List = std::vector<Value>;
    using Entries = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(std::nullptr_t) : kind_(Kind::Null) {}
    template <class T>
    requires std::is_arithmetic_v<T> Value(T value)
        : kind_(std::is_same_v<T, bool> ? Kind::Bool : Kind::Number), number(static_cast<double>(value)) {}
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(Date date) : kind_(Kind::Date), number(date.time) {}
    Value(Bytes bytes);

    // The type name is what the object serialiser writes for a typed list or record.
    static Value list(List items = {}, std::string typeName = {});
    static Value record(Entries entries = {}, std::string typeName = {});
    // Holds an object for the run. It cannot be stored or written as JSON, where it becomes null.
    static Value object(Ref<Object> object);

    Kind kind() const { return kind_; }
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    bool isNull() const { return kind_ == Kind::Null; }
    // Undefined or null.
    bool isNil() const { return isUndefined() || isNull(); }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isDate() const { return kind_ == Kind::Date; }
    bool isBytes() const { return kind_ == Kind::Bytes; }
    bool isList() const { return kind_ == Kind::List; }
    bool isRecord() const { return kind_ == Kind::Record; }
    bool isObject() const { return kind_ == Kind::Object; }

    // False for undefined, null, false, 0, NaN and the empty text.
    bool toBool() const;
    // Texts are parsed, null is 0, and what has no number is NaN.
    double toNumber() const;
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    // Every kind has a text form: "null", "true", "1.5", "1,2,3".
    std::string toString() const;
    Date toDate() const { return {toNumber()}; }
    // These are empty for a value of another kind.
    const Bytes& bytes() const;
    const List& items() const;
    const Entries& entries() const; // in the order of insertion
    const std::string& typeName() const;
    Ref<Object> toObject() const;

    // The number of items or entries.
    size_t size() const;
    bool has(std::string_view key) const;
    std::vector<std::string> keys() const;
    const Value operator[](std::string_view key) const;
    const Value operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    template <class Index>
    requires std::is_integral_v<Index>
    const Value operator[](Index index) const { return at(static_cast<size_t>(index)); }

    // These change the shared record or list, and throw for a value of another kind.
    void set(std::string_view key, Value value) const;
    bool remove(std::string_view key) const;
    void push(Value item) const;
    // Fills a gap before the index with undefined.
    void setAt(size_t index, Value item) const;
    List& editItems() const;

    Value deepCopy() const;
    // Compares contents; the order of a record's keys does not matter.
    bool operator==(const Value& other) const;
    // What two values have in common exactly when they share one list, record, text or byte buffer.
    const void* identity() const { return payload.get(); }

private:
    struct ListData;
    struct RecordData;

    Value(Kind kind, std::shared_ptr<void> content) : kind_(kind), payload(std::move(content)) {}
    template <class T>
    T& payloadAs() const;
    Value at(size_t index) const;
    const Value* find(std::string_view key) const;

    Kind kind_ = Kind::Undefined;
    double number = 0;
    std::shared_ptr<void> payload;
};

} // namespace runtime
