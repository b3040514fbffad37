// The game's content as the build packed it: every object, map and window
// names only registered classes and their properties (with the properties'
// types) and builds its object, every object and map without a logged line,
// and every file the game's tables and content name is in the bundle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_Property.h"
#include "Component/cu_ValueSet.h"
#include "GameFixtures.h"
#include "ShippedContent.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_ObjTemplate.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Vozurur/Creatures/voz_MonsterParts.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Repawn.h"

namespace {

std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Every packed archive of the build mounted as the bundle, the engine root up
// (headless GL, so sprites have their pictures), the engine's file handlers
// and the engine's and the game's classes registered; all taken back after.
class GameContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives());
        Vfs::FileSystem::getInstance()->ListItems(m_Items);
        m_Handlers.AddEngineHandlers();
        ImageLib::RegisterStandardCodecs(); // the pictures are raw images; a second registration changes nothing
    }

    void TearDown() override
    {
        EXPECT_TRUE(Vozurur::Repawn::spawnPoints().empty()) << "every map built here is gone with its points";
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    // What every monster behaviour looks up on its object: "all", the health
    // group and bar, the cutscene's "hit", and the model with the animations.
    static void ExpectMonsterParts(const Core::GameObject& object, const std::vector<const char*>& animations)
    {
        typedef Vozurur::MonsterParts Parts;
        EXPECT_NE(object.findNode(Parts::GetName(Parts::PART_TURN)), nullptr);
        EXPECT_NE(object.findNode(Parts::GetName(Parts::PART_HEALTH_GROUP)), nullptr);
        const Core::Node* const bar = object.findNode(Parts::GetName(Parts::PART_HEALTH_BAR));
        EXPECT_TRUE(bar && dynamic_cast<Core::ProgressTimer*>(bar->getAttachedObject()));
        EXPECT_TRUE(object.getCutScene() && object.getCutScene()->getAnimation(Parts::GetName(Parts::PART_HIT)));
        const Core::Node* const modelNode = object.findNode(Parts::GetName(Parts::PART_MODEL));
        const Core::Entity* const entity = modelNode ? modelNode->getAttachedObject() : nullptr;
        ASSERT_NE(entity, nullptr);
        for (const char* animation : animations)
            EXPECT_NE(entity->getAnimation(Utils::String(animation)), nullptr) << animation;
    }

    bool Holds(const std::string& name) const
    {
        return std::find(m_Items.begin(), m_Items.end(), Utils::String(name)) != m_Items.end();
    }

    std::vector<std::string> ItemsWithExtension(const std::string& extension) const
    {
        std::vector<std::string> names;
        for (const Utils::String& item : m_Items)
            if (ExtensionOf(item.c_str()) == extension)
                names.push_back(item.c_str());
        return names;
    }

    GameFixtures::GameClassesScope m_Classes;
    TestSupport::EngineRoot m_Root;
    TestSupport::ScopedFileHandlers m_Handlers;
    std::vector<Utils::String> m_Items;
};

// What is wrong with one loaded file's records: classes nobody registered,
// values no property of the class takes (by key or by type).
std::vector<std::string> RecordProblems(const CU::IObjectLoader& loader)
{
    std::vector<std::string> problems;
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    for (const CU::IObjectLoader::RecordMap::value_type& entry : loader.getRecords()) {
        const CU::Component::CreateData& record = *entry.second;
        const std::string where = "record " + std::to_string(entry.first) + " \"" + record.m_ClassName.c_str() + "\"";
        const CU::FClass* const descriptor = service->FindClass(record.m_ClassName);
        if (!descriptor) {
            problems.push_back(where + ": no such class");
            continue;
        }
        if (!record.m_pValues)
            continue;
        for (const CU::IValue* value : record.m_pValues->values()) {
            const CU::IProperty* const property = descriptor->findProperty(value->getName());
            if (!property)
                problems.push_back(where + ": no property \"" + value->getName().c_str() + "\"");
            else if (property->getType() != value->getType())
                problems.push_back(where + ": \"" + value->getName().c_str() + "\" stored as type " +
                                   std::to_string(value->getType()) + ", the property takes " +
                                   std::to_string(property->getType()));
        }
    }
    return problems;
}

TEST_F(GameContentTest, EveryObjectMapAndWindowNamesKnownClassesAndKeysAndBuilds)
{
    ASSERT_TRUE(m_Root.IsReady());
    size_t files = 0;
    for (const char* extension : {"obj", "tmap", "wnd"}) {
        for (const std::string& name : ItemsWithExtension(extension)) {
            ++files;
            TestSupport::LogCapture log;
            CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(Utils::String(name));
            ASSERT_NE(loader, nullptr) << name;
            EXPECT_FALSE(loader->getRecords().empty()) << name;
            for (const std::string& problem : RecordProblems(*loader))
                ADD_FAILURE() << name << ": " << problem;
            CU::Component* const object = loader->createInstance();
            EXPECT_NE(object, nullptr) << name;
            if (object)
                object->Release();
            loader->Release();
            // Windows may say which stored values their controls leave at the default.
            if (std::string(extension) != "wnd")
                for (const std::string& line : log.lines())
                    ADD_FAILURE() << name << " logged: " << line;
        }
    }
    EXPECT_GE(files, 60u) << "the game's objects, maps and windows are in the bundle";
}

// The files named in a column of a table, each once, empty cells left out.
std::set<std::string> NamedFiles(const char* table, u32 column)
{
    std::set<std::string> names;
    Utils::DBCFile* const file = Utils::DBCFile::create(Utils::String(table));
    EXPECT_TRUE(file->load(Vfs::FileSystem::getInstance())) << table;
    for (u32 row = 0; row < file->getRecordCount(); ++row) {
        const Utils::String name = file->getRecord(row).getString(column);
        if (!name.empty())
            names.insert(name.c_str());
    }
    Utils::DBCFile::release(file);
    return names;
}

TEST_F(GameContentTest, EveryFileTheTablesAndTheGameNameIsInTheBundle)
{
    const struct
    {
        const char* table;
        u32 column;
        const char* what;
    } COLUMNS[] = {
        {"data/map.dbc", 2, "stage map"},           {"data-nm/map.dbc", 2, "stage map"},
        {"data/things.dbc", 4, "thing object"},     {"data/things.dbc", 8, "break effect or pick-up effect"},
        {"data/things.dbc", 7, "thing sound"},      {"data/monster.dbc", 16, "monster model"},
        {"data-nm/monster.dbc", 16, "monster model"}, {"data/monster.dbc", 5, "death effect"},
        {"data-nm/monster.dbc", 5, "death effect"}, {"data/monster.dbc", 20, "hit sound"},
        {"data/shop.dbc", 4, "weapon sprite"},      {"data/shop.dbc", 11, "weapon sound"},
        {"data/monster.dbc", 17, "arrow file"},     {"data-nm/monster.dbc", 17, "arrow file"},
        {"data/shop.dbc", 3, "shop icon"},         {"data/things.dbc", 9, "pick-up's own picture"},
    };
    for (const auto& c : COLUMNS)
        for (const std::string& name : NamedFiles(c.table, c.column))
            EXPECT_TRUE(Holds(name)) << c.table << " column " << c.column << " names the " << c.what << " " << name;

    // Named by the game itself.
    std::vector<std::string> named = {"role/warrior/hero.obj", "object/door/door.obj", "object/key/key.obj",
                                      "object/gem/gem.obj",    "role/dead/dead1.obj",  "role/dead/dead2.obj",
                                      "partical/lvup.sprt",    "map/ztown.tmap",       "data/mapbgcolor.dbc",
                                      "data/chest.dbc",        "ui/shop/cell.obj"};
    for (int i = 1; i <= 6; ++i)
        named.push_back("role/dead/d" + std::to_string(i) + ".obj");
    for (int i = 1; i <= 3; ++i)
        named.push_back("object/item/break/d" + std::to_string(i) + ".obj");
    for (int i = 1; i <= 10; ++i)
        named.push_back("object/what/help" + std::to_string(i) + ".obj");
    for (int i = 1; i <= 3; ++i)
        named.push_back("object/what/npc" + std::to_string(i) + ".obj");
    for (int chapter = 1; chapter <= 7; ++chapter) {
        named.push_back("map/map" + std::to_string(chapter) + ".tex");
        named.push_back("map/map" + std::to_string(chapter) + "bg.tex");
    }
    for (const std::string& name : named)
        EXPECT_TRUE(Holds(name)) << name;

    // The pieces' pictures: six per monster's piece texture, three per breakable thing.
    for (const char* table : {"data/monster.dbc", "data-nm/monster.dbc"})
        for (const std::string& stem : NamedFiles(table, 18))
            for (int i = 1; i <= 6; ++i)
                EXPECT_TRUE(Holds("role/dead/" + stem + "_d" + std::to_string(i) + ".tex")) << table << " " << stem;
    Utils::DBCFile* const things = Utils::DBCFile::create(Utils::String("data/things.dbc"));
    ASSERT_TRUE(things->load(Vfs::FileSystem::getInstance()));
    for (u32 row = 0; row < things->getRecordCount(); ++row) {
        const Utils::DBCFile::Record record = things->getRecord(row);
        if (record.getUInt32(5) != 8)
            continue;
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(Holds("object/item/break/item_" + std::to_string(record.getUInt32(0)) + "_d" + std::to_string(i) +
                              ".tex"))
                << "thing " << record.getUInt32(0);
    }
    Utils::DBCFile::release(things);

    // Sources stay out of the bundle.
    for (const Utils::String& item : m_Items) {
        const std::string name = item.c_str();
        for (const char* suffix : {".obj.xml", ".tmap.xml", ".sprt.xml", ".texsrc", ".csv"})
            EXPECT_FALSE(name.size() > strlen(suffix) && name.compare(name.size() - strlen(suffix), strlen(suffix), suffix) == 0)
                << name;
    }
}

// Every walker model the monster tables name has what the walkers look up:
// the character controller, "all", the model with its animations, the health
// bar, the cutscene's "hit" and, for the melee walkers, their strike boxes.
TEST_F(GameContentTest, EveryWalkerModelHasThePartsItsBehaviourLooksUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    typedef Vozurur::MonsterParts Parts;
    size_t walkers = 0;
    for (const char* table : {"data/monster.dbc", "data-nm/monster.dbc"}) {
        Utils::DBCFile* const file = Utils::DBCFile::create(Utils::String(table));
        ASSERT_TRUE(file->load(Vfs::FileSystem::getInstance())) << table;
        for (u32 row = 0; row < file->getRecordCount(); ++row) {
            const Utils::DBCFile::Record record = file->getRecord(row);
            const u32 kind = record.getUInt32(8);
            if (record.getUInt32(6) != 2 || kind < 101 || kind > 105)
                continue;
            ++walkers;
            const std::string model = record.getString(16).c_str();
            SCOPED_TRACE(std::string(table) + " row " + std::to_string(row) + ": " + model);
            Core::GameObject* const object = Core::GameObject::createFromFile(Utils::String("M-1"), Utils::String(model.c_str()));
            ASSERT_NE(object, nullptr);
            const Core::CharacterController2D* const controller = dynamic_cast<Core::CharacterController2D*>(
                object->findComponent(Core::GetEngineClassId<Core::CharacterController2D>(), true));
            ASSERT_NE(controller, nullptr);
            EXPECT_GT(controller->getSize().width, 6.0f) << "wider than the probes' inset on both sides";
            std::vector<const char*> animations{"move"};
            if (kind > 101)
                animations.insert(animations.end(), {"atc", "attack", "stay"});
            ExpectMonsterParts(*object, animations);
            if (kind > 101)
                for (const Parts::Part part : {Parts::PART_STRIKE_LEFT, Parts::PART_STRIKE_RIGHT}) {
                    const Core::Node* const box = object->findNode(Parts::GetName(part));
                    EXPECT_TRUE(box && box->findComponent(Core::GetEngineClassId<Core::Collider>(), true))
                        << Parts::GetName(part).c_str();
                }
            object->Release();
        }
        Utils::DBCFile::release(file);
    }
    EXPECT_GE(walkers, 5u) << "kinds 101 to 105";
}

// Every archer, flier and arrow the monster tables name has what its
// behaviour looks up: the archer a character controller, the fliers a box
// collider that does not fall, each "all", the model with its animations, the
// health bar and the cutscene's "hit"; each arrow file a collider, a
// "Vozurur.Arrow" whose "hit" and "wall" sounds are found, and "all".
TEST_F(GameContentTest, EveryArcherFlierAndArrowHasThePartsItsBehaviourLooksUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    typedef Vozurur::MonsterParts Parts;
    std::set<std::string> arrows;
    size_t monsters = 0;
    for (const char* table : {"data/monster.dbc", "data-nm/monster.dbc"}) {
        Utils::DBCFile* const file = Utils::DBCFile::create(Utils::String(table));
        ASSERT_TRUE(file->load(Vfs::FileSystem::getInstance())) << table;
        for (u32 row = 0; row < file->getRecordCount(); ++row) {
            const Utils::DBCFile::Record record = file->getRecord(row);
            const u32 spawnType = record.getUInt32(6);
            if (spawnType != 1 && spawnType != 3 && spawnType != 4)
                continue;
            ++monsters;
            const std::string model = record.getString(16).c_str();
            SCOPED_TRACE(std::string(table) + " row " + std::to_string(row) + ": " + model);
            if (spawnType != 4)
                arrows.insert(record.getString(17).c_str());
            Core::GameObject* const object = Core::GameObject::createFromFile(Utils::String("M-1"), Utils::String(model.c_str()));
            ASSERT_NE(object, nullptr);
            if (spawnType == 1) {
                EXPECT_NE(object->findComponent(Core::GetEngineClassId<Core::CharacterController2D>(), true), nullptr);
            } else {
                const Core::ColliderBox2D* const box = dynamic_cast<Core::ColliderBox2D*>(
                    object->findComponent(Core::GetEngineClassId<Core::Collider2D>(), true));
                ASSERT_NE(box, nullptr) << "the first 2D collider is a box";
                EXPECT_EQ(box->getUsage(), 2u) << "driven by hand, no gravity";
                EXPECT_TRUE(box->getTrigger());
            }
            ExpectMonsterParts(*object, spawnType == 4 ? std::vector<const char*>{"move"}
                                                       : std::vector<const char*>{"stay", "attack"});
            object->Release();
        }
        Utils::DBCFile::release(file);
    }
    EXPECT_GE(monsters, 21u) << "archers, shooters and fliers of every chapter";
    ASSERT_GE(arrows.size(), 2u);
    for (const std::string& name : arrows) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        Core::GameObject* const object = Core::GameObject::createFromFile(Utils::String("~-1"), Utils::String(name.c_str()));
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->findComponent(Core::GetEngineClassId<Core::Collider>(), true), nullptr);
        const Vozurur::Arrow* const arrow =
            dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String("Vozurur.Arrow"), true));
        ASSERT_NE(arrow, nullptr);
        for (const Utils::String& sequence : {Vozurur::Arrow::HitSequence(), Vozurur::Arrow::WallSequence()}) {
            const Utils::String* sound = nullptr;
            float fPitch = 0.0f;
            EXPECT_TRUE(arrow->findSound(sequence, sound, fPitch)) << sequence.c_str();
            if (!sound)
                continue;
            EXPECT_TRUE(Holds(sound->c_str())) << sound->c_str();
            EXPECT_GT(fPitch, 0.0f);
        }
        EXPECT_NE(object->findNode(Parts::GetName(Parts::PART_TURN)), nullptr);
        object->Release();
        EXPECT_TRUE(log.lines().empty());
    }
}

} // namespace

// The shop's windows have the controls their delegates look up, the list's
// cell template its parts and state sequences, and every item a name.
TEST_F(GameContentTest, TheShopWindowsCarryTheirControlsAndTheCellsTheirParts)
{
    ASSERT_TRUE(m_Root.IsReady());
    const struct
    {
        const char* file;
        std::vector<std::string> controls;
        std::vector<std::pair<std::string, std::string>> children; // panel, child
    } windows[] = {
        {"ui/game/shop.wnd",
         {"##bg", "#bg", "back", "arm", "equipment", "ornament", "ring", "nacklace", "tableview", "state", "money", "revive"},
         {{"##bg", "bg"}, {"state", "w1"}, {"state", "w2"}, {"state", "Node-24"}, {"state", "health"},
          {"state", "damage"}, {"state", "critical"}, {"state", "strength"}, {"state", "stamina"}, {"state", "dexterity"}}},
        {"ui/customs/shop.wnd", {"##bg", "#bg", "back", "arm", "nacklace", "tableview", "state", "money", "revive"},
         {{"##bg", "bg"}, {"state", "w1"}, {"state", "w2"}}},
        {"ui/game/store.wnd", {"Node-20", "Node-23", "back", "arm", "equipment", "ornament", "ring", "nacklace"},
         {{"Node-20", "bg"}, {"Node-20", "money"}, {"Node-23", "#bg"}}},
        {"ui/game/sure.wnd", {"yes", "no"}, {}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.file);
        Core::FuiWindow* const window = Core::FuiWindow::CreateFromFile(Utils::String(w.file));
        ASSERT_NE(window, nullptr);
        for (const std::string& name : w.controls)
            EXPECT_NE(window->GetControl(Utils::String(name.c_str())), nullptr) << name;
        for (const auto& child : w.children) {
            const Core::Node* const panel = window->GetControl(Utils::String(child.first.c_str()));
            EXPECT_TRUE(panel && panel->getChild(Utils::String(child.second.c_str()))) << child.first << "/" << child.second;
        }
        if (const Core::FuiTableView* const table = window->GetTableView(Utils::String("tableview"))) {
            EXPECT_EQ(std::string("ui/shop/cell.obj"), table->GetTemplate().c_str());
        }
        window->Release();
    }

    Core::ObjTemplate design;
    ASSERT_TRUE(design.load(Utils::String("ui/shop/cell.obj")));
    EXPECT_EQ(96u, design.getHeight());
    Core::GameObject* const cell = dynamic_cast<Core::GameObject*>(design.createInstance());
    ASSERT_NE(cell, nullptr);
    for (const char* part : {"wepname", "wepmoney", "des1", "property1", "des2", "property2", "icon", "buy", "equip"})
        EXPECT_NE(cell->findNode(Utils::String(part)), nullptr) << part;
    ASSERT_NE(cell->getCutScene(), nullptr);
    for (const char* state : {"state-buy", "state-luck", "state-equip", "state-equipped"})
        EXPECT_NE(cell->getCutScene()->getAnimation(Utils::String(state)), nullptr) << state;
    cell->Release();

    Utils::DBCFile* const shop = Utils::DBCFile::create(Utils::String("data/shop.dbc"));
    Utils::DBCFile* const language = Utils::DBCFile::create(Utils::String("data/language.dbc"));
    ASSERT_TRUE(shop->load(Vfs::FileSystem::getInstance()));
    ASSERT_TRUE(language->load(Vfs::FileSystem::getInstance()));
    std::set<std::string> keys;
    for (u32 row = 0; row < language->getRecordCount(); ++row)
        if (!language->getRecord(row).getString(1).empty())
            keys.insert(language->getRecord(row).getString(0).c_str());
    EXPECT_EQ(200u, shop->getRecordCount());
    // The bonus columns a kind's cell shows (strength 8, stamina 9, dexterity
    // 10); the hero adds all three, so the others hold 0, and an item gives
    // something.
    const std::vector<u32> BONUS_COLUMNS[] = {{}, {8, 9}, {8, 10}, {9, 10}, {8, 10}};
    for (u32 row = 0; row < shop->getRecordCount(); ++row) {
        const Utils::DBCFile::Record item = shop->getRecord(row);
        EXPECT_EQ(row / 40 * 100 + row % 40 + 1, item.getUInt32(0)) << "row " << row;
        EXPECT_EQ(1u, keys.count(item.getString(2).c_str())) << "row " << row << " names " << item.getString(2).c_str();
        const std::vector<u32>& shown = BONUS_COLUMNS[std::min(row / 40, 4u)];
        i32 nBonus = 0;
        for (u32 column = 8; column <= 10; ++column) {
            const bool bShown = std::find(shown.begin(), shown.end(), column) != shown.end();
            EXPECT_TRUE(bShown || item.getInt32(column) == 0) << "row " << row << " column " << column;
            nBonus += bShown ? item.getInt32(column) : 0;
        }
        EXPECT_TRUE(shown.empty() || nBonus > 0) << "row " << row << " gives nothing";
    }
    for (const char* key : {"dam", "spd", "str", "sta", "dex"})
        EXPECT_EQ(1u, keys.count(key)) << key;
    Utils::DBCFile::release(shop);
    Utils::DBCFile::release(language);
}

// The daily reward: the window's chests with their parts and sequences, its
// controls, and a reward table whose every row can pay (a kind the things
// table pictures, gold kinds with their golds, a count of at least 1).
TEST_F(GameContentTest, TheDailyRewardWindowAndTableHoldWhatTheWindowLooksUp)
{
    ASSERT_TRUE(m_Root.IsReady());
    Core::FuiWindow* const window = Core::FuiWindow::CreateFromFile(Utils::String("ui/game/rewad.wnd"));
    ASSERT_NE(window, nullptr);
    for (const char* name : {"#back", "lev_00", "exp", "money", "coin_r", "coin", "revive"})
        EXPECT_NE(window->GetControl(Utils::String(name)), nullptr) << name;
    for (const char* name : {"lev_00", "money", "coin_r"}) {
        const Core::Node* const label = window->GetControl(Utils::String(name));
        EXPECT_TRUE(label && dynamic_cast<Core::TextLabel*>(label->getAttachedObject())) << name;
    }
    const Core::FuiView* const exp = window->GetControlOf<Core::FuiView>(Utils::String("exp"));
    const Core::Node* const bar = exp ? exp->GetContentChild(Utils::String("Lev_progress")) : nullptr;
    EXPECT_TRUE(bar && dynamic_cast<Core::ProgressTimer*>(bar->getAttachedObject()));
    for (const char* name : {"reward1", "reward2", "reward3"}) {
        SCOPED_TRACE(name);
        const Core::GameObject* const chest = window->GetControlOf<Core::GameObject>(Utils::String(name));
        ASSERT_NE(chest, nullptr);
        const Core::Node* const tapArea = chest->findNode(Utils::String("#case"));
        EXPECT_TRUE(tapArea && tapArea->getAttachedObject()) << "a tap target needs something to hit";
        EXPECT_NE(chest->findNode(Utils::String("obj")), nullptr);
        const Core::Node* const number = chest->findNode(Utils::String("number"));
        EXPECT_TRUE(number && dynamic_cast<Core::TextLabel*>(number->getAttachedObject()));
        ASSERT_NE(chest->getCutScene(), nullptr);
        for (const char* sequence : {"case1", "case2", "case-open", "case-notopen"})
            EXPECT_NE(chest->getCutScene()->getAnimation(Utils::String(sequence)), nullptr) << sequence;
    }
    window->Release();

    Utils::DBCFile* const things = Utils::DBCFile::create(Utils::String("data/things.dbc"));
    Utils::DBCFile* const rewards = Utils::DBCFile::create(Utils::String("data/reward.dbc"));
    ASSERT_TRUE(things->load(Vfs::FileSystem::getInstance()));
    ASSERT_TRUE(rewards->load(Vfs::FileSystem::getInstance()));
    ASSERT_GE(rewards->getFieldCount(), 4u);
    ASSERT_GT(rewards->getRecordCount(), 0u);
    i64 nTotalWeight = 0;
    for (u32 row = 0; row < rewards->getRecordCount(); ++row) {
        SCOPED_TRACE(testing::Message() << "reward row " << row);
        const Utils::DBCFile::Record reward = rewards->getRecord(row);
        const u32 nKind = reward.getUInt32(1);
        EXPECT_GE(reward.getInt32(2), 1) << "count";
        EXPECT_GE(reward.getInt32(3), 0) << "weight";
        nTotalWeight += reward.getInt32(3);
        bool bFound = false;
        for (u32 i = 0; i < things->getRecordCount() && !bFound; ++i) {
            const Utils::DBCFile::Record thing = things->getRecord(i);
            if (thing.getUInt32(5) != nKind)
                continue;
            bFound = true; // the first thing of the kind is the one the window takes
            EXPECT_TRUE(Holds(thing.getString(8).c_str())) << "picture " << thing.getString(8).c_str();
            if ((nKind >= 102 && nKind <= 104) || (nKind >= 107 && nKind <= 113)) {
                EXPECT_GT(thing.getUInt32(6), 0u) << "golds of kind " << nKind;
            }
        }
        EXPECT_TRUE(bFound) << "kind " << nKind;
    }
    EXPECT_GT(nTotalWeight, 0);
    Utils::DBCFile::release(things);
    Utils::DBCFile::release(rewards);
    for (const char* sound : {"sound/hp.ogg", "sound/get-more.ogg"})
        EXPECT_TRUE(Holds(sound)) << sound;
}

// The language table: every key has a text in every language, the Chinese
// column is written in Chinese, and no key (a lower-case identifier such as
// "str") stands in for its own text.
TEST_F(GameContentTest, TheLanguageTableHoldsEveryKeysTextInEveryLanguage)
{
    Utils::DBCFile* const language = Utils::DBCFile::create(Utils::String("data/language.dbc"));
    ASSERT_TRUE(language->load(Vfs::FileSystem::getInstance()));
    const u32 CHINESE_COLUMN = 4;
    ASSERT_EQ(CHINESE_COLUMN + 1, language->getFieldCount());
    for (u32 row = 0; row < language->getRecordCount(); ++row) {
        const Utils::DBCFile::Record record = language->getRecord(row);
        const std::string key = record.getString(0).c_str();
        const bool bIdentifier = std::none_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        for (u32 column = 1; column <= CHINESE_COLUMN; ++column) {
            const std::string text = record.getString(column).c_str();
            EXPECT_FALSE(text.empty()) << key << " column " << column;
            EXPECT_FALSE(bIdentifier && text == key) << key << " column " << column << " shows its key";
        }
        const std::string chinese = record.getString(CHINESE_COLUMN).c_str();
        EXPECT_TRUE(std::any_of(chinese.begin(), chinese.end(), [](char c) { return (unsigned char)c >= 0x80; }))
            << key << ": " << chinese;
    }
    Utils::DBCFile::release(language);
}
