/*
 * Supplies the program's random source: one Mersenne Twister seeded once from std::random_device
 * and shared through SystemRandom.
 */
#include "base/RandomSource.h"

#include <random>

namespace orvalink {

namespace {

class SystemRandomSource : public IRandomSource {
public:
    SystemRandomSource() : engine_(std::random_device{}()) {}
    int NextInt(int bound) override {
        // uniform_int_distribution needs a non-empty range, so a bound below 1 returns 0 here.
        if (bound < 1) return 0;
        return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

}  // namespace

IRandomSource& SystemRandom() {
    static SystemRandomSource source;
    return source;
}

}  // namespace orvalink
