// The game's classes in the class service, and components made by name from
// stored content: defaults, stored values, values of the wrong type, the
// spawn-point list across loaded and released maps.
#include <gtest/gtest.h>

#include "GameFixtures.h"
#include "Vozurur/Creatures/voz_RunMonster2.h"
#include "Vozurur/Stage/voz_Moving.h"
#include "Vozurur/Stage/voz_Repawn.h"
#include "Vozurur/Stage/voz_Sign.h"

namespace {

using GameFixtures::GameClassTable;
using TestSupport::ObjFileWriter;

CU::FClass* FindClass(const char* name)
{
    return CU::ComponentService::getInstance()->FindClass(Utils::String(name));
}

template <class T> std::vector<T*> ComponentsOf(Core::GameObject* object)
{
    std::vector<T*> found;
    for (CU::Component* component : object->getComponents())
        if (T* typed = dynamic_cast<T*>(component))
            found.push_back(typed);
    return found;
}

// A map-like object file: a root game object holding one component per entry
// (class name and stored values).
ObjFileWriter ObjectWith(const std::vector<ObjFileWriter::Object>& components)
{
    ObjFileWriter writer;
    std::vector<ObjFileWriter::Object> objects{{0, "Core.GameObject", {}}};
    objects[0].m_Values.String("Name", "holder");
    std::vector<ObjFileWriter::Bind> binds;
    u32 nId = 1;
    for (ObjFileWriter::Object component : components) {
        component.m_nId = nId;
        objects.push_back(component);
        binds.push_back({nId, 0, ObjFileWriter::BIND_COMPONENT});
        ++nId;
    }
    writer.Cont(objects).Binds(binds);
    return writer;
}

ObjFileWriter::Object Stored(const char* className)
{
    return ObjFileWriter::Object{0, className, {}};
}

class GameClassesTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(Vozurur::Repawn::spawnPoints().empty()) << "a test left spawn points"; }

    GameFixtures::GameClassesScope m_Classes;
};

TEST_F(GameClassesTest, TwentyFourClassesUnderTheirParentsInOrderAndOnlyOnce)
{
    for (const GameFixtures::ClassEntry& entry : GameClassTable()) {
        const CU::FClass* const descriptor = FindClass(entry.m_Name);
        ASSERT_NE(descriptor, nullptr) << entry.m_Name;
        ASSERT_NE(descriptor->getParent(), nullptr) << entry.m_Name;
        EXPECT_EQ(descriptor->getParent()->getName(), entry.m_Parent) << entry.m_Name;
    }
    // Each parent lists the game's subclasses in registration order.
    std::vector<std::string> entitySubclasses;
    for (const CU::FClass* subclass : FindClass("Vozurur.Entity")->getSubclasses())
        entitySubclasses.push_back(subclass->getName());
    std::vector<std::string> expected;
    for (const GameFixtures::ClassEntry& entry : GameClassTable())
        if (std::string(entry.m_Parent) == "Vozurur.Entity")
            expected.push_back(entry.m_Name);
    EXPECT_EQ(entitySubclasses, expected);
    std::vector<std::string> gameActors;
    for (const CU::FClass* subclass : FindClass("Core.Actor")->getSubclasses())
        if (subclass->getName().compare(0, 8, "Vozurur.") == 0)
            gameActors.push_back(subclass->getName());
    EXPECT_EQ(gameActors, (std::vector<std::string>{"Vozurur.Entity", "Vozurur.Moving", "Vozurur.Arrow", "Vozurur.Sign"}));

    // A second registration keeps every descriptor and adds no subclass.
    std::vector<const CU::FClass*> before;
    for (const GameFixtures::ClassEntry& entry : GameClassTable())
        before.push_back(FindClass(entry.m_Name));
    const size_t nEntitySubclasses = FindClass("Vozurur.Entity")->getSubclasses().size();
    Vozurur::RegisterGameClasses();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(FindClass(GameClassTable()[i].m_Name), before[i]) << GameClassTable()[i].m_Name;
    EXPECT_EQ(FindClass("Vozurur.Entity")->getSubclasses().size(), nEntitySubclasses);
}

TEST_F(GameClassesTest, PropertiesKeysTypesDefaultsAndChoices)
{
    EXPECT_EQ(FindClass("Vozurur.Moving")->getPropertyKeys(),
              (std::vector<Utils::String>{"Start", "End", "Duration"}));
    EXPECT_NE(FindClass("Vozurur.Moving")->findProperty<Math::Vector3>("Start"), nullptr);
    EXPECT_NE(FindClass("Vozurur.Moving")->findProperty<Math::Vector3>("End"), nullptr);
    EXPECT_NE(FindClass("Vozurur.Moving")->findProperty<float>("Duration"), nullptr);
    EXPECT_NE(FindClass("Vozurur.Sign")->findProperty<u32>("Type"), nullptr);
    EXPECT_NE(FindClass("Vozurur.Repawn")->findProperty<u32>("Type"), nullptr);
    for (const char* bare : {"Vozurur.Entity", "Vozurur.Player", "Vozurur.Arrow", "Vozurur.Boss3"})
        EXPECT_EQ(FindClass(bare)->getPropertyCount(), 0u) << bare;

    struct ChoiceCase
    {
        const char* m_Class;
        std::vector<Utils::String> m_Names;
    };
    const ChoiceCase cases[] = {
        {"Vozurur.Sign",
         {"Sign0", "Sign1", "Sign2", "Sign3", "Sign4", "Sign5", "Sign6", "Sign7", "Sign8", "Sign9", "Npc1", "Npc2", "Npc3"}},
        {"Vozurur.Repawn", {"Player", "Monster1", "Monster2", "Monster3", "Monster4", "Key", "Door", "Chest", "Item"}},
    };
    for (const ChoiceCase& c : cases) {
        std::vector<Utils::String> names{"stale"};
        FindClass(c.m_Class)->findProperty(Utils::String("Type"))->getChoices(nullptr, names);
        EXPECT_EQ(names, c.m_Names) << c.m_Class << ": the list is emptied first";
    }

    // Defaults as the constructors set them, read back through the properties.
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    CU::Component* const moving = service->CreateObject(Utils::String("Vozurur.Moving"));
    CU::Component* const sign = service->CreateObject(Utils::String("Vozurur.Sign"));
    CU::Component* const point = service->CreateObject(Utils::String("Vozurur.Repawn"));
    ASSERT_TRUE(moving && sign && point);
    EXPECT_EQ(FindClass("Vozurur.Moving")->findProperty<float>("Duration")->getValue(moving), 1.0f);
    EXPECT_EQ(FindClass("Vozurur.Moving")->findProperty<Math::Vector3>("End")->getValue(moving), Math::Vector3::ZERO);
    EXPECT_EQ(FindClass("Vozurur.Sign")->findProperty<u32>("Type")->getValue(sign), 0u);
    EXPECT_EQ(FindClass("Vozurur.Repawn")->findProperty<u32>("Type")->getValue(point), 1u);
    moving->Release();
    sign->Release();
    point->Release();
}

TEST_F(GameClassesTest, StoredComponentsAreMadeByNameWithTheirValues)
{
    ObjFileWriter::Object point = Stored("Vozurur.Repawn");
    ObjFileWriter::Object keyPoint = Stored("Vozurur.Repawn");
    keyPoint.m_Values.U32("Type", 5);
    ObjFileWriter::Object npc = Stored("Vozurur.Sign");
    npc.m_Values.U32("Type", 10);
    ObjFileWriter::Object platform = Stored("Vozurur.Moving");
    platform.m_Values.Floats("Start", 13, {1.0f, 2.0f, 3.0f})
        .Floats("End", 13, {4.0f, 5.0f, 6.0f})
        .U32("Duration", 3)      // another value type: changes nothing
        .Float("Missing", 9.0f); // no such property: changes nothing
    ObjFileWriter::Object base = Stored("Vozurur.Entity");
    ObjFileWriter::Object walker = Stored("Vozurur.RunMonster2");
    ObjFileWriter::Object boss = Stored("Vozurur.Boss1");
    ObjFileWriter::Object laterBoss = Stored("Vozurur.Boss2");

    Core::GameObject* const object = GameFixtures::LoadObjectFile(
        "stage.obj", ObjectWith({point, keyPoint, npc, platform, base, walker, boss, laterBoss}));
    ASSERT_NE(object, nullptr);

    const std::vector<Vozurur::Repawn*> points = ComponentsOf<Vozurur::Repawn>(object);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->m_nType, u32(Vozurur::Repawn::MONSTER1)) << "no stored Type: a Monster1 point";
    EXPECT_EQ(points[1]->m_nType, u32(Vozurur::Repawn::KEY));
    EXPECT_EQ(Vozurur::Repawn::spawnPoints(), points) << "the list in creation order";

    const std::vector<Vozurur::Sign*> signs = ComponentsOf<Vozurur::Sign>(object);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->m_nType, u32(Vozurur::Sign::NPC1));

    const std::vector<Vozurur::Moving*> platforms = ComponentsOf<Vozurur::Moving>(object);
    ASSERT_EQ(platforms.size(), 1u);
    EXPECT_EQ(platforms[0]->m_vStart, Math::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(platforms[0]->m_vEnd, Math::Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(platforms[0]->m_fDuration, 1.0f) << "an integer Duration is not taken";

    const std::vector<Vozurur::RunMonster2*> walkers = ComponentsOf<Vozurur::RunMonster2>(object);
    ASSERT_EQ(walkers.size(), 1u);
    EXPECT_TRUE(walkers[0]->isClass(Utils::String("Vozurur.RunMonster2")));
    EXPECT_TRUE(walkers[0]->isKindOf(Utils::String("Vozurur.Entity")));
    EXPECT_TRUE(walkers[0]->standsOnPlatforms());

    for (const char* bossClass : {"Vozurur.Boss1", "Vozurur.Boss2"}) {
        size_t nBosses = 0;
        for (CU::Component* component : object->getComponents())
            if (component->isClass(Utils::String(bossClass))) {
                ++nBosses;
                EXPECT_TRUE(component->isKindOf(Utils::String("Vozurur.Entity")));
            }
        EXPECT_EQ(nBosses, 1u) << bossClass;
    }

    // The entity base makes nothing.
    for (CU::Component* component : object->getComponents())
        EXPECT_FALSE(component->isClass(Utils::String("Vozurur.Entity")));
    EXPECT_EQ(object->getComponents().size(), 7u);
    object->Release();
}

TEST_F(GameClassesTest, ReleasedMapsTakeTheirSpawnPointsOutOfTheList)
{
    ObjFileWriter::Object door = Stored("Vozurur.Repawn");
    door.m_Values.U32("Type", 6);
    ObjFileWriter::Object player = Stored("Vozurur.Repawn");
    player.m_Values.U32("Type", 0);

    Core::GameObject* const first = GameFixtures::LoadObjectFile("first.obj", ObjectWith({door, player}));
    Core::GameObject* const second = GameFixtures::LoadObjectFile("second.obj", ObjectWith({player, Stored("Vozurur.Repawn")}));
    ASSERT_TRUE(first && second);
    std::vector<u32> types;
    for (const Vozurur::Repawn* point : Vozurur::Repawn::spawnPoints())
        types.push_back(point->m_nType);
    EXPECT_EQ(types, (std::vector<u32>{6, 0, 0, 1}));

    // Neither map went through a level build that empties the list.
    first->Release();
    ASSERT_EQ(Vozurur::Repawn::spawnPoints().size(), 2u);
    EXPECT_EQ(Vozurur::Repawn::spawnPoints()[0]->m_nType, 0u);
    second->Release();
    EXPECT_TRUE(Vozurur::Repawn::spawnPoints().empty());
}

} // namespace
