#pragma once
// Shared set-up of the game's suites: the game's classes registered for the
// life of a scope (and taken out again, children first), and game objects
// read from object-file bytes by the engine's own "obj" reader.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "LibAux/Analytics/aux_AnalyticsSDK.h"
#include "TestSupport/ObjFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Classes/voz_GameClasses.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_LevelTable.h"

namespace GameFixtures {

// The game's classes with their parents, in registration order.
struct ClassEntry
{
    const char* m_Name;
    const char* m_Parent;
};
inline const std::vector<ClassEntry>& GameClassTable()
{
    static const std::vector<ClassEntry> s_Table = {
        {"Vozurur.Entity", "Core.Actor"},        {"Vozurur.Player", "Vozurur.Entity"},
        {"Vozurur.RunMonster", "Vozurur.Entity"}, {"Vozurur.Archer", "Vozurur.Entity"},
        {"Vozurur.FlyMonster1", "Vozurur.Entity"}, {"Vozurur.Moving", "Core.Actor"},
        {"Vozurur.Arrow", "Core.Actor"},         {"Vozurur.Sign", "Core.Actor"},
        {"Vozurur.Repawn", "CU.Component"},      {"Vozurur.Item", "Vozurur.Entity"},
        {"Vozurur.FlyMonster", "Vozurur.Entity"}, {"Vozurur.RunMonster1", "Vozurur.Entity"},
        {"Vozurur.RunMonster2", "Vozurur.Entity"}, {"Vozurur.RunMonster3", "Vozurur.Entity"},
        {"Vozurur.RunMonster4", "Vozurur.Entity"}, {"Vozurur.FlyMonster2", "Vozurur.Entity"},
        {"Vozurur.Chop", "Vozurur.Entity"},      {"Vozurur.Boss1", "Vozurur.Entity"},
        {"Vozurur.Boss2", "Vozurur.Entity"},     {"Vozurur.Boss3", "Vozurur.Entity"},
        {"Vozurur.Boss4", "Vozurur.Entity"},     {"Vozurur.Boss5", "Vozurur.Entity"},
        {"Vozurur.Boss6", "Vozurur.Entity"},     {"Vozurur.Boss7", "Vozurur.Entity"},
    };
    return s_Table;
}

// The game's classes registered while the scope lives; the scope takes out
// every game class it finds when it ends, the last registered first.
class GameClassesScope
{
public:
    GameClassesScope()
    {
        Core::RegisterEngineClasses();
        Vozurur::RegisterGameClasses();
    }
    ~GameClassesScope()
    {
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        const std::vector<ClassEntry>& table = GameClassTable();
        for (auto it = table.rbegin(); it != table.rend(); ++it)
            service->UnregisterClass(Utils::String(it->m_Name));
    }
    GameClassesScope(const GameClassesScope&) = delete;
    GameClassesScope& operator=(const GameClassesScope&) = delete;
};

// A fresh settings store (file "settings.dat" in the test's documents folder)
// in the global pointer table while the scope lives.
class SettingsScope
{
public:
    SettingsScope() : m_pSaved(Core::__PTR_GLOBAL->pSettings)
    {
        m_Settings.setFileName(Utils::String("settings.dat"));
        Core::__PTR_GLOBAL->pSettings = &m_Settings;
    }
    ~SettingsScope() { Core::__PTR_GLOBAL->pSettings = m_pSaved; }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

    Utils::Settings* operator->() { return &m_Settings; }
    // What the saved file holds.
    Utils::Settings* Reload()
    {
        m_Reloaded.reset(new Utils::Settings());
        m_Reloaded->setFileName(Utils::String("settings.dat"));
        m_Reloaded->Load();
        return m_Reloaded.get();
    }

private:
    Utils::Settings m_Settings;
    std::unique_ptr<Utils::Settings> m_Reloaded;
    Utils::Settings* m_pSaved;
};

// The program's hero data as a test stage wants it while the scope lives:
// alive with 10 hit points, at level 0 with no experience and a level row that
// no kill fills (so experience never levels the hero up); put back as it was.
// The level table's chapter and stage, put back when the scope ends.
class LevelChoiceScope
{
public:
    LevelChoiceScope()
        : m_nChapter(Vozurur::LevelTable::getInstance()->m_nChapter), m_nStage(Vozurur::LevelTable::getInstance()->m_nStage)
    {
    }
    ~LevelChoiceScope()
    {
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        levels->m_nChapter = m_nChapter;
        levels->m_nStage = m_nStage;
    }
    LevelChoiceScope(const LevelChoiceScope&) = delete;
    LevelChoiceScope& operator=(const LevelChoiceScope&) = delete;

private:
    const i32 m_nChapter;
    const i32 m_nStage;
};

class HeroDataScope
{
public:
    HeroDataScope()
    {
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        m_Rows = hero->m_LevelRows;
        m_nLevel = hero->m_nLevel;
        m_nExp = hero->m_nExp;
        m_nHP = hero->m_nCurrentHP;
        Vozurur::HeroData::LevelRow row;
        row.m_nExpToNext = 1000000;
        hero->m_LevelRows.assign(1, row);
        hero->m_nLevel = 0;
        hero->m_nExp = 0;
        hero->m_nCurrentHP = 10;
    }
    ~HeroDataScope()
    {
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_LevelRows = m_Rows;
        hero->m_nLevel = m_nLevel;
        hero->m_nExp = m_nExp;
        hero->m_nCurrentHP = m_nHP;
    }
    HeroDataScope(const HeroDataScope&) = delete;
    HeroDataScope& operator=(const HeroDataScope&) = delete;

private:
    std::vector<Vozurur::HeroData::LevelRow> m_Rows;
    u32 m_nLevel = 0, m_nExp = 0, m_nHP = 0;
};

// The game object an object file's bytes build (one reference), or null.
inline Core::GameObject* LoadObjectFile(const std::string& fileName, const TestSupport::ObjFileWriter& writer)
{
    Core::GameObjHandler handler;
    CU::IObjectLoader* const loader = handler.createLoader();
    if (!loader)
        return nullptr;
    const std::vector<uint8_t>& bytes = writer.Bytes();
    u8* const buffer = new u8[bytes.size()];
    std::memcpy(buffer, bytes.data(), bytes.size());
    Vfs::DataStream* const stream = Vfs::DataStream::Create(Utils::String(fileName), buffer, u32(bytes.size()));
    const bool read = stream && loader->read(*stream);
    delete stream;
    Core::GameObject* const object = read ? dynamic_cast<Core::GameObject*>(loader->createInstance()) : nullptr;
    loader->Release();
    return object;
}

// Writes down the analytics events it is sent, as "name:parameter".
class RecordingAnalytics : public Aux::AnalyticsSDK
{
public:
    bool Start() override { return true; }
    void End() override {}
    void LogEvent(const Utils::String& name, const Utils::String& param) override
    {
        m_Events.push_back(std::string(name.c_str()) + ":" + param.c_str());
    }
    void LogTimedEvent(const Utils::String&, const Utils::String&) override {}
    void EndTimedEvent(const Utils::String&) override {}
    void Reserved() override {}
    std::vector<std::string> m_Events;
};

} // namespace GameFixtures
