#include "Vozurur/Stage/voz_Arrow.h"

#include <cmath>

#include "Component/cu_Class.h"
#include "Component/cu_Object.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"

namespace Vozurur {

namespace {

bool IsWall(u32 nSurface)
{
    return nSurface == SURFACE_GROUND || nSurface == SURFACE_ONE_WAY;
}

// The node the figure turns with.
const Utils::String& TurnNodeName()
{
    static const Utils::String s_Name("all");
    return s_Name;
}

const char* FileOf(const CU::Component& component)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(component.getOwner());
    return object ? object->getFileName().c_str() : "";
}

} // namespace

const Utils::String& Arrow::HitSequence()
{
    static const Utils::String s_Name("hit");
    return s_Name;
}

const Utils::String& Arrow::WallSequence()
{
    static const Utils::String s_Name("wall");
    return s_Name;
}

Arrow* Arrow::Create()
{
    return new Arrow();
}

Arrow::Arrow()
{
    setClass(Utils::String(CLASS_NAME));
}

void Arrow::start()
{
    const CU::Object* const owner = getOwner();
    const Core::Collider* const collider =
        owner ? dynamic_cast<Core::Collider*>(owner->findComponent(Core::GetEngineClassId<Core::Collider>(), true))
              : nullptr;
    if (collider && collider->getBody())
        m_pBody = collider->getBody();
    // Started again when a parked arrow is shot anew: its figure is back as its file draws it.
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(getOwner());
    m_pTurn = object ? object->findNode(TurnNodeName()) : nullptr;
    m_vFacing = Math::Vector3::ZERO;
    if (!m_pBody) {
        Utils::LogError("Arrow: [%s] has no collider body; the arrow stays where it is.", FileOf(*this));
        return;
    }
    activate();
}

void Arrow::update(float fFrameTime)
{
    if (!m_pBody)
        return;
    const Math::Vector3 position = m_pBody->GetPosition() + m_vVelocity * fFrameTime;
    m_pBody->SetPosition(position);
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    Core::Node* const node = dynamic_cast<Core::Node*>(getOwner());
    if (node && device && device->m_fUnitScale != 0.0f) {
        node->setPosition(position / device->m_fUnitScale);
        node->markTransformDirty();
    }
    if (m_vVelocity != m_vFacing)
        faceFlight();

    m_Touching.clear();
    m_pBody->GetTouchingBodies(m_Touching);
    for (Phys::PhysicsBody* const body : m_Touching) {
        if (IsWall(SurfaceTypeOf(body))) {
            playSound(WallSequence());
            end();
            return;
        }
        if (HeroStrike::HeroOf(body)) {
            m_OneHero.clear();
            m_OneHero.insert(body);
            m_Strike.strike(m_OneHero, m_nDamage);
            playSound(HitSequence());
            end();
        }
    }
}

void Arrow::faceFlight()
{
    m_vFacing = m_vVelocity;
    if (!m_pTurn || (m_vVelocity.x == 0.0f && m_vVelocity.y == 0.0f))
        return;
    // The figure is drawn flying left. Flying right it is mirrored (half a
    // turn about y, as the shooters turn it) rather than turned over, so it
    // stays upright; then tilted to the flight's slope.
    Math::Quaternion orientation;
    if (m_vVelocity.x > 0.0f)
        orientation = Math::Quaternion(std::atan2(m_vVelocity.y, m_vVelocity.x), Math::Vector3::UNIT_Z) *
                      Math::Quaternion(Math::PI, Math::Vector3::UNIT_Y);
    else
        orientation = Math::Quaternion(std::atan2(-m_vVelocity.y, -m_vVelocity.x), Math::Vector3::UNIT_Z);
    m_pTurn->setOrientation(orientation);
    m_pTurn->markTransformDirty();
}

void Arrow::end()
{
    Core::GameObject* const object = dynamic_cast<Core::GameObject*>(getOwner());
    if (!object || !ParkedObjects::Park(*object))
        destroyOwnerLater();
}

bool Arrow::findSound(const Utils::String& sequence, const Utils::String*& fileName, float& fPitch) const
{
    static const Utils::String s_FileName("FileName"), s_Pitch("Pitch");
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(getOwner());
    const Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr;
    const Core::CutSceneSequence* const found =
        cutScene ? dynamic_cast<Core::CutSceneSequence*>(cutScene->getAnimation(sequence)) : nullptr;
    const Core::CutSceneTrack* const track = found ? found->getTargetlessTrack() : nullptr;
    if (!track || track->getCommands().empty())
        return false;
    const CU::IValueSet* const parameters = track->getCommands().front()->getParameters();
    const Utils::String* const file = parameters ? parameters->find<Utils::String>(s_FileName) : nullptr;
    const float* const pitch = parameters ? parameters->find<float>(s_Pitch) : nullptr;
    if (!file || !pitch)
        return false;
    fileName = file;
    fPitch = *pitch;
    return true;
}

void Arrow::playSound(const Utils::String& sequence) const
{
    const Utils::String* fileName = nullptr;
    float fPitch = 1.0f;
    if (!findSound(sequence, fileName, fPitch)) {
        Utils::LogError("Arrow: [%s] names no \"%s\" sound; the arrow is silent.", FileOf(*this), sequence.c_str());
        return;
    }
    SoundMgr::getInstance()->playSound(*fileName, 1.0f, fPitch);
}

} // namespace Vozurur
