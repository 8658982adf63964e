// Writes and reads Values in the AMF 3 encoding, for the local stores and the animation files.
#pragma once

#include "runtime/core/Value.h"

namespace runtime {

// Appends one value at the array's position. A list or record with a type name is written as a typed one.
void writeObject(ByteArray& out, const Value& value);

// Reads one value. Throws an Error for truncated input, and for one that is circular, too deep or too large.
Value readObject(ByteArray& in);

} // namespace runtime
