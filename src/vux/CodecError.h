// What encoding and decoding throw.
#pragma once

#include "runtime/core/Error.h"

namespace msg {

class CodecError : public runtime::Error {
public:
    using Error::Error;
};

} // namespace msg
