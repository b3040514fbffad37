#pragma once
// The program-wide pseudo-random generator: a 32-bit Mersenne Twister (MT19937).
// It takes no lock: draw on the main thread only.
#include "Tier0/Utils/util_Types.h"

namespace Utils {

class MTRand
{
public:
    enum { STATE_SIZE = 624 };

    // Seeded from the calendar time and the processor clock.
    MTRand();
    explicit MTRand(u32 nSeed) { seed(nSeed); }

    // Standard MT19937 initialisation from a 32-bit seed.
    void seed(u32 nSeed);
    void seedFromClock();
    // The next tempered 32-bit output.
    u32 randInt();

    // Folds both clock values into a seed; successive calls differ even
    // within one clock tick.
    static u32 hash(u64 nTime, u64 nClock);

private:
    void reload();

    u32 m_aState[STATE_SIZE];
    u32 m_nNext = 0;   // index of the next unused state word
    u32 m_nLeft = 0;   // words left before the state is regenerated
};

namespace Random {

// Float in [0, 1]: the next output times 2^-32 (can round up to exactly 1).
f32 Unit();
// Integer in [nMin, nMax], both ends included, by mask and reject.
i32 RangeInt(i32 nMin, i32 nMax);
u32 RangeUInt(u32 nMin, u32 nMax);
// The same draw from a generator of the caller's own (a worker thread's).
u32 RangeUInt(MTRand& generator, u32 nMin, u32 nMax);
// fMin + (fMax - fMin) * u for u from the next output.
f32 RangeFloat(f32 fMin, f32 fMax);

// Restarts the program-wide sequence from a known seed (tests, replays).
void Seed(u32 nSeed);
// The program-wide generator itself.
MTRand& Generator();

} // namespace Random

} // namespace Utils
