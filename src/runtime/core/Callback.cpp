/*
 * Keys a callback by its target and its function's raw bytes, at most two pointers' worth.
 */
#include "runtime/core/Callback.h"

namespace runtime::detail {

void CallbackState::bind(Object* target, const void* function, size_t size) {
    target_ = target;
    key_.target = target;
    std::memcpy(key_.function.data(), function, size);
}

} // namespace runtime::detail
