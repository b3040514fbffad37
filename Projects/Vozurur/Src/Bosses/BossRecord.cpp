#include "Vozurur/Bosses/voz_BossRecord.h"

#include "Tier0/Utils/util_DBCFile.h"

namespace Vozurur {

BossRecord BossRecord::FromRow(const Utils::DBCFile& table, u32 nRow, bool bRawSpeed)
{
    const Utils::DBCFile::Record row = table.getRecord(nRow);
    BossRecord record;
    record.m_nId = row.getUInt32(0);
    record.m_nHP = row.getUInt32(2);
    record.m_nDamage = row.getUInt32(3);
    record.m_nExp = row.getUInt32(4);
    record.m_DeathEffect = row.getString(5);
    record.m_ArrowFile = row.getString(7);
    record.m_PieceTexture = row.getString(8);
    record.m_PieceAnimation = row.getString(9);
    record.m_fSpeed = row.getFloat(12) * (bRawSpeed ? 1.0f : SPEED_FACTOR);
    for (u32 i = 0; i < PARAMETER_COUNT; ++i)
        record.m_fParameters[i] = row.getFloat(FIRST_PARAMETER + i);
    record.m_HitSound = row.getString(19);
    record.m_fHitSoundPitch = row.getFloat(20);
    return record;
}

} // namespace Vozurur
