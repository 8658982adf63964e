/*
 * Keeps one language's texts in a map and lets variants take turns. gatherVariants() copies each
 * numbered variant into a list, stored in the same map under the base key plus "_VARIANTS", and
 * next() serves its texts from that list. Gathering again adds only texts that the list lacks, so
 * it can follow every merge.
 */
#include "game_lib/locale/StringTable.h"

#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr const char* VARIANT_KEY = "_VARIANTS";
// The closing underscore matters: a list key such as "A_VARIANTS" does not contain this mark and
// is not taken for a variant.
constexpr std::string_view VARIANT_MARK = "_VARIANT_";

// "A" for "A_VARIANT_2"; none for a key that names no variant.
std::optional<std::string> variantBase(std::string_view key) {
    if (!contains(key, VARIANT_MARK))
        return std::nullopt;
    std::vector<std::string> pieces = split(key, VARIANT_MARK);
    if (std::isnan(toNumber(pieces.back())))
        return std::nullopt;
    pieces.pop_back();
    return join(pieces, "_");
}

} // namespace

void StringTable::set(std::string_view key, const Value& text) {
    entries.insert_or_assign(std::string(key), text);
}

void StringTable::merge(const Value& record) {
    for (const auto& [key, text] : record.entries())
        set(key, text);
}

Value StringTable::get(std::string_view key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? Value() : found->second;
}

Value StringTable::next(std::string_view key) {
    const Value variants = get(std::string(key) + VARIANT_KEY);
    if (variants.items().empty())
        return get(key);
    Value::List& turns = variants.editItems();
    // The first text moves to the back and is the one returned: [a, b, c] gives a and becomes [b,
    // c, a].
    std::rotate(turns.begin(), turns.begin() + 1, turns.end());
    return turns.back();
}

void StringTable::gatherVariants() {
    // The variants are collected first because addVariant() inserts into the map that this loop
    // walks.
    std::vector<std::pair<std::string, Value>> variants;
    for (const auto& [key, text] : entries)
        if (const auto baseKey = variantBase(key))
            variants.emplace_back(*baseKey, text);
    for (const auto& [baseKey, text] : variants)
        addVariant(baseKey, text);
}

void StringTable::addVariant(const std::string& baseKey, const Value& text) {
    const std::string listKey = baseKey + VARIANT_KEY;
    const Value variants = get(listKey);
    if (variants.isNil()) {
        // The first variant found also brings the key's own text into the turns, if it has one.
        const Value baseText = get(baseKey);
        set(listKey, Value::list(baseText.toBool() ? Value::List{text, baseText} : Value::List{text}));
    } else if (!variants.isList()) {
        Console::warning("Variants collision with " + listKey + "; Cannot use variants");
    } else if (Value::List& turns = variants.editItems(); std::find(turns.begin(), turns.end(), text) == turns.end()) {
        turns.insert(turns.begin() + Util::randUint(static_cast<std::uint32_t>(turns.size())), text);
    }
}

} // namespace game_lib
