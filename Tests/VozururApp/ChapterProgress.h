#pragma once
// What a player has at the door of each chapter's boss, normal and nightmare:
// played from a new game through each chapter's six stages once (every
// monster, breakable and chest taken, no stage replayed, no daily reward or
// video) and the bosses before it. A boss fight test starts from this, so a
// boss is proven beatable by the hero a player brings to it.
//
// The figures are printed by tools/chapter-progress.py from the shipped
// tables, as the game's code uses them (run it again when a table changes):
// - experience: each monster's (monster.csv, by chapter and spawn type), a
//   fifth of the level's need per experience thing (kind 106) dropped, each
//   beaten boss's (bossN.csv row 0); levels from exp.csv;
// - gold: each monster and each breakable but the star's drops one drop.csv row
//   of one of the stage's two map ids (map.csv), a chest 1 to 3 things drawn by
//   chest.csv's weights, a beaten boss its stage's first map id's row; each
//   thing is worth its things.csv value;
// - at the boss's door the player pays the healer once (exp.csv's price), then
//   upgrades, cheapest first, any of the five slots while the gold lasts
//   (shop.csv prices); what is left is the gold here;
// - relive coins: the 5 of a new game and those dropped (kind 114).
// The draws are made 400 times; the table is the run nearest the medians of
// level and gold over the seven chapters, so a row's figures belong together.
// Stars: 3 for each stage (cleared, no monster left, the star found).
// Checked in the played program: the monsters of chapter 1's maps give 44
// (stage1-1), 68 (stage-hills) and 60 (stage-tower) experience; a monster's
// drop there is 5 gold and a heal or a fifth of a level; a chest 1 to 3 things.
#include "PlayedStage.h"

namespace ShippedGame {

struct ChapterProgress
{
    int nChapter;      // from 0
    bool bNormal;      // false: nightmare
    u32 nLevel;        // the saved level index (shown as nLevel + 1)
    u32 nExp;          // towards the next level
    u32 nGolds;        // left after the healer and the shop
    u32 nReliveCoins;
    u32 nWeapon;       // shop ids: weapons 1-40, armour 101-, shoes 201-, rings 301-, necklaces 401-; 0 none
    u32 nArmor;
    u32 nShoes;
    u32 nRing;
    u32 nNecklace;

    // The saved game at the boss's door: the chapters before played through
    // (3 stars each stage, their bosses beaten), this chapter's six stages with
    // 3 stars, its boss open, the stage select last on this chapter.
    SavedGame AtTheBoss() const
    {
        SavedGame game = SavedGame::ChaptersCleared(nChapter);
        for (int k = 0; k < STAGES; ++k)
            game.SetStage(nChapter, k, 3);
        game.SetStage(nChapter, BOSS_STAGE, BOSS_OPEN);
        game.nCurrentPage = u32(nChapter);
        game.bNormal = bNormal;
        game.nLevel = nLevel;
        game.nExp = nExp;
        game.nGolds = nGolds;
        game.nReliveCoins = nReliveCoins;
        game.nWeapon = nWeapon;
        game.nArmor = nArmor;
        game.nShoes = nShoes;
        game.nRing = nRing;
        game.nNecklace = nNecklace;
        return game;
    }
};

// chapter, normal, level index, exp, gold, relive coins, weapon, armour, shoes, ring, necklace
const ChapterProgress CHAPTER_PROGRESS[] = {
    {0, true,   5,   484,   16,  7,  1, 101, 201, 301,   0},
    {1, true,  10,   539,   14,  8,  4, 102, 201, 301, 401},
    {2, true,  15,  2977,  173, 10,  5, 102, 202, 301, 401},
    {3, true,  20,  2294,  321, 10,  7, 104, 202, 302, 402},
    {4, true,  25,   526,  299, 10,  7, 104, 202, 302, 402},
    {5, true,  29,  8481,   22, 11,  7, 104, 203, 302, 402},
    {6, true,  34,  7847,  430, 13,  8, 104, 203, 302, 402},
    {0, false,  5,   272,   25,  6,  1, 101, 201,   0,   0},
    {1, false, 11,   579,  168,  9,  3, 102, 201, 301, 401},
    {2, false, 16,   805,   74, 10,  5, 102, 202, 301, 401},
    {3, false, 20,  3086,  217, 11,  7, 104, 202, 302, 402},
    {4, false, 25,  7066,  194, 11,  7, 104, 202, 302, 402},
    {5, false, 30,  3921,  286, 12,  7, 104, 202, 302, 402},
    {6, false, 34,  5043,  275, 12,  8, 104, 203, 302, 402},
};

// The row of a chapter (from 0) and difficulty.
inline const ChapterProgress& ProgressAtBoss(int nChapter, bool bNormal)
{
    for (const ChapterProgress& row : CHAPTER_PROGRESS)
        if (row.nChapter == nChapter && row.bNormal == bNormal)
            return row;
    return CHAPTER_PROGRESS[0];
}

} // namespace ShippedGame
