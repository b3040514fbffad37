#pragma once
// One row of a monster table ("data/monster.dbc", "data-nm/monster.dbc"), or
// of a boss's own table. Monsters keep a pointer to their record for life.
#include "Tier0/Utils/util_String.h"

namespace Vozurur {

struct MonsterRecord
{
    u32 m_nId = 0;                // column 0
    Utils::String m_Model;        // column 16: the ".obj" the monster is built from
    u32 m_nSpawnType = 0;         // column 6: 1 archer, 2 walker, 3 flying shooter, 4 flying mover
    u32 m_nHP = 0;                // column 2: starting and maximum hit points
    u32 m_nDamage = 0;            // column 3: damage to the hero
    u32 m_nExp = 0;               // column 4: experience for the kill
    Utils::String m_DeathEffect;  // column 5: object file played where it dies
    u32 m_nKind = 0;              // column 8: behaviour within the spawn type
    float m_fSpeed = 0.0f;        // column 9 × 0.25
    float m_fAttackDistance = 0.0f; // column 10
    float m_fTiming1 = 0.0f;      // column 11, seconds
    float m_fArrowSpeed = 0.0f;   // column 12
    float m_fTiming2 = 0.0f;      // column 13
    float m_fTiming3 = 0.0f;      // column 14, seconds
    float m_fTiming4 = 0.0f;      // column 15
    Utils::String m_PieceTexture; // column 18: into "role/dead/%s_d%d.tex"
    Utils::String m_PieceAnimation; // column 19: sequence the pieces play
    Utils::String m_HitSound;     // column 20
    float m_fHitSoundPitch = 0.0f; // column 21
    Utils::String m_ArrowFile;    // column 17: object file of its arrows
};

} // namespace Vozurur
