#pragma once
// What the stage select and the stage-cleared window read of the player's
// progress: the saved result of a stage ("s<chapter><stage>": the best stars
// of an ordinary stage, the lock state of a boss stage) and the stars a
// chapter's boss needs ("data/unlockboss.dbc", column 1 of the chapter's row).
#include "Tier0/Utils/util_String.h"

namespace Utils {
class DBCFile;
}

namespace Vozurur {

// Boss-stage values of the stage key.
enum BossKey : i32
{
    BOSS_LOCKED = 0,
    BOSS_OPEN = 1,
    BOSS_BEATEN = 2,
};

constexpr i32 CHAPTER_COUNT = 7;

// "s%d%d" of the chapter and the stage.
Utils::String StageKey(i32 nChapter, i32 nStage);
// The key's saved value; 0 when absent or unreadable.
i32 ReadStageKey(i32 nChapter, i32 nStage);

// "data/unlockboss.dbc" while it lives.
class BossUnlockTable
{
public:
    // Stands for a row the table lacks: no star total reaches it.
    static constexpr u32 UNREACHABLE = 0xFFFFFFFFu;

    BossUnlockTable();
    ~BossUnlockTable();
    BossUnlockTable(const BossUnlockTable&) = delete;
    BossUnlockTable& operator=(const BossUnlockTable&) = delete;

    // The stars the chapter's boss needs; UNREACHABLE, logged, when the table
    // has no such row or column.
    u32 starsNeeded(i32 nChapter) const;

private:
    Utils::DBCFile* m_pTable;
};

} // namespace Vozurur
