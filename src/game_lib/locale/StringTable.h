// One language's texts by key. Texts under KEY_VARIANT_1, KEY_VARIANT_2 and so on take turns as the text of KEY.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class StringTable {
public:
    void set(std::string_view key, const Value& text);
    void merge(const Value& record);
    bool has(std::string_view key) const { return entries.contains(key); }
    // The key's own value; undefined when there is none.
    Value get(std::string_view key) const;
    // The key's next variant if it has any, else its own value.
    Value next(std::string_view key);
    void gatherVariants();

private:
    void addVariant(const std::string& baseKey, const Value& text);

    std::map<std::string, Value, std::less<>> entries;
};

} // namespace game_lib
