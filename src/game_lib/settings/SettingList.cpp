/*
 * Reads a whole list out of a loosely typed value: number() turns an entry that is NaN into 0, and
 * numbers() goes through it, so its result keeps one element per entry, while texts() drops
 * entries and its indices need not match the list's.
 */
#include "game_lib/settings/SettingList.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

double SettingList::number(int index) const {
    const double entry = value[index].toNumber();
    return std::isnan(entry) ? 0 : entry;
}

std::vector<double> SettingList::numbers() const {
    std::vector<double> result;
    for (int i = 0; i < size(); ++i)
        result.push_back(number(i));
    return result;
}

std::vector<int> SettingList::integers() const {
    std::vector<int> result;
    for (const Value& entry : items())
        result.push_back(entry.toInt());
    return result;
}

std::vector<std::string> SettingList::texts() const {
    std::vector<std::string> result;
    for (const Value& entry : items())
        if (entry.isString())
            result.push_back(entry.toString());
    return result;
}

bool SettingList::contains(const Value& entry) const {
    return std::find(items().begin(), items().end(), entry) != items().end();
}

} // namespace game_lib
