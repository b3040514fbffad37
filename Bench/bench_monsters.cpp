// LINK: Engine Box2DDrv Vozurur TestSupport
// A stage's monsters at work: 40 walkers, 40 flying movers (half of them
// swaying), 10 archers and 200 arrows in flight on a floor cut by walls into
// ten rooms (unit scale 1/64). The engine side runs the frame as the engine
// does: the physics step, bodies to nodes, every actor's tick (the walkers'
// and movers' probes, the archers' watch, the arrows' flight and contacts),
// then the end of the frame. The floor is the same world stepped with the
// actors left out: the physics step and bodies to nodes only. There is no
// hero, so the archers watch and never shoot. Prints the ratio, the ray casts
// a frame and the engine frames' allocations.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "CountingAllocator.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Platform/util_HeapTuning.h"
#include "Vozurur/Classes/voz_GameClasses.h"
#include "Vozurur/Creatures/voz_Archer.h"
#include "Vozurur/Creatures/voz_FlyMonster.h"
#include "Vozurur/Creatures/voz_FlyMonster2.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Stage/voz_Arrow.h"

namespace {

using TestSupport::ObjFileWriter;

const float kUnit = 64.0f; // world units a physics unit
const float kFrame = 1.0f / 60.0f;
const int kRooms = 10;
const float kRoomWidth = 400.0f; // world units
const float kWallHeight = 192.0f;
const int kWalkersPerRoom = 4, kMoversPerRoom = 4, kArchersPerRoom = 1;
const int kArrows = 200;
const uint32_t VT_DIM_FLOAT = 24, VT_POINT_FLOAT = 26;

// The device, counting its ray casts.
class CountingDriver : public Box2d::Box2DPhysicsDriver
{
public:
    void RayCast(const Math::Vector3& from, const Math::Vector3& to, Phys::RayCast*& pResult) override
    {
        ++m_nRayCasts;
        Box2d::Box2DPhysicsDriver::RayCast(from, to, pResult);
    }
    unsigned long long m_nRayCasts = 0;
};

// An object of a body and a node "all": a character (walkers, archers), a
// sensor box driven by hand (fliers, arrows), with an arrow behaviour or not.
std::vector<unsigned char> BodyFile(const char* bodyClass, float fWidth, float fHeight, bool bArrow)
{
    std::vector<ObjFileWriter::Object> objects{{0, "Core.GameObject", {}}, {1, bodyClass, {}}, {2, "Core.Node", {}}};
    objects[0].m_Values.String("Name", "monster");
    objects[1].m_Values.Floats("Size", VT_DIM_FLOAT, {fWidth, fHeight}).Floats("Center", VT_POINT_FLOAT, {0.5f, 0.0f});
    if (std::string(bodyClass) == "Core.ColliderBox2D")
        objects[1].m_Values.Bool("IsTrigger", true).U32("Usage", 2);
    objects[2].m_Values.String("Name", "all");
    std::vector<ObjFileWriter::Bind> binds{{1, 0, ObjFileWriter::BIND_COMPONENT}, {2, 0, ObjFileWriter::BIND_CHILD}};
    if (bArrow) {
        objects.push_back({3, "Vozurur.Arrow", {}});
        binds.push_back({3, 0, ObjFileWriter::BIND_COMPONENT});
    }
    return ObjFileWriter().Cont(objects).Binds(binds).File();
}

Vozurur::MonsterRecord Record(u32 nKind)
{
    Vozurur::MonsterRecord record;
    record.m_nHP = 10;
    record.m_nDamage = 2;
    record.m_nKind = nKind;
    record.m_fSpeed = 1.0f;
    record.m_fAttackDistance = 1.0f;
    record.m_fTiming1 = 1.0f;
    record.m_fTiming2 = 2.0f;
    record.m_fTiming3 = 1.0f;
    record.m_fTiming4 = 0.5f;
    record.m_fArrowSpeed = 2.0f;
    record.m_ArrowFile = "bench/arrow.obj";
    return record;
}

// The stage: its level node, the bodies of the floor and the walls, and the objects on it.
class Stage
{
public:
    Stage()
    {
        Phys::WorldDesc world;
        world.gravity = Math::Vector3(0.0f, -9.8f, 0.0f);
        m_Driver.Initialize(world);
        m_Driver.m_fUnitScale = 1.0f / kUnit;
        Core::Root::getInstance()->pPhysicsDevice = &m_Driver;
        m_pLevel = Core::Node::create(nullptr, "level");

        const float fHalf = kRooms * kRoomWidth / 2.0f;
        Ground(-fHalf - 64.0f, -64.0f, fHalf + 64.0f, 0.0f);
        for (int wall = 0; wall <= kRooms; ++wall) {
            const float x = -fHalf + wall * kRoomWidth;
            Ground(x - 16.0f, 0.0f, x + 16.0f, kWallHeight);
        }
        for (int room = 0; room < kRooms; ++room) {
            const float fLeft = -fHalf + room * kRoomWidth + 64.0f;
            for (int i = 0; i < kWalkersPerRoom; ++i)
                Spawn(Vozurur::RunMonster::Create(), m_Walker, "bench/walker.obj", fLeft + 70.0f * i, 0.0f);
            for (int i = 0; i < kMoversPerRoom; ++i) {
                if (i % 2 == 0)
                    Spawn(Vozurur::FlyMonster::Create(), m_Mover, "bench/flier.obj", fLeft + 70.0f * i, 96.0f);
                else
                    Spawn(Vozurur::FlyMonster2::Create(), m_Swayer, "bench/flier.obj", fLeft + 70.0f * i, 96.0f);
            }
            for (int i = 0; i < kArchersPerRoom; ++i)
                Spawn(Vozurur::Archer::Create(), m_Archer, "bench/archer.obj", fLeft + 140.0f, 0.0f);
        }
        // The arrows cross the rooms slowly above the walls, touching nothing.
        for (int i = 0; i < kArrows; ++i) {
            Core::GameObject* const object = Place(Utils::String::Format("~-%d", i + 1), "bench/arrow.obj",
                                                   -fHalf + (i % 50) * 80.0f, kWallHeight + 64.0f + 24.0f * (i / 50));
            object->initialize();
            Core::Actor::startPendingActors();
            Vozurur::Arrow* const arrow =
                dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String(Vozurur::Arrow::CLASS_NAME), true));
            arrow->m_vVelocity = Math::Vector3(i % 2 ? 0.25f : -0.25f, 0.0f, 0.0f);
        }
    }
    ~Stage()
    {
        m_pLevel->Release();
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
        m_Driver.DestroyAllBodies();
        m_Driver.Shutdown();
        Core::Root::getInstance()->pPhysicsDevice = nullptr;
    }

    void EngineFrame()
    {
        m_Driver.Update(kFrame);
        Core::PhysObjMgr::getInstance()->Update();
        Core::ActorMgr::getInstance()->Update(kFrame);
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
    }
    void FloorFrame()
    {
        m_Driver.Update(kFrame);
        Core::PhysObjMgr::getInstance()->Update();
    }

    CountingDriver m_Driver;

private:
    void Ground(float fLeft, float fBottom, float fRight, float fTop)
    {
        const Phys::Box2DShape shape(fLeft / kUnit, fBottom / kUnit, fRight / kUnit, fTop / kUnit);
        Phys::RigidBody2D* const body = m_Driver.CreateStaticBody(&shape, false, Math::Vector3::ZERO, Math::Quaternion::IDENTITY);
        body->GetMaterial()->m_nSurfaceType = Vozurur::SURFACE_GROUND;
    }
    Core::GameObject* Place(const Utils::String& name, const char* file, float x, float y)
    {
        Core::GameObject* const object = Core::GameObject::createFromFile(name, Utils::String(file));
        object->setPosition(Math::Vector3(x, y, 0.0f));
        m_pLevel->addChild(object);
        return object;
    }
    template <class T> void Spawn(T* monster, const Vozurur::MonsterRecord& record, const char* file, float x, float y)
    {
        monster->setRecord(&record);
        Core::GameObject* const object = Place(Utils::String::Format("M-%d", ++m_nMonsters), file, x, y);
        object->addComponent(monster); // before the body is made, so the body carries it
        object->initialize();
        Core::Actor::startPendingActors();
    }

    Core::Node* m_pLevel = nullptr;
    int m_nMonsters = 0;
    const Vozurur::MonsterRecord m_Walker = Record(101), m_Mover = Record(201), m_Swayer = Record(202),
                                 m_Archer = Record(301);
};

void BM_MonstersFrame(benchmark::State& state)
{
    Stage stage;
    unsigned long long nRays = 0, nFrames = 0, nStart = 0;
    const Bench::PairSide engine([&](int) { stage.EngineFrame(); }, [&] { nStart = stage.m_Driver.m_nRayCasts; },
                                 [&] {
                                     nRays += stage.m_Driver.m_nRayCasts - nStart;
                                     nFrames += 20;
                                 });
    const Bench::PairSide floor([&](int) { stage.FloorFrame(); });
    Bench::PairOptions options;
    options.blockFrames = 20;
    options.allocationCount = Bench::AllocationCount;
    Bench::RunPair(state, "monsters frame / physics alone", engine, floor, options);
    if (nFrames)
        Bench::SetCount("ray casts a frame", double(nRays) / double(nFrames));
}

// 30 rounds of 20 frames of each side: 600 engine frames.
BENCHMARK(BM_MonstersFrame)->Iterations(Bench::Rounds(30))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Utils::KeepFreedHeapMemory();
    Core::RegisterEngineClasses();
    Vozurur::RegisterGameClasses();
    Core::RegisterFileHandlers();
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"bench/walker.obj", BodyFile("Core.CharacterController2D", 32.0f, 32.0f, false)},
        {"bench/archer.obj", BodyFile("Core.CharacterController2D", 32.0f, 48.0f, false)},
        {"bench/flier.obj", BodyFile("Core.ColliderBox2D", 32.0f, 32.0f, false)},
        {"bench/arrow.obj", BodyFile("Core.ColliderBox2D", 16.0f, 4.0f, true)},
    });
    return Bench::RunWithRatios(argc, argv);
}
