#pragma once
// The hero's persistent state: level and experience, golds, stars, relive
// coins, the five equipped items, the stats derived from level row and
// equipment, hit points and the running stage's key and stars. Saved in the
// settings store; every change worth showing goes to the registered
// listeners (the heads-up displays, the hero, the stats and shop windows).
// Main thread only.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Vozurur {

class HeroData
{
public:
    // One row of "data/exp.dbc"; the row index is the level index.
    struct LevelRow
    {
        u32 m_nStrength = 0; // column 3
        u32 m_nStamina = 0;  // column 4
        u32 m_nDexterity = 0; // column 5
        u32 m_nExpToNext = 0; // column 1: experience needed to leave the level
    };

    // The doors the hero can reach, as their bodies' surface types.
    enum DoorEvent : u32
    {
        DOOR_SHOP = 3,
        DOOR_HEAL = 4,
        DOOR_EXIT = 5,
    };

    // Equipment slots, the index into m_Equipment.
    enum Slot : u32
    {
        SLOT_WEAPON = 0,
        SLOT_ARMOR = 1,
        SLOT_SHOES = 2,
        SLOT_RING = 3,
        SLOT_NECKLACE = 4,
        SLOT_COUNT = 5,
    };

    static constexpr u32 MAX_LEVEL = 99;

    // Told of changes; defaults do nothing. Unregisters itself when destroyed.
    class Listener
    {
    public:
        virtual ~Listener();
        virtual void onLevel(u32 /*level, counted from 1*/) {}
        virtual void onExp(u32 /*exp*/, u32 /*expToNext*/) {}
        virtual void onCurrentHP(u32) {}
        virtual void onMaxHP(u32) {}
        virtual void onDamage(u32) {}
        virtual void onCritical(u32) {}
        virtual void onGolds(u32) {}
        virtual void onStars(u32) {}
        virtual void onHasKey(bool) {}
        virtual void onReliveCoin(u32) {}
        virtual void onStrength(u32) {}
        virtual void onStamina(u32) {}
        virtual void onDexterity(u32) {}
        virtual void onShopDoor() {}
        virtual void onHealDoor() {}
        // True: handled, later listeners are not asked.
        virtual bool onExitDoor() { return false; }
    };

    // The one hero data, made on first use.
    static HeroData* getInstance();

    HeroData();
    ~HeroData();

    // Level rows, saved values (the first-run values when there is no file) and stats.
    void load();
    // The eleven saved values, then the store's file.
    void save();
    // Stats from the level row and the equipment; HP refilled when 0 or asked.
    void updateStats(bool bRefillHP);
    // A new stage: full HP when 0, no key, one stage star.
    void startLevel();
    void restoreHP() { m_nCurrentHP = m_nMaxHP; }
    // Adds experience, levelling up as often as it reaches; at the last level
    // an amount that would reach the threshold is lost.
    void addExp(u32 nAmount);

    // Null is ignored. Registers (no duplicate check) and pushes every value.
    void addListener(Listener* pListener);
    // Pushes every value to the listener again.
    void refreshListener(Listener* pListener);
    // Takes out the first registration of the listener.
    void removeListener(Listener* pListener);
    // A door reached (DoorEvent); other values do nothing.
    void notify(u32 nDoorEvent);

    // Each stores the value and tells the listeners when it changed
    // (setHasKey(false) always tells).
    void setCurrentHP(u32 nHP);
    void setHasKey(bool bHasKey);
    void setGolds(u32 nGolds);
    void setReliveCoin(u32 nCoins);
    // Tells every listener the current HP, changed or not (after a refill).
    void tellCurrentHP();

    // The current level's row; a zero row, logged, when the table has none.
    const LevelRow& currentRow() const;
    const std::vector<Listener*>& getListeners() const { return m_Listeners; }

    std::vector<LevelRow> m_LevelRows;
    u32 m_nGolds = 0;
    u32 m_nStars = 0;      // total earned
    bool m_bHasKey = false; // the running stage's key is carried
    u32 m_nReliveCoins = 0;
    u32 m_nStrength = 0;
    u32 m_nStamina = 0;
    u32 m_nDexterity = 0;
    u32 m_nCritical = 0;
    u32 m_nDamage = 0;
    u32 m_nCurrentHP = 0;  // 0 counts as full at the next stage start or stats update
    u32 m_nMaxHP = 0;
    u32 m_Equipment[SLOT_COUNT] = {}; // shop ids by Slot; 0 = none
    i32 m_nWeaponSpeed = 0;
    u32 m_nStageStars = 0; // stars the running stage awards
    u32 m_nLevel = 0;      // index, counted from 0, at most MAX_LEVEL
    u32 m_nExp = 0;        // towards the next level
    Utils::String m_WeaponSound;
    float m_fWeaponSoundPitch = 0.0f;

private:
    HeroData(const HeroData&) = delete;
    HeroData& operator=(const HeroData&) = delete;

    void loadLevelRows();
    void loadSavedValues();
    // Calls the function on a copy of the listeners (so handlers may register,
    // unregister or be destroyed); listeners taken out meanwhile are skipped.
    // The function returns true to stop the walk.
    template <class F> void walkListeners(F function);

    bool m_bSavingBlocked = false;      // an unreadable settings file could not be kept aside
    std::vector<Listener*> m_Listeners; // registration order; not owned
    std::vector<std::vector<Listener*>> m_Walks; // copies of the walks in progress, kept warm
    u32 m_nWalkDepth = 0;
    HeroData* m_pNextLive; // the hero data made before this one and still alive
};

} // namespace Vozurur
