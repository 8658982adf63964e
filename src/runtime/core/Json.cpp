/*
 * Turns JSON text into Values and back. Parsing feeds the library's events to a builder that keeps
 * a stack of the open containers and adds each finished value to the innermost one. Writing walks
 * a Value recursively and appends to a single string.
 */
#include "runtime/core/Json.h"

#include "runtime/core/Error.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace runtime {

namespace {

constexpr size_t MAX_DEPTH = 128;

// Receives the parser's events, which spares building the library's own tree first.
class ValueBuilder {
public:
    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(std::int64_t value) { return add(value); }
    bool number_unsigned(std::uint64_t value) { return add(value); }
    bool number_float(double value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(size_t) { return open(Value::record()); }
    bool start_array(size_t) { return open(Value::list()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // One pending key is enough: a nested container is stored under its key before any of its own
    // keys arrive.
    bool key(std::string& name) {
        pendingKey = std::move(name);
        return true;
    }

    // Throwing ends the parse at once, so parseJson never returns a half-built root.
    bool parse_error(size_t position, const std::string&, const std::exception&) {
        throw Error("Invalid JSON at byte " + std::to_string(position));
    }

    Value root;

private:
    bool add(Value value) {
        if (containers.empty())
            root = std::move(value);
        else if (containers.back().isList())
            containers.back().push(std::move(value));
        else
            containers.back().set(pendingKey, std::move(value));
        return true;
    }

    // The parent and the stack each get a copy of the container, and later items go in through the
    // stack. This relies on copies of a list or record sharing their contents.
    bool open(const Value& container) {
        if (containers.size() >= MAX_DEPTH)
            throw Error("Invalid JSON: nested too deeply");
        add(container);
        containers.push_back(container);
        return true;
    }

    bool close() {
        containers.pop_back();
        return true;
    }

    std::vector<Value> containers;
    std::string pendingKey;
};

// Invalid UTF-8 is replaced, where the library's default would throw.
std::string quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write(const Value& value, std::string& out) {
    // `start` is the length just after the opening bracket, which is not yet written here. Output
    // longer than that already holds an item, so skipped entries leave no stray comma.
    const auto separate = [&out, start = out.size() + 1] { out += out.size() > start ? "," : ""; };
    if (value.isList()) {
        out += '[';
        for (const Value& item : value.items()) {
            separate();
            write(item, out);
        }
        out += ']';
    } else if (value.isRecord()) {
        out += '{';
        for (const auto& [key, entry] : value.entries()) {
            if (entry.isUndefined())
                continue;
            separate();
            out += quote(key) + ':';
            write(entry, out);
        }
        out += '}';
    } else if (value.isString() || value.isDate()) {
        out += quote(value.toString());
    } else {
        // JSON has no notation for NaN or infinity, so they too end up as null.
        out += value.isBool() || (value.isNumber() && std::isfinite(value.toNumber())) ? value.toString() : "null";
    }
}

} // namespace

Value parseJson(std::string_view text) {
    ValueBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return builder.root;
}

std::string toJson(const Value& value) {
    std::string text;
    write(value, text);
    return text;
}

} // namespace runtime
