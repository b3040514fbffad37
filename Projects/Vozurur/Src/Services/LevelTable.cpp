#include "Vozurur/Services/voz_LevelTable.h"

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

namespace {

const u32 MAP_FILE_COLUMN = 2;
const u32 FIRST_WIN_COLUMN = 3;
const u32 LAST_ID_COLUMN = 6;
static_assert(LevelTable::MAP_ID_CHOICES == LAST_ID_COLUMN - FIRST_WIN_COLUMN + 1, "a map id a column");
const u32 HAZARD_COLUMN = 9;

Utils::DBCFile* LoadTable(const char* fileName)
{
    Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(fileName));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (!fileSystem || !table->load(fileSystem))
        Utils::LogError("LevelTable: cannot load [%s].", fileName); // every read gives 0 then
    return table;
}

// The ids a drop on this row draws from, in column order: after a first boss
// win only column 3's (zero or not), else the non-zero ids of columns 3 to 6
// (4 to 6 on the boss row).
u32 MapIdsOfRow(const Utils::DBCFile::Record& record, bool bBossStage, bool bFirstBossWin,
                u32 ids[LevelTable::MAP_ID_CHOICES])
{
    if (bBossStage && bFirstBossWin) {
        ids[0] = record.getUInt32(FIRST_WIN_COLUMN);
        return 1;
    }
    u32 nCount = 0;
    for (u32 column = bBossStage ? FIRST_WIN_COLUMN + 1 : FIRST_WIN_COLUMN; column <= LAST_ID_COLUMN; ++column) {
        const u32 id = record.getUInt32(column);
        if (id != 0)
            ids[nCount++] = id;
    }
    return nCount;
}

} // namespace

LevelTable* LevelTable::getInstance()
{
    static LevelTable s_Table;
    return &s_Table;
}

LevelTable::LevelTable() = default;

LevelTable::~LevelTable()
{
    Utils::DBCFile::release(m_pNormalTable);
    Utils::DBCFile::release(m_pNightmareTable);
}

void LevelTable::startRun()
{
    m_nStage = 0;
    m_nChapter = 0;
    m_bFirstBossWin = false;
    m_vecRandomLevels.clear();
}

const Utils::DBCFile* LevelTable::stageTable(bool bNormal) const
{
    Utils::DBCFile*& table = bNormal ? m_pNormalTable : m_pNightmareTable;
    if (!table)
        table = LoadTable(bNormal ? "data/map.dbc" : "data-nm/map.dbc");
    return table;
}

bool LevelTable::currentRow(u32 nColumn, const Utils::DBCFile*& table, u32& nRow) const
{
    return rowOf(m_nChapter, m_nStage, nColumn, table, nRow);
}

bool LevelTable::rowOf(i32 nChapter, i32 nStage, u32 nColumn, const Utils::DBCFile*& table, u32& nRow) const
{
    const bool bNormal = GameSettings()->GetBool(Utils::String("normal"), true);
    table = stageTable(bNormal);
    const i64 row = i64(nChapter) * STAGES_PER_CHAPTER + nStage;
    if (row < 0 || row >= i64(table->getRecordCount()) || nColumn >= table->getFieldCount()) {
        Utils::LogError("LevelTable: [%s] has no column %u in the row of chapter %d, stage %d.",
                        table->getFileName().c_str(), nColumn, nChapter, nStage);
        return false;
    }
    nRow = u32(row);
    return true;
}

u32 LevelTable::mapIdChoices(u32 ids[MAP_ID_CHOICES]) const
{
    const Utils::DBCFile* table = nullptr;
    u32 nRow = 0;
    if (!currentRow(LAST_ID_COLUMN, table, nRow))
        return 0;
    return MapIdsOfRow(table->getRecord(nRow), m_nStage == BOSS_STAGE, m_bFirstBossWin, ids);
}

u32 LevelTable::pickMapId() const
{
    const Utils::DBCFile* table = nullptr;
    u32 nRow = 0;
    if (!currentRow(LAST_ID_COLUMN, table, nRow))
        return 0;
    u32 ids[MAP_ID_CHOICES];
    const bool bBossStage = m_nStage == BOSS_STAGE;
    const u32 nCount = MapIdsOfRow(table->getRecord(nRow), bBossStage, m_bFirstBossWin, ids);
    if (bBossStage && m_bFirstBossWin)
        return ids[0];
    if (nCount == 0) {
        Utils::LogError("LevelTable: the row of chapter %d, stage %d in [%s] names no map id.", m_nChapter, m_nStage,
                        table->getFileName().c_str());
        return 0;
    }
    return ids[Utils::Random::RangeInt(0, i32(nCount) - 1)];
}

i32 LevelTable::getColumn9() const
{
    const Utils::DBCFile* table = nullptr;
    u32 nRow = 0;
    if (!currentRow(HAZARD_COLUMN, table, nRow))
        return 0;
    return table->getRecord(nRow).getInt32(HAZARD_COLUMN);
}

i32 LevelTable::drawRandomLevel()
{
    i32 n = Utils::Random::RangeInt(20, 420) / 10;
    if (m_vecRandomLevels.size() >= 2) {
        while (n == m_vecRandomLevels[0] || n == m_vecRandomLevels[1])
            n = Utils::Random::RangeInt(20, 420) / 10;
    }
    m_vecRandomLevels.push_back(n);
    return n;
}

Utils::String LevelTable::chooseMapFile(i32 nChapter, i32 nStage)
{
    const Utils::DBCFile* table = nullptr;
    u32 nRow = 0;
    if (rowOf(nChapter, nStage % STAGES_PER_CHAPTER, MAP_FILE_COLUMN, table, nRow)) {
        const Utils::String& fileName = table->getRecord(nRow).getString(MAP_FILE_COLUMN);
        if (!fileName.empty())
            return fileName;
    }
    return Utils::String::Format("map/level%02d.tmap", drawRandomLevel());
}

} // namespace Vozurur
