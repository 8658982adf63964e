#include "runtime/host/Random.h"

#include <random>

namespace runtime {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 instance(std::random_device{}());
    return instance;
}

} // namespace

double Random::next() {
    return static_cast<double>(generator()() >> 11) * 0x1p-53;
}

void Random::seed(std::uint64_t value) {
    generator().seed(value);
}

} // namespace runtime
