// The low three bits of a field's tag, which tell how its value is laid out.
#pragma once

namespace msg {

enum class WireType { Varint = 0, Fixed64 = 1, Delimited = 2, Fixed32 = 5 };

constexpr int WIRE_TYPE_BITS = 3;

} // namespace msg
