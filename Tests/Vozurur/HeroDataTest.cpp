// The hero's saved state: first launch and damaged files, stats from level
// rows and equipment, experience and level-ups, and listeners that come and
// go while they are being told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "GameFixtures.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/Analytics/aux_AnalyticsSDK.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace {

using TestSupport::DbcCell;
using TestSupport::DbcWriter;
using Vozurur::HeroData;

const std::vector<std::string> EXP_COLUMNS = {"level", "next", "r2", "strength", "stamina", "dexterity", "price"};
const std::vector<std::string> SHOP_COLUMNS = {"id",     "label", "name",     "icon",    "sprite",    "price", "damage",
                                               "speed",  "str",   "stamina",  "dex",     "sound",     "pitch"};

// Level rows: threshold 100 for every level, stats rising by one a level from (5, 10, 7).
std::vector<unsigned char> ExpTable(int nRows)
{
    DbcWriter writer(EXP_COLUMNS);
    for (int i = 0; i < nRows; ++i)
        writer.AddRow({i + 1, 100, 0, 5 + i, 10 + i, 7 + i, 20});
    return writer.Bytes();
}

// Weapon 1: damage 4, speed 12, strength bonus 9 (never added); armour 101:
// strength 2, stamina 3; ring 301: dexterity -1.
std::vector<unsigned char> ShopTable()
{
    DbcWriter writer(SHOP_COLUMNS);
    writer.AddRow({1, "w", "sword", "i", "sword.spr", 10, 4, 12, 9, 9, 9, "sound/sword1.ogg", 1.5f});
    writer.AddRow({101, "a", "mail", "i", "", 10, 0, 0, 2, 3, 0, "", 0.0f});
    writer.AddRow({301, "r", "ring", "i", "", 10, 0, 0, 0, 0, -1, "", 0.0f});
    return writer.Bytes();
}

// Every call it gets, in order, as text.
class RecordingListener : public HeroData::Listener
{
public:
    void onLevel(u32 v) override { Note("level", v); }
    void onExp(u32 v, u32 next) override { Note("exp", v, next); }
    void onCurrentHP(u32 v) override { Note("hp", v); }
    void onGolds(u32 v) override
    {
        Note("golds", v);
        if (m_OnGolds)
            m_OnGolds();
    }
    void onHasKey(bool v) override { Note("key", v); }
    void onShopDoor() override
    {
        Note("shop", 0);
        if (m_OnShop)
            m_OnShop();
    }
    void onHealDoor() override { Note("heal", 0); }
    bool onExitDoor() override
    {
        Note("exit", 0);
        return m_bExitHandled;
    }

    void Note(const char* what, u32 a, u32 b = 0)
    {
        m_Calls.push_back(std::string(what) + " " + std::to_string(a) + (b ? " " + std::to_string(b) : ""));
    }
    int Count(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& call : m_Calls)
            count += call.compare(0, prefix.size(), prefix) == 0;
        return count;
    }

    std::vector<std::string> m_Calls;
    bool m_bExitHandled = false;
    std::function<void()> m_OnShop;
    std::function<void()> m_OnGolds;
};

// Destroys itself and another listener when told of the shop door or of golds
// that are not 0 (registration pushes 0).
class DestroyingListener : public RecordingListener
{
public:
    explicit DestroyingListener(HeroData::Listener* pVictim) : m_pVictim(pVictim) {}
    void onShopDoor() override { Destroy(); }
    void onGolds(u32 nGolds) override
    {
        if (nGolds != 0)
            Destroy();
    }

private:
    void Destroy()
    {
        HeroData::Listener* const victim = m_pVictim;
        delete this;
        delete victim;
    }
    HeroData::Listener* m_pVictim;
};

using GameFixtures::RecordingAnalytics;

class HeroDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_bRenderDevice = false;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        RemoveSettingsFiles();
        Aux::AnalyticsMgr::getInstance()->Register(Utils::String("herodata-test"), &m_Analytics);
    }
    void TearDown() override
    {
        Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String("herodata-test"));
        RemoveSettingsFiles();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    static std::string SettingsPath() { return TestSupport::DocumentsFolder() + "/settings.dat"; }
    static void RemoveSettingsFiles()
    {
        std::remove(SettingsPath().c_str());
        std::remove((SettingsPath() + ".bad").c_str());
    }

    void Mount(const std::vector<unsigned char>& exp, const std::vector<unsigned char>& shop = ShopTable())
    {
        TestSupport::MountTestFiles(
            std::map<std::string, std::vector<unsigned char>>{{"data/exp.dbc", exp}, {"data/shop.dbc", shop}});
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    GameFixtures::SettingsScope m_Settings;
    RecordingAnalytics m_Analytics;
};

TEST_F(HeroDataTest, FirstLaunchWritesTheFirstRunValuesAndFillsHP)
{
    Mount(ExpTable(100));
    HeroData hero;
    hero.load();
    EXPECT_EQ(hero.m_nLevel, 0u);
    EXPECT_EQ(hero.m_nExp, 0u);
    EXPECT_EQ(hero.m_nGolds, 0u);
    EXPECT_EQ(hero.m_nStars, 0u);
    EXPECT_EQ(hero.m_nReliveCoins, 5u);
    EXPECT_EQ(hero.m_Equipment[HeroData::SLOT_WEAPON], 1u);
    EXPECT_EQ(hero.m_nMaxHP, 30u);
    EXPECT_EQ(hero.m_nCurrentHP, hero.m_nMaxHP);

    Utils::Settings* const saved = m_Settings.Reload();
    const std::vector<std::pair<const char*, u32>> keys = {
        {"PlayerLevel", 0}, {"CurrentExp", 0}, {"CurrentHP", 0}, {"Golds", 0}, {"Stars", 0}, {"ReliveCoin", 5},
        {"arm", 1},         {"armor", 0},      {"shoes", 0},     {"ring", 0},  {"necklace", 0}, {"w1", 1},
        {"first", 1}};
    EXPECT_EQ(saved->GetEntries().size(), keys.size());
    for (const auto& key : keys)
        EXPECT_EQ(saved->GetUInt(Utils::String(key.first), 99), key.second) << key.first;
}

TEST_F(HeroDataTest, SavedValuesReadBackAndAMissingReliveCoinReadsZero)
{
    Mount(ExpTable(100));
    m_Settings->SetInt64("PlayerLevel", 3);
    m_Settings->SetInt64("Golds", 250);
    m_Settings->SetInt64("CurrentHP", 12);
    m_Settings->SetInt64("armor", 101);
    ASSERT_EQ(m_Settings->Save(), 0u);

    HeroData hero;
    hero.load();
    EXPECT_EQ(hero.m_nLevel, 3u);
    EXPECT_EQ(hero.m_nGolds, 250u);
    EXPECT_EQ(hero.m_nCurrentHP, 12u);
    EXPECT_EQ(hero.m_nReliveCoins, 0u);
    EXPECT_EQ(hero.m_Equipment[HeroData::SLOT_ARMOR], 101u);
    EXPECT_FALSE(m_Settings.Reload()->HasKey(Utils::String("first"))) << "not a first run";

    hero.m_nGolds = 7;
    hero.m_nExp = 42;
    hero.save();
    EXPECT_EQ(m_Settings.Reload()->GetUInt(Utils::String("Golds"), 0), 7u);
    EXPECT_EQ(m_Settings.Reload()->GetUInt(Utils::String("CurrentExp"), 0), 42u);
}

TEST_F(HeroDataTest, ASettingsFileThatDoesNotLoadIsKeptAside)
{
    Mount(ExpTable(100));
    TestSupport::WriteFile(SettingsPath(), std::string("not a settings file at all"));
    TestSupport::LogCapture log;
    HeroData hero;
    hero.load();
    EXPECT_TRUE(log.contains("kept as"));
    ASSERT_TRUE(TestSupport::FileExists(SettingsPath() + ".bad"));
    const std::vector<unsigned char> kept = TestSupport::ReadFile(SettingsPath() + ".bad");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "not a settings file at all");
    EXPECT_EQ(m_Settings.Reload()->GetUInt(Utils::String("ReliveCoin"), 0), 5u) << "first-run values written";
}

TEST_F(HeroDataTest, ASettingsFileThatCannotBeKeptAsideIsLeftAsItIs)
{
    Mount(ExpTable(100));
    TestSupport::WriteFile(SettingsPath(), std::string("not a settings file at all"));
    // A folder of the kept-aside name that is not empty makes the rename fail.
    const std::string blocker = SettingsPath() + ".bad";
    ASSERT_EQ(::mkdir(blocker.c_str(), 0700), 0);
    TestSupport::WriteFile(blocker + "/inside", std::string("x"));
    {
        TestSupport::LogCapture log;
        HeroData hero;
        hero.load();
        EXPECT_TRUE(log.contains("cannot be kept aside"));
        EXPECT_EQ(hero.m_nReliveCoins, 5u) << "the run plays on first-run values";
        hero.m_nGolds = 9;
        hero.save();
    }
    const std::vector<unsigned char> left = TestSupport::ReadFile(SettingsPath());
    EXPECT_EQ(std::string(left.begin(), left.end()), "not a settings file at all");
    std::remove((blocker + "/inside").c_str());
    ::rmdir(blocker.c_str());
}

TEST_F(HeroDataTest, StatsFromLevelRowAndEquipment)
{
    struct Case
    {
        const char* m_Name;
        u32 m_Equipment[HeroData::SLOT_COUNT];
        u32 m_nLevel;
        u32 m_nDamage, m_nMaxHP, m_nCritical, m_nStrength;
        bool m_bLogged;
    };
    const Case cases[] = {
        {"weapon only", {1, 0, 0, 0, 0}, 0, 14, 30, 2, 5, false},
        {"armour adds strength 2, not the weapon's 9", {1, 101, 0, 0, 0}, 0, 18, 39, 2, 7, false},
        {"negative ring bonus", {1, 0, 0, 301, 0}, 0, 14, 30, 2, 5, false}, // dexterity 6: critical 2
        {"no weapon: no lookup, no bonus", {0, 0, 0, 0, 0}, 0, 10, 30, 2, 5, false},
        {"unknown ids give nothing", {7, 0, 999, 0, 0}, 0, 10, 30, 2, 5, true},
        {"level past the rows uses the last", {1, 0, 0, 0, 0}, 250, 4 + 2 * 104, 3 * 109, 106 / 3, 104, true},
    };
    Mount(ExpTable(100));
    for (const Case& c : cases) {
        RemoveSettingsFiles();
        HeroData hero;
        TestSupport::LogCapture log;
        hero.load();
        std::copy(std::begin(c.m_Equipment), std::end(c.m_Equipment), hero.m_Equipment);
        hero.m_nLevel = c.m_nLevel;
        log.clear();
        hero.m_nCurrentHP = 5;
        hero.updateStats(false);
        EXPECT_EQ(hero.m_nDamage, c.m_nDamage) << c.m_Name;
        EXPECT_EQ(hero.m_nMaxHP, c.m_nMaxHP) << c.m_Name;
        EXPECT_EQ(hero.m_nCritical, c.m_nCritical) << c.m_Name;
        EXPECT_EQ(hero.m_nStrength, c.m_nStrength) << c.m_Name;
        EXPECT_EQ(hero.m_nCurrentHP, 5u) << c.m_Name << ": kept without refill";
        EXPECT_EQ(!log.lines().empty(), c.m_bLogged) << c.m_Name;
        hero.updateStats(true);
        EXPECT_EQ(hero.m_nCurrentHP, c.m_nMaxHP) << c.m_Name;
    }
}

TEST_F(HeroDataTest, WeaponFieldsAndAnEmptyLevelTable)
{
    Mount(ExpTable(100));
    HeroData hero;
    hero.load();
    EXPECT_EQ(hero.m_nWeaponSpeed, 12);
    EXPECT_STREQ(hero.m_WeaponSound.c_str(), "sound/sword1.ogg");
    EXPECT_FLOAT_EQ(hero.m_fWeaponSoundPitch, 1.5f);

    Vfs::FileSystem::getInstance()->UnmountAll();
    Mount(DbcWriter(EXP_COLUMNS).Bytes());
    RemoveSettingsFiles();
    HeroData empty;
    TestSupport::LogCapture log;
    empty.load();
    EXPECT_TRUE(log.contains("no level rows"));
    EXPECT_EQ(empty.m_nMaxHP, 0u);
    EXPECT_EQ(empty.m_nDamage, 4u);
    empty.addExp(50); // threshold 0: levels up to the cap without reading past the rows
    EXPECT_EQ(empty.m_nLevel, HeroData::MAX_LEVEL);
}

TEST_F(HeroDataTest, StartLevelAndRestore)
{
    Mount(ExpTable(100));
    HeroData hero;
    hero.load();
    const u32 cases[][2] = {{12, 12}, {0, 30}};
    for (const auto& c : cases) {
        hero.m_nCurrentHP = c[0];
        hero.m_bHasKey = true;
        hero.m_nStageStars = 3;
        hero.startLevel();
        EXPECT_EQ(hero.m_nCurrentHP, c[1]);
        EXPECT_FALSE(hero.m_bHasKey);
        EXPECT_EQ(hero.m_nStageStars, 1u);
    }
    hero.m_nCurrentHP = 1;
    hero.restoreHP();
    EXPECT_EQ(hero.m_nCurrentHP, 30u);
}

TEST_F(HeroDataTest, ExperienceLevelsUpOnceACall)
{
    Mount(ExpTable(100));
    struct Case
    {
        const char* m_Name;
        u32 m_nLevel, m_nExp, m_nAmount;
        u32 m_nNewLevel, m_nNewExp;
        int m_nLevelUps; // notifications per listener, 0 or 1
    };
    const Case cases[] = {
        {"below the threshold", 0, 10, 20, 0, 30, 0},
        {"reaching it exactly", 0, 90, 10, 1, 0, 1},
        {"three thresholds", 2, 50, 260, 5, 10, 1},
        {"at the last level the amount is lost", 99, 40, 60, 99, 40, 0},
        {"at the last level a smaller amount adds", 99, 40, 59, 99, 99, 0},
        {"levelling into the cap", 98, 0, 500, 99, 0, 1},
    };
    for (const Case& c : cases) {
        HeroData hero;
        hero.load();
        RecordingListener a, b;
        hero.addListener(&a);
        hero.addListener(&b);
        a.m_Calls.clear();
        b.m_Calls.clear();
        m_Analytics.m_Events.clear();
        hero.m_nLevel = c.m_nLevel;
        hero.m_nExp = c.m_nExp;
        hero.m_nCurrentHP = 1;
        hero.addExp(c.m_nAmount);
        EXPECT_EQ(hero.m_nLevel, c.m_nNewLevel) << c.m_Name;
        EXPECT_EQ(hero.m_nExp, c.m_nNewExp) << c.m_Name;
        for (const RecordingListener* listener : {&a, &b}) {
            std::vector<std::string> expected;
            if (c.m_nLevelUps) {
                expected.push_back("level " + std::to_string(c.m_nNewLevel + 1));
                expected.push_back("hp " + std::to_string(hero.m_nMaxHP));
            }
            expected.push_back("exp " + std::to_string(c.m_nNewExp) + " 100");
            EXPECT_EQ(listener->m_Calls, expected) << c.m_Name;
        }
        if (c.m_nLevelUps) {
            EXPECT_EQ(m_Analytics.m_Events, std::vector<std::string>{"level:level" + std::to_string(c.m_nNewLevel + 1)})
                << c.m_Name;
            EXPECT_EQ(hero.m_nCurrentHP, hero.m_nMaxHP) << c.m_Name;
        } else {
            EXPECT_TRUE(m_Analytics.m_Events.empty()) << c.m_Name;
            EXPECT_EQ(hero.m_nCurrentHP, 1u) << c.m_Name;
        }
        RemoveSettingsFiles();
    }
}

TEST_F(HeroDataTest, DoorEventsReachListenersInOrder)
{
    Mount(ExpTable(100));
    HeroData hero;
    RecordingListener first, second, third;
    second.m_bExitHandled = true;
    third.m_bExitHandled = true;
    for (RecordingListener* listener : {&first, &second, &third})
        hero.addListener(listener);

    const struct
    {
        u32 m_nEvent;
        const char* m_Call;
        int m_Reached[3];
    } cases[] = {
        {5, "exit", {1, 1, 0}},
        {4, "heal", {1, 1, 1}},
        {3, "shop", {1, 1, 1}},
        {6, "", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        RecordingListener* const listeners[] = {&first, &second, &third};
        for (RecordingListener* listener : listeners)
            listener->m_Calls.clear();
        hero.notify(c.m_nEvent);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(int(listeners[i]->m_Calls.size()), c.m_Reached[i]) << "event " << c.m_nEvent << " listener " << i;
    }
}

TEST_F(HeroDataTest, ListenersDestroyedWhileBeingToldDisturbNobody)
{
    Mount(ExpTable(100));
    HeroData hero;
    RecordingListener first, last;
    RecordingListener* const victim = new RecordingListener();
    hero.addListener(&first);
    // Destroys itself, then another later in the list, inside the shop door.
    hero.addListener(new DestroyingListener(victim));
    hero.addListener(victim);
    hero.addListener(&last);
    hero.notify(HeroData::DOOR_SHOP);
    EXPECT_EQ(first.Count("shop"), 1);
    EXPECT_EQ(last.Count("shop"), 1);
    EXPECT_EQ(hero.getListeners().size(), 2u);

    // The same inside a setter.
    hero.addListener(new DestroyingListener(nullptr));
    hero.addListener(&last);
    first.m_Calls.clear();
    last.m_Calls.clear();
    hero.setGolds(40);
    EXPECT_EQ(first.m_Calls, std::vector<std::string>{"golds 40"});
    EXPECT_EQ(last.Count("golds 40"), 2);
    hero.setGolds(40);
    EXPECT_EQ(first.Count("golds"), 1) << "unchanged golds tell nobody";
}

// The game's hero data exists beside others (a stage was built before): a
// listener that goes leaves whichever it was registered with.
TEST_F(HeroDataTest, AListenerLeavesEveryHeroDataItWasRegisteredWith)
{
    Mount(ExpTable(100));
    HeroData* const game = HeroData::getInstance();
    HeroData first, second;
    RecordingListener last;
    RecordingListener* const victim = new RecordingListener();
    for (HeroData* hero : {game, &first, &second})
        hero->addListener(victim);
    second.addListener(new DestroyingListener(victim));
    second.addListener(&last);
    second.notify(HeroData::DOOR_SHOP);
    EXPECT_EQ(last.Count("shop"), 1);
    for (HeroData* hero : {game, &first, &second})
        EXPECT_EQ(std::count(hero->getListeners().begin(), hero->getListeners().end(), victim), 0);
    EXPECT_EQ(second.getListeners().size(), 1u);
}

TEST_F(HeroDataTest, SettersKeyFlagAndRepeatedRegistrations)
{
    Mount(ExpTable(100));
    HeroData hero;
    RecordingListener listener;
    hero.addListener(nullptr);
    hero.addListener(&listener);
    EXPECT_EQ(listener.m_Calls.front(), "level 1");
    listener.m_Calls.clear();

    hero.setHasKey(true);
    hero.setHasKey(true);
    EXPECT_EQ(listener.m_Calls, std::vector<std::string>{"key 1"});
    listener.m_Calls.clear();
    hero.setHasKey(false);
    hero.setHasKey(false);
    EXPECT_EQ(listener.m_Calls, (std::vector<std::string>{"key 0", "key 0"}));

    hero.addListener(&listener);
    listener.m_Calls.clear();
    hero.setCurrentHP(9);
    EXPECT_EQ(listener.Count("hp 9"), 2);
    hero.removeListener(&listener);
    hero.setCurrentHP(8);
    EXPECT_EQ(listener.Count("hp 8"), 1);
    hero.setReliveCoin(3);
    EXPECT_EQ(hero.m_nReliveCoins, 3u);
}

TEST_F(HeroDataTest, AListenerOutlivingTheHeroDataUnregistersFromNothing)
{
    std::unique_ptr<RecordingListener> listener(new RecordingListener());
    {
        HeroData hero;
        hero.addListener(listener.get());
    }
    listener.reset(); // must not touch the hero data that is gone (ASan)
    SUCCEED();
}

} // namespace
