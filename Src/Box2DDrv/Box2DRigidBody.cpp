#include "Box2DDrv/phys_Box2DRigidBody.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "Box2DConvert.h"
#include "Engine/Physics/phys_Angle.h"
#include "Tier0/Utils/util_Debug.h"

namespace Box2d {

namespace {

// Bodies of several fixtures (edge chains) report the most recent fixture.
b2Fixture* LatestFixture(b2Body* pBody) { return pBody ? pBody->GetFixtureList() : nullptr; }

// Forces and impulses may be far larger than coordinates, as long as the
// velocities they give stay numbers.
constexpr float MAX_PUSH = MAX_MASS * MAX_COORDINATE;
// Angles only need to be numbers.
constexpr float MAX_ANGLE = std::numeric_limits<float>::max();

bool RefuseOutOfRange(const char* szOperation, std::initializer_list<float> values, float fLimit = MAX_COORDINATE)
{
    for (const float f : values) {
        if (!InRange(f, fLimit)) {
            Utils::LogError("Physics: %s refused (a value is out of range)", szOperation);
            return true;
        }
    }
    return false;
}

bool RefuseOutOfRange(const char* szOperation, const Math::Vector3& v, float fLimit = MAX_COORDINATE)
{
    return RefuseOutOfRange(szOperation, {v.x, v.y}, fLimit);
}

} // namespace

// ---- Material ---------------------------------------------------------------

void Box2DMaterial::SetFriction(float fFriction)
{
    for (b2Fixture* pFixture = LatestFixture(m_pBody); pFixture; pFixture = pFixture->GetNext())
        pFixture->SetFriction(fFriction);
}

float Box2DMaterial::GetFriction() const
{
    const b2Fixture* const pFixture = LatestFixture(m_pBody);
    return pFixture ? pFixture->GetFriction() : 0.0f;
}

void Box2DMaterial::SetRestitution(float fRestitution)
{
    for (b2Fixture* pFixture = LatestFixture(m_pBody); pFixture; pFixture = pFixture->GetNext())
        pFixture->SetRestitution(fRestitution);
}

float Box2DMaterial::GetRestitution() const
{
    const b2Fixture* const pFixture = LatestFixture(m_pBody);
    return pFixture ? pFixture->GetRestitution() : 0.0f;
}

// ---- Body -------------------------------------------------------------------

Box2DRigidBody::Box2DRigidBody(b2Body* pBody, const Math::Vector3& position, const Math::Quaternion& orientation)
    : m_pBody(pBody), m_Position(position), m_Orientation(orientation), m_Material(pBody)
{
    if (m_pBody)
        m_pBody->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

Box2DRigidBody::~Box2DRigidBody()
{
    if (!m_pBody)
        return;
    m_pBody->GetUserData().pointer = 0;
    m_pBody->GetWorld()->DestroyBody(m_pBody);
}

void Box2DRigidBody::Orphan()
{
    m_pBody = nullptr;
    m_Material.Orphan();
}

b2Body* Box2DRigidBody::BodyToMove(const char* szOperation) const
{
    if (m_pBody && m_pBody->GetWorld()->IsLocked()) {
        Utils::LogError("Physics: %s refused while the world steps", szOperation);
        return nullptr;
    }
    return m_pBody;
}

void Box2DRigidBody::RefreshTransform()
{
    if (!m_pBody)
        return;
    m_Position = FromB2(m_pBody->GetPosition());
    const float fAngle = m_pBody->GetAngle();
    if (fAngle != m_fRefreshedAngle) {
        m_Orientation = Phys::OrientationFromAngle(fAngle);
        m_fRefreshedAngle = fAngle;
    }
}

void Box2DRigidBody::SetPosition(const Math::Vector3& position)
{
    if (RefuseOutOfRange("SetPosition", position))
        return;
    b2Body* const pBody = BodyToMove("SetPosition");
    if (!pBody)
        return;
    m_Position = position;
    pBody->SetTransform(ToB2(position), pBody->GetAngle());
}

void Box2DRigidBody::SetOrientation(const Math::Quaternion& orientation)
{
    const float fAngle = Phys::AngleFromOrientation(orientation);
    if (RefuseOutOfRange("SetOrientation", {fAngle}, MAX_ANGLE) || !BodyToMove("SetOrientation"))
        return;
    m_Orientation = orientation;
    m_fRefreshedAngle = __builtin_nanf("");
    m_pBody->SetTransform(m_pBody->GetPosition(), fAngle);
}

void Box2DRigidBody::GetTransform(Math::Vector3& position, Math::Quaternion& orientation) const
{
    position = m_Position;
    orientation = m_Orientation;
}

void Box2DRigidBody::SetTransform(const Math::Vector3& position, const Math::Quaternion& orientation)
{
    const float fAngle = Phys::AngleFromOrientation(orientation);
    if (RefuseOutOfRange("SetTransform", position) || RefuseOutOfRange("SetTransform", {fAngle}, MAX_ANGLE) ||
        !BodyToMove("SetTransform"))
        return;
    m_Position = position;
    m_Orientation = orientation;
    m_fRefreshedAngle = __builtin_nanf("");
    m_pBody->SetTransform(ToB2(position), fAngle);
}

float Box2DRigidBody::GetGravityScale() const { return m_pBody ? m_pBody->GetGravityScale() : 1.0f; }

void Box2DRigidBody::SetGravityScale(float fScale)
{
    if (m_pBody)
        m_pBody->SetGravityScale(fScale);
}

bool Box2DRigidBody::IsSensor() const
{
    const b2Fixture* const pFixture = LatestFixture(m_pBody);
    return pFixture && pFixture->IsSensor();
}

void Box2DRigidBody::SetSensor(bool bSensor)
{
    for (b2Fixture* pFixture = LatestFixture(m_pBody); pFixture; pFixture = pFixture->GetNext())
        pFixture->SetSensor(bSensor);
}

bool Box2DRigidBody::IsSleepingAllowed() const { return m_pBody && m_pBody->IsSleepingAllowed(); }

void Box2DRigidBody::SetSleepingAllowed(bool bAllowed)
{
    if (m_pBody)
        m_pBody->SetSleepingAllowed(bAllowed);
}

bool Box2DRigidBody::IsAwake() const { return m_pBody && m_pBody->IsAwake(); }

void Box2DRigidBody::SetAwake(bool bAwake)
{
    if (m_pBody)
        m_pBody->SetAwake(bAwake);
}

bool Box2DRigidBody::IsActive() const { return m_pBody && m_pBody->IsEnabled(); }

void Box2DRigidBody::SetActive(bool bActive)
{
    if (b2Body* const pBody = BodyToMove("SetActive"))
        pBody->SetEnabled(bActive);
}

void Box2DRigidBody::GetTouchingBodies(Phys::BodySet& bodies) const
{
    if (!m_pBody)
        return;
    for (b2ContactEdge* pEdge = m_pBody->GetContactList(); pEdge; pEdge = pEdge->next) {
        if (pEdge->contact->IsTouching())
            bodies.insert(WrapperOf(pEdge->other));
    }
}

void Box2DRigidBody::SetLinearVelocity(const Math::Vector3& velocity)
{
    if (m_pBody && !RefuseOutOfRange("SetLinearVelocity", velocity))
        m_pBody->SetLinearVelocity(ToB2(velocity));
}

Math::Vector3 Box2DRigidBody::GetLinearVelocity() const
{
    return m_pBody ? FromB2(m_pBody->GetLinearVelocity()) : Math::Vector3::ZERO;
}

void Box2DRigidBody::SetAngularVelocity(const Math::Vector3& velocity)
{
    if (m_pBody && !RefuseOutOfRange("SetAngularVelocity", {velocity.z}))
        m_pBody->SetAngularVelocity(velocity.z);
}

Math::Vector3 Box2DRigidBody::GetAngularVelocity() const
{
    return Math::Vector3(0.0f, 0.0f, m_pBody ? m_pBody->GetAngularVelocity() : 0.0f);
}

void Box2DRigidBody::ApplyForce(const Math::Vector3& force)
{
    if (m_pBody && !RefuseOutOfRange("ApplyForce", force, MAX_PUSH))
        m_pBody->ApplyForceToCenter(ToB2(force), true);
}

void Box2DRigidBody::ApplyImpulse(const Math::Vector3& impulse)
{
    if (m_pBody && !RefuseOutOfRange("ApplyImpulse", impulse, MAX_PUSH))
        m_pBody->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Box2DRigidBody::SetLinearDamping(float fDamping)
{
    if (m_pBody)
        m_pBody->SetLinearDamping(fDamping);
}

float Box2DRigidBody::GetLinearDamping() const { return m_pBody ? m_pBody->GetLinearDamping() : 0.0f; }

void Box2DRigidBody::SetAngularDamping(float fDamping)
{
    if (m_pBody)
        m_pBody->SetAngularDamping(fDamping);
}

float Box2DRigidBody::GetAngularDamping() const { return m_pBody ? m_pBody->GetAngularDamping() : 0.0f; }

void Box2DRigidBody::SetFixedRotation(bool bFixed)
{
    if (b2Body* const pBody = BodyToMove("SetFixedRotation"))
        pBody->SetFixedRotation(bFixed);
}

bool Box2DRigidBody::IsFixedRotation() const { return m_pBody && m_pBody->IsFixedRotation(); }

} // namespace Box2d
