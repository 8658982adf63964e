// Counts the allocations that the benchmarking thread makes through operator new.
#pragma once

#include <cstdint>

namespace allocations {

// So many since the start of the process, on this thread.
std::uint64_t made();

} // namespace allocations
