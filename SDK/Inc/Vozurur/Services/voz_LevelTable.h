#pragma once
// Which chapter and stage is being played, and what the stage tables say
// about it. The tables are "data/map.dbc" and, in nightmare mode, "data-nm/
// map.dbc" (the saved key "normal", default true, chooses at every use); both
// have seven rows a chapter, the row of a stage is chapter × 7 + stage. Columns:
// 2 the stage's map file, 3 to 6 map ids (the drop-table keys; 0 for none;
// on the boss row column 3 is the id of a first win), 9 the hazards' damage.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Utils {
class DBCFile;
}

namespace Vozurur {

class LevelTable
{
public:
    static constexpr i32 STAGES_PER_CHAPTER = 7;
    static constexpr i32 BOSS_STAGE = 6;
    static constexpr u32 MAP_ID_CHOICES = 4;

    // The game's table, made on first use.
    static LevelTable* getInstance();

    // Reads nothing yet: each table is read through the engine's file system
    // the first time it is asked about, so a table made before the content is
    // mounted (a window's delegate may make it) still reads the shipped files.
    LevelTable();
    ~LevelTable();

    // The map id of the current stage: on the boss stage after a first win
    // column 3, else a random non-zero id of columns 4 to 6 (boss stage) or 3
    // to 6 (any other). 0, logged, when the row has none or is missing.
    u32 pickMapId() const;
    // The ids pickMapId chooses from (the one it takes after a first boss
    // win), in column order, without drawing; their count (0 without the row).
    u32 mapIdChoices(u32 ids[MAP_ID_CHOICES]) const;
    // The damage of the current stage's hazards; 0, logged, without the row.
    i32 getColumn9() const;
    // A random level number from 2 to 42 for a stage without a map file,
    // never one of the first two drawn, recorded.
    i32 drawRandomLevel();
    // The map file of the chapter's stage (taken modulo 7): column 2 of its
    // row, or, when that cell is empty, "map/level%02d.tmap" with a number of
    // drawRandomLevel. A table without the row is logged and treated as an
    // empty cell.
    Utils::String chooseMapFile(i32 nChapter, i32 nStage);

    // What a run of the program keeps from stage to stage (the stage played,
    // a first boss win, the random levels drawn) back to where a process
    // starts it: the program started again plays as a new process does.
    void startRun();

    // The normal or the nightmare table, read on first need; an unreadable
    // file is logged once and gives an empty table.
    const Utils::DBCFile* stageTable(bool bNormal) const;

    i32 m_nStage = 0;     // within the chapter, 0 to 6; 6 is the boss stage
    i32 m_nChapter = 0;   // counted from 0
    mutable Utils::DBCFile* m_pNormalTable = nullptr;    // "data/map.dbc"; null until first read
    mutable Utils::DBCFile* m_pNightmareTable = nullptr; // "data-nm/map.dbc"; null until first read
    bool m_bFirstBossWin = false;                // a chapter's boss was just beaten for the first time
    std::vector<i32> m_vecRandomLevels;          // drawn so far, in drawing order

private:
    LevelTable(const LevelTable&) = delete;
    LevelTable& operator=(const LevelTable&) = delete;

    // The table "normal" selects and the current row's index in it; false,
    // logged, when the table lacks the row or the column.
    bool currentRow(u32 nColumn, const Utils::DBCFile*& table, u32& nRow) const;
    bool rowOf(i32 nChapter, i32 nStage, u32 nColumn, const Utils::DBCFile*& table, u32& nRow) const;
};

} // namespace Vozurur
