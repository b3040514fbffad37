#pragma once
// One row of a boss table ("data/bossN.dbc", "data-nm/bossN.dbc"). It is a
// monster record, so the game mode plays a boss's death effect as it plays a
// monster's; the boss columns land in its fields as below, and the per-boss
// numbers of columns 13 to 18 are kept as they stand.
//
//   2 hit points, 3 damage, 4 experience, 5 death effect, 7 projectile,
//   8 piece texture, 9 piece sequence, 12 speed, 13-18 parameters,
//   19 hit sound, 20 hit-sound pitch.
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Utils {
class DBCFile;
}

namespace Vozurur {

struct BossRecord : MonsterRecord
{
    static constexpr u32 COLUMN_COUNT = 21;    // a narrower table is refused
    static constexpr u32 FIRST_PARAMETER = 13; // columns 13 to 18
    static constexpr u32 PARAMETER_COUNT = 6;
    static constexpr float SPEED_FACTOR = 0.25f; // column 12 is stored four times too large

    // Column 13 to 18 of the row; 0 for any other column.
    float getParameter(u32 nColumn) const
    {
        return nColumn >= FIRST_PARAMETER && nColumn < FIRST_PARAMETER + PARAMETER_COUNT
                   ? m_fParameters[nColumn - FIRST_PARAMETER]
                   : 0.0f;
    }

    // The row of the table (the caller keeps the row below the record count
    // and the table at COLUMN_COUNT columns or more). The speed is scaled
    // unless bRawSpeed.
    static BossRecord FromRow(const Utils::DBCFile& table, u32 nRow, bool bRawSpeed = false);

    float m_fParameters[PARAMETER_COUNT] = {};
};

} // namespace Vozurur
