// Random numbers as the core sees them, so tests can fix the choices.
#pragma once

namespace orvalink {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A uniformly chosen integer in 0 .. bound - 1; 0 when bound is below 1.
    virtual int NextInt(int bound) = 0;
};

// The program's own source, seeded once from the system.
IRandomSource& SystemRandom();

}  // namespace orvalink
