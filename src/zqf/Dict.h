// A dynamic map whose lookups fall back to a parent, as cascading styles need. Prefer a typed map for anything else.
#pragma once

#include "zqf/Prelude.h"

namespace zqf {

class Dict : public Object {
public:
    // With weak keys, an entry vanishes once nothing else holds its key object.
    explicit Dict(Ref<Dict> parent = nullptr, bool weakKeys = false);

    // Nested records and lists become dictionaries that fall back to the one around them. Null for a nil value.
    static Ref<Dict> fromObject(const Value& source);
    // The dictionary that a value holds, or null.
    static Ref<Dict> from(const Value& value) { return value.toObject().as<Dict>(); }

    Dict* parent() const { return parent_; }

    // These four know nothing of the parent. Texts and numbers are keys by value, all else by identity.
    bool has(const Value& key) const { return find(key) != nullptr; }
    void set(const Value& key, Value value);
    void remove(const Value& key);
    std::vector<Value> keys() const;

    Value get(const Value& key, const Value& fallback = {}) const;
    // As get, but a list gives one of its elements at random.
    Value getOne(const Value& key, const Value& fallback = {}) const;
    // The key's values along the chain, the farthest ancestor's first.
    std::vector<Value> getAncestors(const Value& key) const;
    // Looks the last piece of a dotted path up at the deepest level that exists.
    Value getProp(std::string_view path, const Value& fallback = {}) const;
    // Makes the levels that are missing.
    void setProp(std::string_view path, Value value);

    // A second value under one key makes a list.
    void add(const Value& key, const Value& value);
    void removeOne(const Value& key, const Value& value);

    std::string toString() const { return "Dict(" + toStringRaw() + ")"; }
    std::string toStringRaw() const;

private:
    struct Entry {
        Value strongKey;
        std::optional<Weak<Object>> weakKey;
        Value value;

        bool isLive() const { return !weakKey || *weakKey; }
        Value key() const { return weakKey ? Value::object(*weakKey) : strongKey; }
    };

    const Value* find(const Value& key) const;
    const Value* findInChain(const Value& key) const;
    Ref<Dict> ownChild(const Value& key) const;
    void nest(const Value& key, const Ref<Dict>& child);

    std::map<std::string, Entry> entries;
    Weak<Dict> parent_;
    // A nested dictionary is owned by its parent instead.
    Ref<Dict> ownedParent;
    bool weakKeys;
};

} // namespace zqf
