#include "Box2DDrv/phys_Box2DPhysicsDriver.h"

#include <algorithm>
#include <cmath>

#include "Box2DConvert.h"
#include "Box2DDrv/phys_Box2DCharacter.h"
#include "Box2DDrv/phys_Box2DJoint.h"
#include "Box2DDrv/phys_Box2DRigidBody.h"
#include "Box2DDrv/phys_Box2DWorldPools.h"
#include "Box2DHooks.h"
#include "Box2DShapes.h"
#include "Engine/Physics/phys_Angle.h"
#include "Engine/Physics/phys_Delegate.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Tier0/Utils/util_Debug.h"

namespace Box2d {

namespace {

// One velocity and one position iteration a step: speed over solver accuracy.
constexpr int32 VELOCITY_ITERATIONS = 1;
constexpr int32 POSITION_ITERATIONS = 1;
// The world always steps by this time, as often as the frames' time adds up
// to, so a jump rises as high on a slow machine as on a fast one.
constexpr float WORLD_STEP = 1.0f / 60.0f;
// Frame times that are a rounding short of a step still make one, so frames
// of 1/60 s step exactly once each.
constexpr f64 STEP_TOLERANCE = f64(WORLD_STEP) / 1000.0;
// Steps one update may make: past these, the time is dropped rather than
// caught up, so a slow frame cannot make the next one slower still.
constexpr int MAX_STEPS_PER_UPDATE = 8;
// Body b's joint anchor, relative to its origin.
constexpr float JOINT_ANCHOR_OFFSET = -100.0f;

// Gives a dynamic body exactly the requested mass about its computed centre.
// Without area (an edge chain) it gets the mass and no rotational inertia.
void ApplyMass(b2Body& body, float fMass)
{
    b2MassData data;
    body.GetMassData(&data);
    const float fCentreSq = b2Dot(data.center, data.center);
    const float fInertiaAtCentre = data.I - data.mass * fCentreSq;
    data.mass = fMass;
    data.I = fInertiaAtCentre > 0.0f ? fInertiaAtCentre + fMass * fCentreSq : 0.0f;
    // The library takes the centre's share out again and stops the program when
    // rounding leaves nothing; the computed mass data then stays.
    if (data.I > 0.0f && !(data.I - data.mass * fCentreSq > 0.0f))
        return;
    body.SetMassData(&data);
}

// Where a new body goes; coordinates out of range and angles that are not
// numbers become 0 (logged).
b2BodyDef MakeBodyDef(const Math::Vector3& position, const Math::Quaternion& orientation, bool bDynamic)
{
    const float fAngle = Phys::AngleFromOrientation(orientation);
    b2BodyDef def;
    def.type = bDynamic ? b2_dynamicBody : b2_staticBody;
    def.position = InRange(position) ? ToB2(position) : b2Vec2(0.0f, 0.0f);
    def.angle = std::isfinite(fAngle) ? fAngle : 0.0f;
    if (!InRange(position) || !std::isfinite(fAngle))
        Utils::LogError("Physics: body placed at the origin without a turn (its position or angle is out of range)");
    def.linearVelocity.SetZero();
    def.angularVelocity = 0.0f;
    def.linearDamping = 0.0f;
    def.angularDamping = 0.0f;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 1.0f;
    return def;
}

// Hands a character or joint back: an orphan is freed at once; one of the
// driver's leaves its list and is deleted, or waits for the step to end. False
// when the handle is not the driver's.
template <class Wrapper, class Handle>
bool ReleaseHandle(Handle* pHandle, std::unordered_set<const Handle*>& orphans, std::vector<Wrapper*>& owned,
                   std::vector<Wrapper*>& deferred, bool bStepping)
{
    if (orphans.erase(pHandle)) {
        delete pHandle;
        return true;
    }
    const auto it = std::find_if(owned.begin(), owned.end(),
                                 [&](const Wrapper* pOwned) { return static_cast<const Handle*>(pOwned) == pHandle; });
    if (it == owned.end())
        return false;
    Wrapper* const pWrapper = *it;
    owned.erase(it);
    if (bStepping)
        deferred.push_back(pWrapper);
    else
        delete pWrapper;
    return true;
}

} // namespace

Box2DPhysicsDriver* Box2DPhysicsDriver::getInstance()
{
    static Box2DPhysicsDriver s_Driver;
    return &s_Driver;
}

Box2DPhysicsDriver::Box2DPhysicsDriver()
    : m_pWorld(nullptr), m_pHooks(new LibraryHooks(*this)), m_fUnsteppedTime(0.0), m_bShutdownDeferred(false)
{
}

Box2DPhysicsDriver::~Box2DPhysicsDriver() { Shutdown(); }

// ---- World ------------------------------------------------------------------

u32 Box2DPhysicsDriver::Initialize(const Phys::WorldDesc& desc)
{
    if (IsStepping()) {
        Utils::LogError("Physics: Initialize refused while the world steps");
        return RESULT_FAIL;
    }
    // A second Initialize replaces the world as a shutdown would.
    Shutdown();
    m_WorldDesc = desc;
    b2Vec2 gravity = ToB2(desc.gravity);
    if (!InRange(gravity)) {
        Utils::LogError("Physics: gravity is out of range; the world has none");
        gravity.SetZero();
    }
    m_pWorld = new b2World(gravity);
    m_fUnsteppedTime = 0.0;
    PrimeWorldPools(*m_pWorld);
    m_pWorld->SetContinuousPhysics(true);
    m_pWorld->SetContactListener(&m_pHooks->contactListener);
    m_pWorld->SetDestructionListener(&m_pHooks->jointWatcher);
    return RESULT_OK;
}

void Box2DPhysicsDriver::Shutdown()
{
    if (!m_pWorld)
        return;
    if (IsStepping()) {
        m_bShutdownDeferred = true;
        return;
    }
    m_bShutdownDeferred = false;
    FlushDestructionQueue();
    FinishDeferredWork();
    OrphanEverything();
    ForgetTransientHandles();
    delete m_pWorld;
    m_pWorld = nullptr;
}

void Box2DPhysicsDriver::Update(float fDeltaTime)
{
    if (!m_bRunning)
        return;
    if (!m_pWorld || IsStepping()) {
        Utils::LogError("Physics: Update needs a world that is not already stepping");
        return;
    }
    if (!std::isfinite(fDeltaTime) || fDeltaTime < 0.0f) {
        Utils::LogError("Physics: step of %g seconds refused", double(fDeltaTime));
        fDeltaTime = 0.0f;
    }
    FlushDestructionQueue();
    m_fUnsteppedTime += f64(fDeltaTime);
    int nSteps = 0;
    while (m_fUnsteppedTime >= f64(WORLD_STEP) - STEP_TOLERANCE && nSteps < MAX_STEPS_PER_UPDATE) {
        m_fUnsteppedTime -= f64(WORLD_STEP);
        ++nSteps;
        StepOnce(WORLD_STEP);
        if (!m_pWorld)
            return; // a shutdown asked for during the step has ended the world
    }
    if (m_fUnsteppedTime >= f64(WORLD_STEP) - STEP_TOLERANCE)
        m_fUnsteppedTime = 0.0;
    RefreshCachedTransforms();
}

void Box2DPhysicsDriver::StepOnce(float fStep)
{
    for (Character* pCharacter : m_Characters)
        pCharacter->PreStep(fStep);
    ForgetTransientHandles();
    m_pWorld->Step(fStep, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Character* pCharacter : m_Characters)
        pCharacter->PostStep();
    FinishDeferredWork();
    if (m_bShutdownDeferred)
        Shutdown();
}

Phys::Contact2D* Box2DPhysicsDriver::GetContacts()
{
    m_ContactIterator.SetNext(m_pWorld ? m_pWorld->GetContactList() : nullptr);
    return &m_ContactIterator;
}

bool Box2DPhysicsDriver::IsStepping() const { return m_pWorld && m_pWorld->IsLocked(); }

bool Box2DPhysicsDriver::CanChangeWorld(const char* szOperation) const
{
    if (!m_pWorld) {
        Utils::LogError("Physics: %s needs a world; Initialize the device first", szOperation);
        return false;
    }
    if (m_pWorld->IsLocked()) {
        Utils::LogError("Physics: %s refused while the world steps", szOperation);
        return false;
    }
    return true;
}

void Box2DPhysicsDriver::RefreshCachedTransforms()
{
    for (b2Body* pBody = m_pWorld->GetBodyList(); pBody; pBody = pBody->GetNext()) {
        Box2DRigidBody* const pWrapper = WrapperOf(pBody);
        if (pWrapper && pBody->IsEnabled())
            pWrapper->RefreshTransform();
    }
}

void Box2DPhysicsDriver::ForgetTransientHandles()
{
    m_PreSolveContact.Hold(nullptr);
    m_ContactIterator.Hold(nullptr);
}

// ---- Bodies -----------------------------------------------------------------

Phys::RigidBody2D* Box2DPhysicsDriver::CreateBody(const Phys::RigidShape* pShape, const Math::Vector3& position,
                                                  const Math::Quaternion& orientation, float fMass)
{
    if (!ENGINE_ASSERT(pShape))
        return nullptr;
    if (!CanChangeWorld("CreateBody"))
        return nullptr;
    if (!IsUsableMass(fMass)) {
        Utils::LogError("Physics: body mass %g is out of range; the body is made static", double(fMass));
        fMass = 0.0f;
    }
    const b2BodyDef def = MakeBodyDef(position, orientation, fMass != 0.0f);
    b2Body* const pBody = m_pWorld->CreateBody(&def);
    AddShapeFixtures(*pBody, *pShape, fMass);
    if (fMass > 0.0f)
        ApplyMass(*pBody, fMass);

    const Math::Vector3 placed = InRange(position) ? position : FromB2(def.position);
    Box2DRigidBody* const pWrapper = new Box2DRigidBody(pBody, placed, orientation);
    pWrapper->SetBodyKind(fMass > 0.0f ? Phys::BODY_DYNAMIC : Phys::BODY_STATIC);
    AddLiveBody(pWrapper);
    return pWrapper;
}

Phys::RigidBody2D* Box2DPhysicsDriver::CreateStaticBody(const Phys::RigidShape* pShape, bool bKinematic,
                                                        const Math::Vector3& position,
                                                        const Math::Quaternion& orientation)
{
    Phys::RigidBody2D* const pBody = CreateBody(pShape, position, orientation, 0.0f);
    if (pBody && bKinematic) {
        Box2DRigidBody* const pWrapper = static_cast<Box2DRigidBody*>(pBody);
        pWrapper->GetLibraryBody()->SetType(b2_kinematicBody);
        pWrapper->SetBodyKind(Phys::BODY_KINEMATIC);
    }
    return pBody;
}

void Box2DPhysicsDriver::DestroyBody(Phys::PhysicsBody* pBody)
{
    if (!pBody)
        return;
    if (m_OrphanBodies.erase(pBody)) {
        // Its library body died with its world: only the wrapper is left.
        delete pBody;
        return;
    }
    if (!IsLiveBody(pBody)) {
        Utils::LogError("Physics: DestroyBody ignored a body this device does not hold");
        return;
    }
    if (m_QueuedIndex.insert(pBody).second)
        m_DestructionQueue.push_back(pBody);
}

void Box2DPhysicsDriver::DestroyAllBodies()
{
    m_DestructionQueue.assign(m_LiveBodies.begin(), m_LiveBodies.end());
    m_QueuedIndex.clear();
    m_QueuedIndex.insert(m_DestructionQueue.begin(), m_DestructionQueue.end());
}

void Box2DPhysicsDriver::AddLiveBody(Box2DRigidBody* pBody)
{
    m_LiveIndex[pBody] = m_LiveBodies.insert(m_LiveBodies.end(), pBody);
}

void Box2DPhysicsDriver::FlushDestructionQueue()
{
    if (m_DestructionQueue.empty())
        return;
    // Only live bodies are ever queued.
    for (const Phys::PhysicsBody* pBody : m_DestructionQueue) {
        const auto it = m_LiveIndex.find(pBody);
        Box2DRigidBody* const pWrapper = *it->second;
        m_LiveBodies.erase(it->second);
        m_LiveIndex.erase(it);
        delete pWrapper;
    }
    m_DestructionQueue.clear();
    m_QueuedIndex.clear();
    m_RayCastResult.ClearHits();
}

Box2DRigidBody* Box2DPhysicsDriver::FindBody(const Phys::PhysicsBody* pBody) const
{
    if (!pBody)
        return nullptr;
    const auto it = m_LiveIndex.find(pBody);
    if (it != m_LiveIndex.end())
        return *it->second;
    for (Character* pCharacter : m_Characters) {
        if (static_cast<const Phys::PhysicsBody*>(pCharacter->GetBox2DBody()) == pBody)
            return pCharacter->GetBox2DBody();
    }
    return nullptr;
}

// ---- Joints -----------------------------------------------------------------

Phys::PhysicsJoint* Box2DPhysicsDriver::CreateJoint(void*, Phys::RigidBody* pBodyA, Phys::RigidBody* pBodyB)
{
    if (!CanChangeWorld("CreateJoint"))
        return nullptr;
    Box2DRigidBody* const pA = FindBody(pBodyA);
    Box2DRigidBody* const pB = FindBody(pBodyB);
    if (!pA || !pB || pA == pB) {
        Utils::LogError("Physics: CreateJoint needs two different bodies of this device");
        return nullptr;
    }
    b2Body* const pLibraryA = pA->GetLibraryBody();
    b2Body* const pLibraryB = pB->GetLibraryBody();
    const b2Vec2 anchorB = pLibraryB->GetPosition() + b2Vec2(JOINT_ANCHOR_OFFSET, JOINT_ANCHOR_OFFSET);
    b2DistanceJointDef def;
    def.Initialize(pLibraryA, pLibraryB, pLibraryA->GetPosition(), anchorB);
    def.collideConnected = false;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    Box2DJoint* const pJoint = new Box2DJoint(m_pWorld->CreateJoint(&def));
    m_Joints.push_back(pJoint);
    return pJoint;
}

void Box2DPhysicsDriver::DestroyJoint(Phys::PhysicsJoint* pJoint)
{
    if (pJoint)
        ReleaseHandle(pJoint, m_OrphanJoints, m_Joints, m_DeferredJoints, IsStepping());
}

// ---- Characters -------------------------------------------------------------

Phys::Character2D* Box2DPhysicsDriver::CreateCharacter(const Phys::CharacterDesc& desc)
{
    if (!CanChangeWorld("CreateCharacter"))
        return nullptr;
    if (!Character::FitsTheWorld(desc)) {
        Utils::LogError("Physics: character refused (its place or size is out of range)");
        return nullptr;
    }
    Character* const pCharacter = new Character(*m_pWorld, desc);
    m_Characters.push_back(pCharacter);
    return pCharacter;
}

void Box2DPhysicsDriver::DestroyCharacter(Phys::Character* pCharacter)
{
    if (!pCharacter)
        return;
    if (!ReleaseHandle(pCharacter, m_OrphanCharacters, m_Characters, m_DeferredCharacters, IsStepping())) {
        Utils::LogError("Physics: DestroyCharacter ignored a character this device does not hold");
        return;
    }
    m_RayCastResult.ClearHits();
}

void Box2DPhysicsDriver::FinishDeferredWork()
{
    for (Character* pCharacter : m_DeferredCharacters)
        delete pCharacter;
    m_DeferredCharacters.clear();
    for (Box2DJoint* pJoint : m_DeferredJoints)
        delete pJoint;
    m_DeferredJoints.clear();
}

void Box2DPhysicsDriver::OrphanEverything()
{
    for (Box2DRigidBody* pBody : m_LiveBodies) {
        pBody->Orphan();
        m_OrphanBodies.insert(pBody);
    }
    m_LiveBodies.clear();
    m_LiveIndex.clear();
    for (Character* pCharacter : m_Characters) {
        pCharacter->Orphan();
        m_OrphanCharacters.insert(pCharacter);
    }
    m_Characters.clear();
    for (Box2DJoint* pJoint : m_Joints) {
        pJoint->Orphan();
        m_OrphanJoints.insert(pJoint);
    }
    m_Joints.clear();
    m_RayCastResult.ClearHits();
}

// ---- Ray casts and contacts -------------------------------------------------

void Box2DPhysicsDriver::RayCast(const Math::Vector3& from, const Math::Vector3& to, Phys::RayCast*& pResult)
{
    m_RayCastResult.Begin(from, to);
    pResult = &m_RayCastResult;
    if (!m_pWorld) {
        Utils::LogError("Physics: RayCast needs a world; Initialize the device first");
        return;
    }
    const b2Vec2 start = ToB2(from);
    const b2Vec2 end = ToB2(to);
    // The library cannot cast a segment of no length.
    if (!InRange(start) || !InRange(end) || b2DistanceSquared(start, end) <= 0.0f)
        return;
    m_pWorld->RayCast(&m_pHooks->rayCastReporter, start, end);
}

float Box2DPhysicsDriver::ReportFixture(b2Fixture* pFixture, const b2Vec2& point, const b2Vec2& normal,
                                        float fFraction)
{
    Phys::RayCast::HitPoint hit;
    hit.body = WrapperOf(pFixture->GetBody());
    hit.fraction = fFraction;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    m_RayCastResult.AddHit(hit);
    // Keep the whole segment, so every fixture on it is reported.
    return 1.0f;
}

void Box2DPhysicsDriver::PreSolve(b2Contact* pContact)
{
    if (!m_pDelegate)
        return;
    m_PreSolveContact.Hold(pContact);
    m_pDelegate->OnPreSolve(&m_PreSolveContact);
    m_PreSolveContact.Hold(nullptr);
}

} // namespace Box2d
