#include "Vozurur/Creatures/voz_MonsterBase.h"

#include "Component/cu_Class.h"
#include "Component/cu_Object.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Physics/core_Collider2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Scene/core_Entity.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Creatures/voz_HeroTarget.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace Vozurur {

const Utils::String& MonsterBase::IdleState()
{
    static const Utils::String s_Name("idle");
    return s_Name;
}

const Utils::String& MonsterBase::AttackState()
{
    static const Utils::String s_Name("attack");
    return s_Name;
}

void MonsterBase::setRecord(const MonsterRecord* pRecord)
{
    m_pRecord = pRecord;
    m_Health.reset(pRecord ? pRecord->m_nHP : 0);
}

void MonsterBase::onMessage(Core::Actor::AMsg* message)
{
    if (m_pRecord)
        m_Health.take(*this, *m_pRecord, message, m_DeathOrder, m_Parts);
}

const char* MonsterBase::className() const
{
    const CU::FClass* const descriptor = getClass();
    return descriptor ? descriptor->getName().c_str() : "Monster";
}

const char* MonsterBase::describe() const
{
    const Core::GameObject* const object = MonsterParts::GetObject(*this);
    return object ? object->getFileName().c_str() : "";
}

bool MonsterBase::checkRecord()
{
    if (m_pRecord)
        return true;
    Utils::LogError("%s on [%s] has no monster record; it does nothing.", className(), describe());
    return false;
}

Core::Collider* MonsterBase::findBodyCollider()
{
    const CU::Object* const owner = getOwner();
    Core::Collider* const collider =
        owner ? dynamic_cast<Core::Collider*>(owner->findComponent(Core::GetEngineClassId<Core::Collider2D>(), true))
              : nullptr;
    if (collider && collider->getBody())
        return collider;
    Utils::LogError("%s on [%s] has no 2D collider with a body; it does nothing.", className(), describe());
    return nullptr;
}

void MonsterBase::findModel()
{
    const Core::Node* const node = m_Parts.findNode(*this, MonsterParts::PART_MODEL);
    m_pModel = node ? node->getAttachedObject() : nullptr;
    if (node && !m_pModel)
        m_Parts.reportMissing(*this, MonsterParts::PART_MODEL);
}

void MonsterBase::restartModel(const Utils::String& name, bool bLoop)
{
    if (m_pModel)
        m_pModel->restartAnimation(name, bLoop);
}

void MonsterBase::playModel(const Utils::String& name, bool bLoop)
{
    if (m_pModel)
        m_pModel->playAnimation(name, bLoop);
}

bool MonsterBase::modelCentre(Math::Vector3& centre)
{
    if (!m_pModel)
        return false;
    const Utils::URect<float> rect = m_pModel->getWorldRect();
    centre = Math::Vector3((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f, 0.0f);
    return true;
}

void MonsterBase::face(u32 nFacing)
{
    m_nFacing = nFacing;
    Core::Node* const turn = m_Parts.findNode(*this, MonsterParts::PART_TURN);
    if (!turn)
        return;
    turn->setOrientation(Math::Quaternion(nFacing == FACING_RIGHT ? HALF_TURN : 0.0f, Math::Vector3::UNIT_Y));
    turn->markTransformDirty();
}

void MonsterBase::faceHero()
{
    const Core::Node* const hero = HeroNode();
    const Core::Node* const self = dynamic_cast<Core::Node*>(getOwner());
    if (!hero || !self)
        return;
    const float fHeroX = hero->getPosition().x;
    const float fOwnX = self->getPosition().x;
    if (fHeroX > fOwnX && m_nFacing == FACING_LEFT)
        face(FACING_RIGHT);
    else if (fHeroX < fOwnX && m_nFacing == FACING_RIGHT)
        face(FACING_LEFT);
}

void MonsterBase::shootAimed(const Math::Vector3& from)
{
    const Phys::Character2D* const hero = HeroCharacter();
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!hero || !device || !m_pRecord)
        return;
    const Math::Vector3 direction = AimAboveHero(from, hero->GetPosition(), device->m_fUnitScale);
    ShootArrow(m_pRecord->m_ArrowFile, from, m_pRecord->m_nDamage, direction * m_pRecord->m_fArrowSpeed);
}

bool MonsterBase::heroInWorld(Math::Vector3& position, float& fUnitScale) const
{
    const Phys::Character2D* const hero = HeroCharacter();
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!hero || !device || device->m_fUnitScale == 0.0f)
        return false;
    fUnitScale = device->m_fUnitScale;
    position = hero->GetPosition() / fUnitScale;
    return true;
}

} // namespace Vozurur
