#pragma once
// The hero's pad actions seen from the caller's side. The calls to
// Vozurur::Player::attack and jump are wrapped at link time
// (Tests/CMakeLists.txt): while a recorder lives they are counted here
// instead of running; otherwise they go through to the hero unchanged.
namespace Vozurur {
class Player;
}

namespace GameFixtures {

class HeroCalls
{
public:
    HeroCalls();
    ~HeroCalls();
    HeroCalls(const HeroCalls&) = delete;
    HeroCalls& operator=(const HeroCalls&) = delete;

    // The recorder alive now, or null.
    static HeroCalls* Current();

    int m_nAttacks = 0;
    int m_nJumps = 0;
    const Vozurur::Player* m_pLastHero = nullptr; // the hero the last call went to

private:
    HeroCalls* m_pOuter;
};

} // namespace GameFixtures
