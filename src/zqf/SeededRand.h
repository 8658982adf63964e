// A random generator whose whole sequence follows from its seed (MT19937). Each value costs one output.
#pragma once

#include "zqf/Prelude.h"
#include "zqf/Shuffle.h"

namespace zqf {

class SeededRand : public Object {
public:
    explicit SeededRand(std::uint32_t seed);
    ~SeededRand() override;

    std::uint32_t getSeed() const { return seed; }
    std::uint32_t rand();
    // The real ranges include both ends.
    double random();
    double randSpread(double spread) { return random() * spread * 2 - spread; }
    double randNumber(double max) { return random() * max; }
    double randRange(double min, double max) { return random() * (max - min) + min; }
    // Below the limit; 0 for a limit of 0.
    std::uint32_t randUint(std::uint32_t limit);
    std::string randomHex(int count);

    template <class List>
    void arrayShuffle(List& list) {
        cyclicShuffle(list, [this](std::uint32_t limit) { return randUint(limit); });
    }

private:
    struct Engine;

    std::uint32_t seed;
    std::unique_ptr<Engine> engine;
};

} // namespace zqf
