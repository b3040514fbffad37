#include <cstring>
#include <ctime>

#include "Tier0/Math/util_Random.h"

namespace Utils {

namespace {

const u32 PERIOD = 397;
const u32 MATRIX_A = 0x9908B0DFu;

u32 twist(u32 m, u32 s0, u32 s1)
{
    const u32 y = (s0 & 0x80000000u) | (s1 & 0x7FFFFFFFu);
    return m ^ (y >> 1) ^ ((s1 & 1u) ? MATRIX_A : 0u);
}

// Bytes in memory order, lowest first: h = h * 257 + byte.
template <class T> u32 hashBytes(const T& value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    u32 h = 0;
    for (unsigned char byte : bytes)
        h = h * 257u + byte;
    return h;
}

} // namespace

MTRand::MTRand()
{
    seedFromClock();
}

void MTRand::seed(u32 nSeed)
{
    m_aState[0] = nSeed;
    for (u32 i = 1; i < STATE_SIZE; ++i)
        m_aState[i] = 1812433253u * (m_aState[i - 1] ^ (m_aState[i - 1] >> 30)) + i;
    reload();
}

void MTRand::seedFromClock()
{
    const u64 nTime = u64(std::time(nullptr));
    const u64 nClock = u64(std::clock());
    seed(hash(nTime, nClock));
}

u32 MTRand::hash(u64 nTime, u64 nClock)
{
    static u32 s_nDiffer = 0;
    return (hashBytes(nTime) + s_nDiffer++) ^ hashBytes(nClock);
}

void MTRand::reload()
{
    u32 i = 0;
    for (; i < STATE_SIZE - PERIOD; ++i)
        m_aState[i] = twist(m_aState[i + PERIOD], m_aState[i], m_aState[i + 1]);
    for (; i < STATE_SIZE - 1; ++i)
        m_aState[i] = twist(m_aState[i + PERIOD - STATE_SIZE], m_aState[i], m_aState[i + 1]);
    m_aState[STATE_SIZE - 1] = twist(m_aState[PERIOD - 1], m_aState[STATE_SIZE - 1], m_aState[0]);
    m_nLeft = STATE_SIZE;
    m_nNext = 0;
}

u32 MTRand::randInt()
{
    if (m_nLeft == 0)
        reload();
    --m_nLeft;
    u32 s = m_aState[m_nNext++];
    s ^= (s >> 11);
    s ^= (s << 7) & 0x9D2C5680u;
    s ^= (s << 15) & 0xEFC60000u;
    return s ^ (s >> 18);
}

namespace Random {

namespace {

const double TWO_POW_MINUS_32 = 1.0 / 4294967296.0;

// Draws until a masked output is at most nRange; each attempt costs one output.
u32 drawUpTo(MTRand& generator, u32 nRange)
{
    u32 nMask = nRange;
    nMask |= nMask >> 1;
    nMask |= nMask >> 2;
    nMask |= nMask >> 4;
    nMask |= nMask >> 8;
    nMask |= nMask >> 16;
    u32 nValue;
    do {
        nValue = generator.randInt() & nMask;
    } while (nValue > nRange);
    return nValue;
}

} // namespace

MTRand& Generator()
{
    static MTRand s_Generator;
    return s_Generator;
}

void Seed(u32 nSeed)
{
    Generator().seed(nSeed);
}

f32 Unit()
{
    return f32(double(Generator().randInt()) * TWO_POW_MINUS_32);
}

i32 RangeInt(i32 nMin, i32 nMax)
{
    return i32(RangeUInt(u32(nMin), u32(nMax)));
}

u32 RangeUInt(u32 nMin, u32 nMax)
{
    return nMin + drawUpTo(Generator(), nMax - nMin);
}

u32 RangeUInt(MTRand& generator, u32 nMin, u32 nMax)
{
    return nMin + drawUpTo(generator, nMax - nMin);
}

f32 RangeFloat(f32 fMin, f32 fMax)
{
    const double u = double(Generator().randInt()) * TWO_POW_MINUS_32;
    return fMin + f32(double(fMax - fMin) * u);
}

} // namespace Random

} // namespace Utils
