#pragma once
// What the game mode is asked to spawn, seen from the caller's side. The
// calls to Vozurur::AMode::spawnDrops and spawnDeathEffect are wrapped at link
// time (Tests/CMakeLists.txt): while a recorder lives they are written down
// here (with their position and record) instead of running; otherwise they
// go through to the game mode unchanged. Other steps a test wants in the same
// sequence (experience, releases) are noted beside them.
#include <cstddef>
#include <string>
#include <vector>

#include "Tier0/Math/math_Vector3.h"

namespace Vozurur {
struct MonsterRecord;
}

namespace GameFixtures {

class SpawnRecorder
{
public:
    static constexpr const char* DROPS = "drops";
    static constexpr const char* DEATH_EFFECT = "death effect";

    struct Entry
    {
        std::string m_What;
        Math::Vector3 m_Position;
        const Vozurur::MonsterRecord* m_pRecord; // the death effect's; null otherwise
    };

    SpawnRecorder();
    ~SpawnRecorder();
    SpawnRecorder(const SpawnRecorder&) = delete;
    SpawnRecorder& operator=(const SpawnRecorder&) = delete;

    // The recorder alive now, or null.
    static SpawnRecorder* Current();

    void record(const char* what, const Math::Vector3& position, const Vozurur::MonsterRecord* pRecord);
    void note(const std::string& what) { m_Entries.push_back({what, Math::Vector3::ZERO, nullptr}); }

    const std::vector<Entry>& entries() const { return m_Entries; }
    std::vector<std::string> sequence() const;
    size_t count(const char* what) const;
    void clear() { m_Entries.clear(); }

private:
    std::vector<Entry> m_Entries;
    SpawnRecorder* m_pOuter;
};

} // namespace GameFixtures
