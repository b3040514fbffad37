#include "Vozurur/Creatures/voz_FlyingMover.h"

#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RayCast.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Game/voz_Surface.h"

namespace Vozurur {

namespace {

const float PROBE_INSET = 0.1f; // of the box's width and height, a side
const float PROBE_REACH = 0.2f; // of the box's width

bool IsFlierWall(u32 nSurface)
{
    return nSurface == SURFACE_GROUND || nSurface == SURFACE_ONE_WAY;
}

} // namespace

void FlyingMover::start()
{
    if (!checkRecord())
        return;
    Core::Collider* const collider = findBodyCollider();
    if (!collider)
        return;
    m_pBody = collider->getBody();
    if (Core::ColliderBox2D* const box = dynamic_cast<Core::ColliderBox2D*>(collider)) {
        const Core::PhysicsRect rect = box->GetRect();
        const float fWidth = rect.right - rect.left;
        const float fHeight = rect.top - rect.bottom;
        m_ProbeBox = Core::PhysicsRect(rect.left + fWidth * PROBE_INSET, rect.bottom + fHeight * PROBE_INSET,
                                       rect.right - fWidth * PROBE_INSET, rect.top - fHeight * PROBE_INSET);
        m_fProbeReach = fWidth * PROBE_REACH;
        m_bMoves = true;
    } else {
        Utils::LogError("%s on [%s]: its 2D collider is no box; it hurts by touch but stays where it is.", className(),
                        describe());
    }
    findModel();
    activate();
    m_nFacing = FACING_LEFT;
    m_nSway = SWAY_RISING;
    m_fHomeY = m_pBody->GetPosition().y;
    static const Utils::String s_Move("move");
    playModel(s_Move, true);
}

bool FlyingMover::canFlyLeft()
{
    return canFly(false);
}

bool FlyingMover::canFlyRight()
{
    return canFly(true);
}

bool FlyingMover::canFly(bool bRight)
{
    Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!device || !m_pBody)
        return false;
    const Math::Vector3& position = m_pBody->GetPosition();
    const Math::Vector3 origin((bRight ? m_ProbeBox.right : m_ProbeBox.left) + position.x,
                               ((m_ProbeBox.bottom + position.y) + (m_ProbeBox.top + position.y)) / 2.0f, 0.0f);
    // The result belongs to the device and lasts until its next cast: read at once.
    Phys::RayCast* result = nullptr;
    device->RayCast(origin, Math::Vector3(origin.x + (bRight ? m_fProbeReach : -m_fProbeReach), origin.y, 0.0f),
                    result);
    for (u32 i = 0, n = result ? result->GetHitCount() : 0; i < n; ++i)
        if (IsFlierWall(SurfaceTypeOf(result->GetHit(i).body)))
            return false;
    return true;
}

void FlyingMover::update(float fFrameTime)
{
    if (!m_pBody)
        return;
    strikeTouching(*m_pBody, m_pRecord->m_nDamage);
    if (m_bMoves)
        move(fFrameTime);
}

void FlyingMover::move(float fFrameTime)
{
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!device || device->m_fUnitScale == 0.0f) {
        if (!m_bScaleReported)
            Utils::LogError("%s on [%s]: no physics device or a unit scale of 0; it stays where it is.", className(),
                            describe());
        m_bScaleReported = true;
        return;
    }
    if (m_nFacing == FACING_LEFT) {
        if (!canFlyLeft())
            face(FACING_RIGHT);
    } else if (!canFlyRight()) {
        face(FACING_LEFT);
    }

    const float fStep = m_pRecord->m_fSpeed * fFrameTime;
    Math::Vector3 position = m_pBody->GetPosition();
    position.x += m_nFacing == FACING_RIGHT ? fStep : -fStep;
    if (m_bSways) {
        const float fHalfSway = m_pRecord->m_fAttackDistance * 0.5f;
        if (m_nSway == SWAY_RISING) {
            position.y += fStep;
            if (position.y > m_fHomeY + fHalfSway)
                m_nSway = SWAY_SINKING;
        } else {
            position.y -= fStep;
            if (position.y < m_fHomeY - fHalfSway)
                m_nSway = SWAY_RISING;
        }
    }
    m_pBody->SetPosition(position);
    if (Core::Node* const node = dynamic_cast<Core::Node*>(getOwner())) {
        node->setPosition(position / device->m_fUnitScale);
        node->markTransformDirty();
    }
}

} // namespace Vozurur
