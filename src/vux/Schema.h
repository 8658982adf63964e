// The tables that describe each kind of message, for code that handles messages of any kind.
#pragma once

#include "vux/Message.h"

#include <string_view>
#include <variant>

namespace msg {

constexpr size_t MAX_FIELDS = 128;

enum class Label { Required, Optional, Repeated };

struct EnumMember {
    std::string_view name;
    int32_t value;
};

template <class T>
using Single = std::optional<T> Message::*;
using NumberList = std::vector<int32_t> Message::*;

// Reaches a field that holds a record or a list of records. A single record counts as a list of at most one.
struct Nested {
    const MessageKind* kind;
    size_t (*count)(const Message& owner);
    const Message* (*at)(const Message& owner, size_t index);
    Message& (*add)(Message& owner);
};

struct Field {
    using Storage =
        std::variant<Single<int32_t>, Single<bool>, Single<double>, Single<std::string>, NumberList, Nested>;

    uint32_t number;
    std::string_view name;
    std::string_view accessor;
    Label label;
    Storage storage;
    double defaultValue;
    std::span<const EnumMember> enumeration;
    bool secret;
};

struct MessageKind {
    std::string_view name;
    // The package, "::" and the name, as the server knows the kind.
    std::string_view qualifiedName;
    // In ascending number.
    std::span<const Field> fields;
    runtime::Ref<Message> (*create)();
};

std::span<const MessageKind* const> allKinds();

// What a number or bool field writes and prints: its value, its default if it is required, or else nothing.
template <class T>
std::optional<T> writtenValue(const Message& record, const Field& field, Single<T> member) {
    if (!(record.*member) && field.label == Label::Required)
        return static_cast<T>(field.defaultValue);
    return record.*member;
}

// The rest serves the generated tables.

template <class Record>
runtime::Ref<Message> createRecord() {
    return runtime::make<Record>();
}

template <class Record, class T>
constexpr T Message::*storedIn(T Record::*member) {
    return static_cast<T Message::*>(member);
}

template <auto member>
struct NestedAccess;

template <class Record, class Held, runtime::Ref<Held> Record::*member>
struct NestedAccess<member> {
    using Element = Held;

    static size_t count(const Message& owner) { return at(owner, 0) ? 1 : 0; }
    static const Message* at(const Message& owner, size_t) { return (static_cast<const Record&>(owner).*member).get(); }
    static Message& add(Message& owner) { return *(static_cast<Record&>(owner).*member = runtime::make<Held>()); }
};

template <class Record, class Held, std::vector<runtime::Ref<Held>> Record::*member>
struct NestedAccess<member> {
    using Element = Held;

    static size_t count(const Message& owner) { return (static_cast<const Record&>(owner).*member).size(); }
    static const Message* at(const Message& owner, size_t index) {
        return (static_cast<const Record&>(owner).*member)[index].get();
    }
    static Message& add(Message& owner) {
        return *(static_cast<Record&>(owner).*member).emplace_back(runtime::make<Held>());
    }
};

template <auto member>
constexpr Nested nestedIn() {
    using Access = NestedAccess<member>;
    return {&Access::Element::KIND, Access::count, Access::at, Access::add};
}

} // namespace msg
