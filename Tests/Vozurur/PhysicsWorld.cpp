#include "PhysicsWorld.h"

#include <cmath>

#include "Component/cu_Object.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Vozurur/Game/voz_AMode.h"

namespace GameFixtures {

void PhysicsWorld::StartWorld()
{
    ImageLib::RegisterStandardCodecs();
    Phys::WorldDesc world;
    world.gravity = Math::Vector3(0.0f, -9.8f, 0.0f);
    ASSERT_EQ(RESULT_OK, m_Driver.Initialize(world));
    m_Driver.m_pDelegate = Vozurur::AMode::getInstance(); // creatures pass through each other

    TestSupport::ENGINE_ROOT_DESC desc;
    desc.m_pPhysicsDevice = &m_Driver;
    desc.m_pAudioDevice = &m_Audio;
    m_pRoot.reset(new TestSupport::EngineRoot(desc));
    ASSERT_TRUE(m_pRoot->IsReady());
    m_pHandlers.reset(new TestSupport::ScopedFileHandlers());
    m_pHandlers->AddEngineHandlers();
}

void PhysicsWorld::StopWorld()
{
    m_pHandlers.reset();
    Vfs::FileSystem::getInstance()->UnmountAll();
    m_Driver.m_pDelegate = nullptr;
    m_Driver.DestroyAllBodies();
    m_Driver.Shutdown();
    m_pRoot.reset();
}

Core::GameObject* PhysicsWorld::ObjectOf(const Core::Actor& actor)
{
    return dynamic_cast<Core::GameObject*>(actor.getOwner());
}

Phys::Character2D* PhysicsWorld::CharacterOf(const Core::Actor& actor)
{
    const CU::Object* const owner = actor.getOwner();
    const Core::CharacterController2D* const controller =
        owner ? dynamic_cast<Core::CharacterController2D*>(
                    owner->findComponent(Core::GetEngineClassId<Core::CharacterController2D>(), true))
              : nullptr;
    return controller ? controller->getCharacter() : nullptr;
}

Math::Vector3 PhysicsWorld::VelocityOf(const Core::Actor& actor)
{
    const Phys::Character2D* const character = CharacterOf(actor);
    return character ? character->GetLinearVelocity() : Math::Vector3::ZERO;
}

bool PhysicsWorld::FacesRight(const Core::Actor& actor)
{
    const Core::GameObject* const object = ObjectOf(actor);
    const Core::Node* const turn = object ? object->findNode(Utils::String("all")) : nullptr;
    return turn && std::fabs(turn->getOrientation().y) > 0.999f;
}

} // namespace GameFixtures
