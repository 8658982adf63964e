// Keeps objects of one class for use again, first in, first out. Whoever takes one sets it up.
#pragma once

#include "game_lib/Prelude.h"

#include <deque>

namespace minimerge {

template <class T>
class ObjectPool {
public:
    static Ref<T> getObject() {
        if (spare.empty())
            return make<T>();
        Ref<T> object = spare.front();
        spare.pop_front();
        return object;
    }

    static void returnObject(T* object) { spare.emplace_back(object); }

private:
    static inline std::deque<Ref<T>> spare;
};

} // namespace minimerge
