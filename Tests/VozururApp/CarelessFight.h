#pragma once
// A careless player at a boss: with the level and gear a player brings to
// the boss (ChapterProgress.h) it stands where the stage starts it and swings.
#include <ostream>
#include <vector>

#include "BossFight.h"

namespace ShippedGame {

struct CarelessCase
{
    const char* name;
    int nChapter;                    // from 0
    std::vector<const char*> bosses; // the map's bosses, all of which must fall for a win
};

inline void PrintTo(const CarelessCase& c, std::ostream* os)
{
    *os << c.name;
}

const CarelessCase CARELESS_CASES[] = {
    {"boss1", 0, {"boss"}}, {"boss2", 1, {"boss"}},           {"boss3", 2, {"boss"}}, {"boss4", 3, {"boss"}},
    {"boss5", 4, {"boss"}}, {"boss6", 5, {"boss1", "boss2"}}, {"boss7", 6, {"boss"}},
};

class CarelessPlay : public BossPlay
{
protected:
    static u32 HPLeft(const std::vector<const char*>& bosses)
    {
        u32 nHP = 0;
        for (const char* const name : bosses)
            if (const Vozurur::Boss* const boss = BossNamed(name))
                nHP += boss->getHP();
        return nHP;
    }
    // Stands and swings.
    static HeroKeys SwingInPlace()
    {
        HeroKeys keys;
        keys.bAttack = true;
        return keys;
    }
    // The case's boss stage of the difficulty entered and played carelessly
    // for at most nLimit frames, or until every boss or the hero is down.
    void PlayCarelessly(const CarelessCase& c, bool bNormal, FightResult& fight, int nLimit = 180 * SECOND)
    {
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(c.nChapter, bNormal, c.bosses));
        RecordProperty("hero", HeroDescribed());
        const std::vector<const char*> bosses = c.bosses;
        fight = Fight([] { return SwingInPlace(); }, nLimit, [bosses] { return HPLeft(bosses) == 0; });
    }
};

} // namespace ShippedGame
