#include "SpawnRecorder.h"

#include "Vozurur/Game/voz_AMode.h"

namespace GameFixtures {

namespace {

SpawnRecorder* g_pCurrent = nullptr;

} // namespace

} // namespace GameFixtures

// The game mode's own definitions (the linker's "__real_" names) and the
// wrappers every other caller reaches (its "__wrap_" names). A member function
// takes the object as its first argument.
void RealSpawnDrops(Vozurur::AMode* mode, const Math::Vector3& position) __asm__(
    "__real__ZN7Vozurur5AMode10spawnDropsERKN4Math7Vector3E");
void RealSpawnDeathEffect(Vozurur::AMode* mode, const Vozurur::MonsterRecord& record, const Math::Vector3& position)
    __asm__("__real__ZN7Vozurur5AMode16spawnDeathEffectERKNS_13MonsterRecordERKN4Math7Vector3E");

void WrappedSpawnDrops(Vozurur::AMode* mode, const Math::Vector3& position) __asm__(
    "__wrap__ZN7Vozurur5AMode10spawnDropsERKN4Math7Vector3E");
void WrappedSpawnDeathEffect(Vozurur::AMode* mode, const Vozurur::MonsterRecord& record,
                             const Math::Vector3& position)
    __asm__("__wrap__ZN7Vozurur5AMode16spawnDeathEffectERKNS_13MonsterRecordERKN4Math7Vector3E");

void WrappedSpawnDrops(Vozurur::AMode* mode, const Math::Vector3& position)
{
    if (GameFixtures::SpawnRecorder* const recorder = GameFixtures::SpawnRecorder::Current())
        recorder->record(GameFixtures::SpawnRecorder::DROPS, position, nullptr);
    else
        RealSpawnDrops(mode, position);
}

void WrappedSpawnDeathEffect(Vozurur::AMode* mode, const Vozurur::MonsterRecord& record, const Math::Vector3& position)
{
    if (GameFixtures::SpawnRecorder* const recorder = GameFixtures::SpawnRecorder::Current())
        recorder->record(GameFixtures::SpawnRecorder::DEATH_EFFECT, position, &record);
    else
        RealSpawnDeathEffect(mode, record, position);
}

namespace GameFixtures {

SpawnRecorder::SpawnRecorder() : m_pOuter(g_pCurrent)
{
    g_pCurrent = this;
}

SpawnRecorder::~SpawnRecorder()
{
    g_pCurrent = m_pOuter;
}

SpawnRecorder* SpawnRecorder::Current()
{
    return g_pCurrent;
}

void SpawnRecorder::record(const char* what, const Math::Vector3& position, const Vozurur::MonsterRecord* pRecord)
{
    m_Entries.push_back({what, position, pRecord});
}

std::vector<std::string> SpawnRecorder::sequence() const
{
    std::vector<std::string> names;
    for (const Entry& entry : m_Entries)
        names.push_back(entry.m_What);
    return names;
}

size_t SpawnRecorder::count(const char* what) const
{
    size_t n = 0;
    for (const Entry& entry : m_Entries)
        n += entry.m_What == what ? 1 : 0;
    return n;
}

} // namespace GameFixtures
