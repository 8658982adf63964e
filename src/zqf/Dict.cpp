/*
 * Stores values under a text made from each key and chains dictionaries through a parent. Reads
 * such as get and getProp go through findInChain, which tries this level first and then the
 * parent's, while changes and find stay on one level. A nested dictionary is held by its entry and
 * points back weakly, so that the two do not keep each other alive.
 */
#include "zqf/Dict.h"

#include "zqf/Util.h"

#include <algorithm>
#include <fmt/format.h>

namespace zqf {

namespace {

// A text that two keys share exactly when they are the same key.
std::string identify(const Value& key) {
    // The prefixes keep the kinds apart: a plain text "object 0x10" becomes "plain object 0x10"
    // and cannot meet an object at that address.
    if (key.isObject())
        return fmt::format("object {}", fmt::ptr(key.toObject().get()));
    if (key.isList() || key.isRecord() || key.isBytes())
        return fmt::format("shared {}", key.identity());
    return "plain " + key.toString();
}

Value::List asList(const Value& value) {
    return value.isList() ? value.items() : Value::List{value};
}

} // namespace

// Members are initialised in the order of their declaration, so parent_ takes the reference before
// ownedParent moves it away.
Dict::Dict(Ref<Dict> parent, bool weakKeys) : parent_(parent), ownedParent(std::move(parent)), weakKeys(weakKeys) {}

Ref<Dict> Dict::fromObject(const Value& source) {
    if (source.isNil())
        return nullptr;
    const auto dict = make<Dict>();
    const auto convert = [&](const Value& key, const Value& value) {
        if (value.isRecord() || value.isList())
            dict->nest(key, fromObject(value));
        else
            dict->set(key, value);
    };
    for (const auto& [key, value] : source.entries())
        convert(key, value);
    // List elements get their index as key.
    for (size_t index = 0; index < source.items().size(); ++index)
        convert(index, source[index]);
    return dict;
}

void Dict::set(const Value& key, Value value) {
    // Entries whose key object is gone are dropped here, on the next write, and until then isLive
    // hides them from readers.
    if (weakKeys)
        std::erase_if(entries, [](const auto& entry) { return !entry.second.isLive(); });
    if (weakKeys && key.isObject())
        entries[identify(key)] = {Value(), Weak<Object>(key.toObject()), std::move(value)};
    else
        entries[identify(key)] = {key, std::nullopt, std::move(value)};
}

void Dict::remove(const Value& key) {
    entries.erase(identify(key));
}

std::vector<Value> Dict::keys() const {
    std::vector<Value> found;
    for (const auto& [id, entry] : entries)
        if (entry.isLive())
            found.push_back(entry.key());
    return found;
}

// A stored nil counts as found, so it hides an ancestor's value and the fallback alike.
Value Dict::get(const Value& key, const Value& fallback) const {
    const Value* value = findInChain(key);
    return value ? *value : fallback;
}

Value Dict::getOne(const Value& key, const Value& fallback) const {
    const Value* value = findInChain(key);
    if (!value)
        return fallback;
    return value->isList() ? (*value)[Util::randUint(static_cast<std::uint32_t>(value->size()))] : *value;
}

// The recursion reaches the root before anything is added, which puts the farthest value first.
// Levels without the key add nothing.
std::vector<Value> Dict::getAncestors(const Value& key) const {
    std::vector<Value> values = parent_ ? parent_->getAncestors(key) : std::vector<Value>();
    if (const Value* own = find(key))
        values.push_back(*own);
    return values;
}

// Follows the path while each piece names a child dictionary. With "a.b.size" and no dictionary
// "b" inside "a", it looks up "size" in "a" and then in the levels around it.
Value Dict::getProp(std::string_view path, const Value& fallback) const {
    const size_t dot = path.find('.');
    if (dot == path.npos)
        return get(path, fallback);
    if (const Ref<Dict> child = ownChild(path.substr(0, dot)))
        return child->getProp(path.substr(dot + 1), fallback);
    return get(path.substr(path.rfind('.') + 1), fallback);
}

void Dict::setProp(std::string_view path, Value value) {
    const size_t dot = path.find('.');
    if (dot == path.npos)
        return set(path, std::move(value));
    // A value that is not a dictionary counts as a missing level and is replaced: setting "a.b"
    // where "a" holds 5 makes "a" a dictionary with "b" in it.
    const Value segment = path.substr(0, dot);
    if (!ownChild(segment))
        nest(segment, make<Dict>());
    ownChild(segment)->setProp(path.substr(dot + 1), std::move(value));
}

// Joins with this level's own value and ignores inherited ones. Lists are flattened by one level:
// 1 plus [2, 3] gives [1, 2, 3].
void Dict::add(const Value& key, const Value& value) {
    const Value* present = find(key);
    if (!present)
        return set(key, value);
    Value::List items = asList(*present);
    for (const Value& item : asList(value))
        items.push_back(item);
    set(key, Value::list(std::move(items)));
}

void Dict::removeOne(const Value& key, const Value& value) {
    const Value* present = find(key);
    // The list stays under its key even when its last element goes.
    if (present && present->isList())
        Util::arrayRemove(present->editItems(), value);
    else if (present && *present == value)
        remove(key);
}

std::string Dict::toStringRaw() const {
    std::vector<std::string> pairs;
    for (const Value& key : keys()) {
        const Ref<Dict> child = ownChild(key);
        pairs.push_back(key.toString() + ":" + (child ? child->toString() : get(key).toString()));
    }
    // The map's order depends on addresses for object keys, so the pairs are sorted by their
    // visible text.
    std::sort(pairs.begin(), pairs.end());
    return join(pairs, ", ");
}

// An address can be reused by a later object, and the isLive test keeps that object from finding
// the old one's value. The pointer leads into the map, so use it before the map changes.
const Value* Dict::find(const Value& key) const {
    const auto found = entries.find(identify(key));
    return found != entries.end() && found->second.isLive() ? &found->second.value : nullptr;
}

const Value* Dict::findInChain(const Value& key) const {
    const Value* own = find(key);
    return own || !parent_ ? own : parent_->findInChain(key);
}

Ref<Dict> Dict::ownChild(const Value& key) const {
    const Value* value = find(key);
    return value ? from(*value) : nullptr;
}

void Dict::nest(const Value& key, const Ref<Dict>& child) {
    child->parent_ = this;
    set(key, Value::object(child));
}

} // namespace zqf
