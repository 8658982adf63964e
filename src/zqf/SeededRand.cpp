/*
 * Draws all its values from one Mersenne Twister, so the order and number of calls decide each
 * result.
 */
#include "zqf/SeededRand.h"

#include <fmt/format.h>
#include <random>

namespace zqf {

struct SeededRand::Engine {
    std::mt19937 twister;
};

SeededRand::SeededRand(std::uint32_t seed) : seed(seed), engine(std::make_unique<Engine>(Engine{std::mt19937(seed)})) {}

SeededRand::~SeededRand() = default;

std::uint32_t SeededRand::rand() {
    return static_cast<std::uint32_t>(engine->twister());
}

double SeededRand::random() {
    // Dividing by the largest output, not by one more, makes 1 reachable.
    return rand() / static_cast<double>(std::mt19937::max());
}

std::uint32_t SeededRand::randUint(std::uint32_t limit) {
    // Drawn before the limit is tested, so a limit of 0 also uses up an output and the sequence
    // stays in step.
    const std::uint32_t output = rand();
    return limit == 0 ? 0 : output % limit;
}

std::string SeededRand::randomHex(int count) {
    std::string digits;
    while (count-- > 0)
        digits += fmt::format("{:x}", randUint(16));
    return digits;
}

} // namespace zqf
