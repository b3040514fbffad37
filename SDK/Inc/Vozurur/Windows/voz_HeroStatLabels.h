#pragma once
// The hero's stats as the stats window and the shop show them, one number
// label each: level, maximum health, critical value, damage, strength,
// stamina and dexterity. The window names the labels and says where they are.
#include "Vozurur/Game/voz_HeroData.h"

namespace Vozurur {

class HeroStatLabels : public HeroData::Listener
{
public:
    enum Stat : u32
    {
        STAT_LEVEL,
        STAT_MAX_HP,
        STAT_CRITICAL,
        STAT_DAMAGE,
        STAT_STRENGTH,
        STAT_STAMINA,
        STAT_DEXTERITY,
        STAT_COUNT
    };
    using Names = const char* const[STAT_COUNT];

    void onLevel(u32 nLevel) override { showStat(m_Names[STAT_LEVEL], nLevel); }
    void onMaxHP(u32 nMaxHP) override { showStat(m_Names[STAT_MAX_HP], nMaxHP); }
    void onCritical(u32 nCritical) override { showStat(m_Names[STAT_CRITICAL], nCritical); }
    void onDamage(u32 nDamage) override { showStat(m_Names[STAT_DAMAGE], nDamage); }
    void onStrength(u32 nStrength) override { showStat(m_Names[STAT_STRENGTH], nStrength); }
    void onStamina(u32 nStamina) override { showStat(m_Names[STAT_STAMINA], nStamina); }
    void onDexterity(u32 nDexterity) override { showStat(m_Names[STAT_DEXTERITY], nDexterity); }

protected:
    // The label names by stat; a static table, not copied.
    explicit HeroStatLabels(const Names& names) : m_Names(names) {}
    ~HeroStatLabels() override = default;

    // The number on the label of that name; a label the window lacks is skipped.
    virtual void showStat(const char* label, u32 nValue) const = 0;

private:
    const Names& m_Names;
};

} // namespace Vozurur
