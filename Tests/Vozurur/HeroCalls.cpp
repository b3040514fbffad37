#include "HeroCalls.h"

namespace GameFixtures {

namespace {

HeroCalls* g_pCurrent = nullptr;

} // namespace

} // namespace GameFixtures

// The hero's own definitions (the linker's "__real_" names) and the wrappers
// every other caller reaches (its "__wrap_" names). A member function takes
// the object as its first argument.
void RealAttack(Vozurur::Player* hero) __asm__("__real__ZN7Vozurur6Player6attackEv");
void RealJump(Vozurur::Player* hero) __asm__("__real__ZN7Vozurur6Player4jumpEv");
void WrappedAttack(Vozurur::Player* hero) __asm__("__wrap__ZN7Vozurur6Player6attackEv");
void WrappedJump(Vozurur::Player* hero) __asm__("__wrap__ZN7Vozurur6Player4jumpEv");

void WrappedAttack(Vozurur::Player* hero)
{
    if (GameFixtures::HeroCalls* const calls = GameFixtures::HeroCalls::Current()) {
        ++calls->m_nAttacks;
        calls->m_pLastHero = hero;
    } else {
        RealAttack(hero);
    }
}

void WrappedJump(Vozurur::Player* hero)
{
    if (GameFixtures::HeroCalls* const calls = GameFixtures::HeroCalls::Current()) {
        ++calls->m_nJumps;
        calls->m_pLastHero = hero;
    } else {
        RealJump(hero);
    }
}

namespace GameFixtures {

HeroCalls::HeroCalls() : m_pOuter(g_pCurrent)
{
    g_pCurrent = this;
}

HeroCalls::~HeroCalls()
{
    g_pCurrent = m_pOuter;
}

HeroCalls* HeroCalls::Current()
{
    return g_pCurrent;
}

} // namespace GameFixtures
