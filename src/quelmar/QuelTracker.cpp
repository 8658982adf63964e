/*
 * Lists objects by address with a weak handle beside each, so that the dead can be told from the
 * living and an object added twice counts once.
 */
#include "quelmar/QuelTracker.h"

#include <fmt/format.h>

#include <typeinfo>

namespace quelmar {

void QuelTracker::add(Object& object) {
    // Entries whose object is gone are dropped here, since the const readers can only skip them.
    std::erase_if(objects, [](const auto& entry) { return !entry.second; });
    objects[&object] = &object;
}

std::map<std::string, int> QuelTracker::get() const {
    std::map<std::string, int> counts;
    for (const auto& [address, handle] : objects)
        if (const Object* object = handle)
            ++counts[demangle(typeid(*object).name())];
    return counts;
}

void QuelTracker::print() const {
    trace("***Begin Class Dump");
    for (const auto& [className, count] : get())
        trace(fmt::format("Object ({}) with count ({})", className, count));
    trace("***End Class Dump");
}

} // namespace quelmar
