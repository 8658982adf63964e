// A debugging registry that counts the living among the objects given to it, by class.
#pragma once

#include "quelmar/Prelude.h"

#include <map>
#include <string>

namespace quelmar {

class QuelTracker {
public:
    // Does not keep the object alive.
    void add(Object& object);
    std::map<std::string, int> get() const;
    void print() const;

private:
    std::map<const Object*, Weak<Object>> objects;
};

} // namespace quelmar
