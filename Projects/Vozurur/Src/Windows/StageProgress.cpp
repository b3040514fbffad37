#include "Vozurur/Windows/voz_StageProgress.h"

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

namespace {

const char* const UNLOCK_TABLE = "data/unlockboss.dbc";
const u32 UNLOCK_STARS_COLUMN = 1;

} // namespace

Utils::String StageKey(i32 nChapter, i32 nStage)
{
    return Utils::String::Format("s%d%d", nChapter, nStage);
}

i32 ReadStageKey(i32 nChapter, i32 nStage)
{
    return GameSettings()->GetInt(StageKey(nChapter, nStage), 0);
}

BossUnlockTable::BossUnlockTable() : m_pTable(Utils::DBCFile::create(Utils::String(UNLOCK_TABLE)))
{
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (!fileSystem || !m_pTable->load(fileSystem))
        Utils::LogError("BossUnlockTable: cannot load [%s]; no boss opens by stars.", UNLOCK_TABLE);
}

BossUnlockTable::~BossUnlockTable()
{
    Utils::DBCFile::release(m_pTable);
}

u32 BossUnlockTable::starsNeeded(i32 nChapter) const
{
    if (nChapter < 0 || u32(nChapter) >= m_pTable->getRecordCount() || UNLOCK_STARS_COLUMN >= m_pTable->getFieldCount()) {
        Utils::LogError("BossUnlockTable: [%s] has no column %u in row %d.", UNLOCK_TABLE, UNLOCK_STARS_COLUMN, nChapter);
        return UNREACHABLE;
    }
    return m_pTable->getRecord(u32(nChapter)).getUInt32(UNLOCK_STARS_COLUMN);
}

} // namespace Vozurur
