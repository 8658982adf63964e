// A list in the configuration. Documents may make it short, mixed or absent, so every way to read it is forgiving.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

struct SettingList {
    // False for a key that has no list at all, which differs from an empty one.
    bool isSet() const { return value.isList(); }
    int size() const { return static_cast<int>(value.size()); }
    bool empty() const { return size() == 0; }

    // Undefined outside the list.
    Value operator[](int index) const { return value[index]; }
    // An entry that is missing or is no number reads as 0.
    double number(int index) const;
    int integer(int index) const { return value[index].toInt(); }

    std::vector<double> numbers() const;
    std::vector<int> integers() const;
    // Leaves out the entries that are no text.
    std::vector<std::string> texts() const;
    const Value::List& items() const { return value.items(); }
    bool contains(const Value& entry) const;

    Value value;
};

} // namespace game_lib
