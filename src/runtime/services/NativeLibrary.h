// A native library that takes named calls and sends status notices between frames. A desktop has no provider.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

class NativeContext : public Object {
public:
    // The code and the level text.
    Callback<const std::string&, const std::string&> onStatus;

    virtual Value call(const std::string& name, const Value::List& arguments) = 0;
};

class NativeLibrary : public Object {
public:
    static inline Ref<NativeLibrary> provider;

    // None when the extension or its context type is not there.
    virtual Ref<NativeContext> open(const std::string& extensionId, const std::string& contextType) = 0;
};

} // namespace runtime
