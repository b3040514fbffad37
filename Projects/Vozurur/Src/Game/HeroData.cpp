#include "Vozurur/Game/voz_HeroData.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace Vozurur {

namespace {

// The hero data alive, newest first, linked through m_pNextLive: the game's
// one and any other made beside it (tests). Empty before the first is made and
// after the last is gone, so a listener outliving them at exit leaves nothing.
HeroData* g_pLiveHeroData = nullptr;

const u32 EXP_COLUMNS = 6;
const u32 SHOP_COLUMNS = 13;

// Saved values in the order they are written and read.
struct SavedKey
{
    const char* m_Key;
    u32 m_nFirstRun; // written on the first launch
    u32 m_nDefault;  // read when the key is missing or does not parse
};
const SavedKey SAVED_KEYS[] = {
    {"PlayerLevel", 0, 0}, {"CurrentExp", 0, 0}, {"CurrentHP", 0, 0}, {"Golds", 0, 0},
    {"Stars", 0, 0},       {"ReliveCoin", 5, 0}, {"arm", 1, 1},       {"armor", 0, 0},
    {"shoes", 0, 0},       {"ring", 0, 0},       {"necklace", 0, 0},
};
const u32 SAVED_KEY_COUNT = sizeof(SAVED_KEYS) / sizeof(SAVED_KEYS[0]);

// The field each saved key stands for, in SAVED_KEYS order.
u32* SavedField(HeroData& hero, u32 index)
{
    u32* const fields[] = {&hero.m_nLevel, &hero.m_nExp,   &hero.m_nCurrentHP, &hero.m_nGolds,
                           &hero.m_nStars, &hero.m_nReliveCoins};
    const u32 fieldCount = sizeof(fields) / sizeof(fields[0]);
    return index < fieldCount ? fields[index] : &hero.m_Equipment[index - fieldCount];
}

Utils::DBCFile* LoadTable(const char* fileName)
{
    Utils::DBCFile* table = Utils::DBCFile::create(Utils::String(fileName));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (!fileSystem || !table->load(fileSystem)) {
        Utils::LogError("HeroData: cannot load [%s].", fileName);
        Utils::DBCFile::release(table);
        return nullptr;
    }
    return table;
}

// The shop row of an item id, or false (logged) when the table has none: the
// item then gives no bonus.
bool FindShopRow(const Utils::DBCFile* table, u32 id, u32& row)
{
    if (table) {
        for (Utils::DBCFile::Record it = table->begin(); it != table->end(); ++it) {
            if (it.getUInt32(0) == id) {
                row = it.getIndex();
                return true;
            }
        }
    }
    Utils::LogError("HeroData: item %u has no row in \"data/shop.dbc\"; it gives no bonus.", id);
    return false;
}

bool FileExists(const Utils::String& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

HeroData::Listener::~Listener()
{
    // Every registration with every hero data alive goes: a destroyed listener
    // must never be called.
    for (HeroData* hero = g_pLiveHeroData; hero; hero = hero->m_pNextLive)
        while (std::find(hero->getListeners().begin(), hero->getListeners().end(), this) != hero->getListeners().end())
            hero->removeListener(this);
}

HeroData* HeroData::getInstance()
{
    static HeroData s_Hero;
    return &s_Hero;
}

HeroData::HeroData() : m_pNextLive(g_pLiveHeroData)
{
    g_pLiveHeroData = this;
}

HeroData::~HeroData()
{
    HeroData** link = &g_pLiveHeroData;
    while (*link && *link != this)
        link = &(*link)->m_pNextLive;
    if (*link)
        *link = m_pNextLive;
}

void HeroData::loadLevelRows()
{
    Utils::DBCFile* const table = LoadTable("data/exp.dbc");
    if (!table)
        return;
    if (table->getFieldCount() < EXP_COLUMNS) {
        Utils::LogError("HeroData: [%s] has %u columns, %u are needed; no level rows.", table->getFileName().c_str(),
                        table->getFieldCount(), EXP_COLUMNS);
    } else {
        m_LevelRows.assign(table->getRecordCount(), LevelRow());
        for (Utils::DBCFile::Record row = table->begin(); row != table->end(); ++row) {
            LevelRow& level = m_LevelRows[row.getIndex()];
            level.m_nExpToNext = row.getUInt32(1);
            level.m_nStrength = row.getUInt32(3);
            level.m_nStamina = row.getUInt32(4);
            level.m_nDexterity = row.getUInt32(5);
        }
    }
    Utils::DBCFile::release(table);
}

void HeroData::loadSavedValues()
{
    Utils::Settings* const settings = GameSettings();
    if (settings->Load() != 0) {
        // A file that is there but unreadable is kept aside, not overwritten.
        const Utils::String path = Utils::GetDocumentPath(settings->getFileName());
        if (!settings->getFileName().empty() && FileExists(path)) {
            const Utils::String badPath = path + ".bad";
            if (std::rename(path.c_str(), badPath.c_str()) == 0) {
                Utils::LogError("HeroData: the settings file [%s] does not load; kept as [%s], a new game starts.",
                                path.c_str(), badPath.c_str());
            } else {
                // Saving now would destroy the only copy: the run plays without saving.
                Utils::LogError("HeroData: the settings file [%s] does not load and cannot be kept aside; "
                                "it is left as it is and this run saves nothing.",
                                path.c_str());
                m_bSavingBlocked = true;
            }
        }
        for (const SavedKey& key : SAVED_KEYS)
            settings->SetInt64(Utils::String(key.m_Key), key.m_nFirstRun);
        settings->SetInt(Utils::String("w1"), 1);
        settings->SetBool(Utils::String("first"), true);
        if (!m_bSavingBlocked)
            settings->Save();
    }
    for (u32 i = 0; i < SAVED_KEY_COUNT; ++i)
        *SavedField(*this, i) = settings->GetUInt(Utils::String(SAVED_KEYS[i].m_Key), SAVED_KEYS[i].m_nDefault);
}

void HeroData::load()
{
    loadLevelRows();
    loadSavedValues();
    updateStats(false);
}

void HeroData::save()
{
    if (m_bSavingBlocked) {
        Utils::LogError("HeroData: not saved; the unreadable settings file is left as it is.");
        return;
    }
    Utils::Settings* const settings = GameSettings();
    for (u32 i = 0; i < SAVED_KEY_COUNT; ++i)
        settings->SetInt64(Utils::String(SAVED_KEYS[i].m_Key), *SavedField(*this, i));
    settings->Save();
}

const HeroData::LevelRow& HeroData::currentRow() const
{
    static const LevelRow s_NoRow;
    if (m_LevelRows.empty()) {
        Utils::LogError("HeroData: no level rows; level %u has zero stats.", m_nLevel);
        return s_NoRow;
    }
    if (m_nLevel >= m_LevelRows.size()) {
        Utils::LogError("HeroData: level %u has no row; the last of %zu is used.", m_nLevel, m_LevelRows.size());
        return m_LevelRows.back();
    }
    return m_LevelRows[m_nLevel];
}

void HeroData::updateStats(bool bRefillHP)
{
    const LevelRow& level = currentRow();
    m_nStrength = level.m_nStrength;
    m_nStamina = level.m_nStamina;
    m_nDexterity = level.m_nDexterity;
    m_nCritical = 0;
    m_nDamage = 0;

    Utils::DBCFile* table = LoadTable("data/shop.dbc");
    if (table && table->getFieldCount() < SHOP_COLUMNS) {
        Utils::LogError("HeroData: [%s] has %u columns, %u are needed; equipment gives no bonus.",
                        table->getFileName().c_str(), table->getFieldCount(), SHOP_COLUMNS);
        Utils::DBCFile::release(table);
        table = nullptr;
    }
    // Bonus cells are signed: a negative one lowers the stat (sums wrap as u32).
    u32 row = 0;
    if (m_Equipment[SLOT_WEAPON] != 0 && FindShopRow(table, m_Equipment[SLOT_WEAPON], row)) {
        const Utils::DBCFile::Record item = table->getRecord(row);
        m_nDamage += u32(item.getInt32(6));
        m_nWeaponSpeed = item.getInt32(7);
        m_WeaponSound = item.getString(11);
        m_fWeaponSoundPitch = item.getFloat(12);
    }
    for (u32 slot = SLOT_ARMOR; slot < SLOT_COUNT; ++slot) {
        if (m_Equipment[slot] == 0 || !FindShopRow(table, m_Equipment[slot], row))
            continue;
        const Utils::DBCFile::Record item = table->getRecord(row);
        m_nStrength += u32(item.getInt32(8));
        m_nStamina += u32(item.getInt32(9));
        m_nDexterity += u32(item.getInt32(10));
    }
    Utils::DBCFile::release(table);

    m_nDamage += 2 * m_nStrength;
    m_nMaxHP = 3 * m_nStamina;
    m_nCritical = m_nDexterity / 3;
    if (m_nCurrentHP == 0 || bRefillHP)
        m_nCurrentHP = m_nMaxHP;
}

void HeroData::startLevel()
{
    if (m_nCurrentHP == 0)
        m_nCurrentHP = m_nMaxHP;
    // Told, so a display showing a key from the stage before hides it.
    setHasKey(false);
    m_nStageStars = 1;
}

template <class F> void HeroData::walkListeners(F function)
{
    const u32 depth = m_nWalkDepth;
    if (m_Walks.size() <= depth)
        m_Walks.emplace_back();
    m_Walks[depth].assign(m_Listeners.begin(), m_Listeners.end());
    ++m_nWalkDepth;
    // Indexed afresh each time: a nested walk may grow m_Walks.
    for (size_t i = 0; i < m_Walks[depth].size(); ++i) {
        Listener* const listener = m_Walks[depth][i];
        if (listener && function(listener))
            break;
    }
    --m_nWalkDepth;
    m_Walks[depth].clear();
}

void HeroData::addExp(u32 nAmount)
{
    u32 threshold = currentRow().m_nExpToNext;
    if (u64(m_nExp) + nAmount < threshold) {
        m_nExp += nAmount;
    } else {
        u64 carry = u64(m_nExp) + nAmount;
        bool bLevelled = false;
        for (;;) {
            const u32 next = m_nLevel + 1;
            if (next > MAX_LEVEL) {
                m_nLevel = MAX_LEVEL;
                break;
            }
            carry -= threshold;
            m_nExp = 0;
            bLevelled = true;
            m_nLevel = next;
            threshold = currentRow().m_nExpToNext;
            if (carry < threshold) {
                m_nExp = u32(carry);
                break;
            }
        }
        if (bLevelled) {
            Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("level"),
                                                       Utils::String::Format("level%u", m_nLevel + 1));
            SoundMgr::getInstance()->playSound(Utils::String("sound/herolvup.ogg"), 1.0f, 1.0f);
            if (Player* const hero = AMode::getInstance()->m_pPlayer)
                hero->showLevelUp();
            updateStats(true);
            walkListeners([this](Listener* listener) {
                listener->onLevel(m_nLevel + 1);
                listener->onCurrentHP(m_nCurrentHP);
                return false;
            });
        }
    }
    walkListeners([this](Listener* listener) {
        listener->onExp(m_nExp, currentRow().m_nExpToNext);
        return false;
    });
}

void HeroData::refreshListener(Listener* pListener)
{
    if (!pListener)
        return;
    // Pushed one by one: a handler may unregister (or destroy) the listener.
    const auto alive = [this, pListener] {
        return std::find(m_Listeners.begin(), m_Listeners.end(), pListener) != m_Listeners.end();
    };
    const bool bRegistered = alive();
    const auto push = [&](auto call) {
        if (!bRegistered || alive())
            call();
    };
    push([&] { pListener->onLevel(m_nLevel + 1); });
    push([&] { pListener->onExp(m_nExp, currentRow().m_nExpToNext); });
    push([&] { pListener->onCurrentHP(m_nCurrentHP); });
    push([&] { pListener->onMaxHP(m_nMaxHP); });
    push([&] { pListener->onDamage(m_nDamage); });
    push([&] { pListener->onCritical(m_nCritical); });
    push([&] { pListener->onGolds(m_nGolds); });
    push([&] { pListener->onStars(m_nStars); });
    push([&] { pListener->onReliveCoin(m_nReliveCoins); });
    push([&] { pListener->onStrength(m_nStrength); });
    push([&] { pListener->onStamina(m_nStamina); });
    push([&] { pListener->onDexterity(m_nDexterity); });
}

void HeroData::addListener(Listener* pListener)
{
    if (!pListener)
        return;
    m_Listeners.push_back(pListener);
    refreshListener(pListener);
}

void HeroData::removeListener(Listener* pListener)
{
    const auto found = std::find(m_Listeners.begin(), m_Listeners.end(), pListener);
    if (found == m_Listeners.end())
        return;
    m_Listeners.erase(found);
    if (std::find(m_Listeners.begin(), m_Listeners.end(), pListener) != m_Listeners.end())
        return;
    // No longer registered: the walks in progress skip it from now on.
    for (u32 depth = 0; depth < m_nWalkDepth; ++depth)
        std::replace(m_Walks[depth].begin(), m_Walks[depth].end(), pListener, static_cast<Listener*>(nullptr));
}

void HeroData::notify(u32 nDoorEvent)
{
    switch (nDoorEvent) {
    case DOOR_EXIT:
        walkListeners([](Listener* listener) { return listener->onExitDoor(); });
        break;
    case DOOR_HEAL:
        walkListeners([](Listener* listener) {
            listener->onHealDoor();
            return false;
        });
        break;
    case DOOR_SHOP:
        walkListeners([](Listener* listener) {
            listener->onShopDoor();
            return false;
        });
        break;
    default:
        break;
    }
}

void HeroData::setCurrentHP(u32 nHP)
{
    if (nHP == m_nCurrentHP)
        return;
    m_nCurrentHP = nHP;
    walkListeners([nHP](Listener* listener) {
        listener->onCurrentHP(nHP);
        return false;
    });
}

void HeroData::setHasKey(bool bHasKey)
{
    if (bHasKey && m_bHasKey)
        return;
    m_bHasKey = bHasKey;
    walkListeners([bHasKey](Listener* listener) {
        listener->onHasKey(bHasKey);
        return false;
    });
}

void HeroData::setGolds(u32 nGolds)
{
    if (nGolds == m_nGolds)
        return;
    m_nGolds = nGolds;
    walkListeners([nGolds](Listener* listener) {
        listener->onGolds(nGolds);
        return false;
    });
}

void HeroData::setReliveCoin(u32 nCoins)
{
    if (nCoins == m_nReliveCoins)
        return;
    m_nReliveCoins = nCoins;
    walkListeners([nCoins](Listener* listener) {
        listener->onReliveCoin(nCoins);
        return false;
    });
}

void HeroData::tellCurrentHP()
{
    const u32 nHP = m_nCurrentHP;
    walkListeners([nHP](Listener* listener) {
        listener->onCurrentHP(nHP);
        return false;
    });
}

} // namespace Vozurur
