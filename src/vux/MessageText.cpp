/*
 * Builds a record's one-line text from its field table: name:value entries in table order, parted
 * by spaces, with nested records in braces. Nested records go through their own toString(), so
 * secret fields are left out at every depth.
 */
#include "vux/Schema.h"

#include <fmt/core.h>

namespace msg {
namespace {

std::string quote(std::string_view text) {
    constexpr std::string_view ESCAPED = "\a\b\f\n\r\t\v\\'\"";
    // Matches ESCAPED place by place: the newline is at index 3 there, and index 3 here is 'n'.
    constexpr std::string_view LETTERS = "abfnrtv\\'\"";
    std::string result = "\"";
    for (const char character : text) {
        // Unsigned, so that bytes above 127 are not taken as negative. The two UTF-8 bytes of é,
        // C3 A9, become \303\251.
        const auto byte = static_cast<uint8_t>(character);
        if (const size_t index = ESCAPED.find(character); index != std::string_view::npos)
            result += {'\\', LETTERS[index]};
        else if (byte < 32 || byte > 127)
            result += fmt::format("\\{:03o}", byte);
        else
            result += character;
    }
    return result + '"';
}

class Printer {
public:
    explicit Printer(const Message& record) : record(record) {}

    std::string print() {
        for (const Field& field : record.kind().fields) {
            if (!field.secret)
                std::visit([&](const auto& storage) { print(field, storage); }, field.storage);
        }
        return text;
    }

private:
    template <class T>
    void print(const Field& field, Single<T> member) {
        const auto value = writtenValue(record, field, member);
        if (!value)
            return;
        // A value with a name in the enumeration prints as that name. Unknown values, and fields
        // without an enumeration, print as the number.
        for (const EnumMember& named : field.enumeration) {
            if (named.value == *value)
                return add(fmt::format("{}:{}", field.name, named.name));
        }
        add(fmt::format("{}:{}", field.name, *value));
    }

    // An absent required text prints as empty quotes, so a record that encode() would refuse can
    // still be logged.
    void print(const Field& field, Single<std::string> member) {
        if (record.*member || field.label == Label::Required)
            add(fmt::format("{}:{}", field.name, quote((record.*member).value_or(""))));
    }

    void print(const Field& field, NumberList member) {
        for (const int32_t value : record.*member)
            add(fmt::format("{}:{}", field.name, value));
    }

    void print(const Field& field, const Nested& nested) {
        // A required record is visited even when absent and prints as empty braces. Asking for
        // index 0 is fine then, because at() for a single record ignores the index and returns
        // null.
        const size_t count = field.label == Label::Required ? 1 : nested.count(record);
        for (size_t index = 0; index < count; ++index) {
            const Message* element = nested.at(record, index);
            add(fmt::format("{}{{{}}}", field.name, element ? element->toString() : ""));
        }
    }

    void add(std::string_view entry) {
        if (!text.empty())
            text += ' ';
        text += entry;
    }

    const Message& record;
    std::string text;
};

} // namespace

const std::string& Message::textOf(const std::optional<std::string>& field) {
    // Static, so the returned reference stays valid after the call.
    static const std::string EMPTY;
    return field ? *field : EMPTY;
}

std::string Message::toString() const {
    return Printer(*this).print();
}

} // namespace msg
