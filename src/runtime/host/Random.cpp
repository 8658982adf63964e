/*
 * Keeps two separately seeded 64-bit generators and scales their output to fractions.
 */
#include "runtime/host/Random.h"

#include <random>

namespace runtime {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 instance(std::random_device{}());
    return instance;
}

std::mt19937_64& looksGenerator() {
    static std::mt19937_64 instance(std::random_device{}());
    return instance;
}

double uniform(std::mt19937_64& source) {
    // Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53,
    // never 1.
    return static_cast<double>(source() >> 11) * 0x1p-53;
}

} // namespace

double Random::next() {
    return uniform(generator());
}

double Random::nextForLooks() {
    return uniform(looksGenerator());
}

void Random::seed(std::uint64_t value) {
    generator().seed(value);
    // The complement gives the two sequences different seeds.
    looksGenerator().seed(~value);
}

} // namespace runtime
