#pragma once
// The seed of a played test: every random draw of the game (critical hits,
// drops, a monster's or a boss's choices) comes from the program-wide
// generator, which seeds itself from the clock. A played test seeds it each
// time the program starts, so a failure replays: the seed is named in every
// failure message, and PLAYED_SEED=<number> in the environment plays a test
// again with that seed (or another one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_Types.h"

namespace ShippedGame {

// PLAYED_SEED when set to a number, else a seed of the test's own: its full
// name hashed (FNV-1a), so each test plays its own fixed game.
inline u32 PlayedSeed()
{
    if (const char* const text = std::getenv("PLAYED_SEED")) {
        char* end = nullptr;
        const unsigned long nSeed = std::strtoul(text, &end, 10);
        if (end != text && *end == '\0')
            return u32(nSeed);
        ADD_FAILURE() << "PLAYED_SEED=\"" << text << "\" is not a number";
    }
    const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
    u32 nHash = 2166136261u;
    for (const char c : name)
        nHash = (nHash ^ u32(static_cast<unsigned char>(c))) * 16777619u;
    return nHash;
}

// The test's seed, named in every failure reported while it lives (a
// fixture holds it from its construction to its end, whatever the test
// nests), and the game's generators seeded with it at each launch: every
// launch starts its draws where a fresh process seeded the same does.
class SeededPlay
{
public:
    SeededPlay() : m_nSeed(PlayedSeed()), m_Trace(__FILE__, __LINE__, "played with PLAYED_SEED=" + std::to_string(m_nSeed))
    {
    }
    u32 Seed() const { return m_nSeed; }

    void SeedTheGame() const
    {
        Utils::Random::Seed(m_nSeed);
        // The C library's generator too (it shuffles the saved game's entries).
        std::srand(m_nSeed);
    }

private:
    const u32 m_nSeed;
    ::testing::ScopedTrace m_Trace;
};

} // namespace ShippedGame
