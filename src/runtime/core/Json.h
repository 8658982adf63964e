// Reads and writes JSON as Values.
#pragma once

#include "runtime/core/Value.h"

namespace runtime {

// Throws an Error for a malformed or too deeply nested document.
Value parseJson(std::string_view text);

// Undefined entries of a record are left out; whatever else JSON cannot hold becomes null.
std::string toJson(const Value& value);

} // namespace runtime
