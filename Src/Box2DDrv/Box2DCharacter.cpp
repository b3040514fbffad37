#include "Box2DDrv/phys_Box2DCharacter.h"

#include <cmath>

#include "Box2DConvert.h"
#include "Box2DShapes.h"
#include "Engine/Physics/phys_Angle.h"
#include "Engine/Physics/phys_CharacterDesc.h"

namespace Box2d {

namespace {

constexpr float FOOT_RADIUS = 0.02f;
// Feet sit this far inside the side edges; the box is lifted off the bottom
// (and lowered from the top) by the foot radius, so only the feet touch the floor.
constexpr float FOOT_INSET = 0.021f;
constexpr float BOX_INSET = 0.02f;
constexpr float FOOT_FRICTION = 0.2f;

// The character's box in body coordinates: the controller's box, inset from
// the bottom and the top by the foot radius.
struct Outline
{
    explicit Outline(const Phys::CharacterDesc& desc)
        : fLeft(-2.0f * desc.halfWidth * desc.center.x), fRight(2.0f * desc.halfWidth * (1.0f - desc.center.x)),
          fBottom(BOX_INSET - desc.height * desc.center.y), fTop(desc.height * (1.0f - desc.center.y) - BOX_INSET)
    {
    }

    float fLeft;
    float fRight;
    float fBottom;
    float fTop;
};

b2Body* CreateCharacterBody(b2World& world, const Phys::CharacterDesc& desc)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(desc.position);
    def.angle = Phys::AngleFromOrientation(desc.orientation);
    def.fixedRotation = true;
    def.bullet = false;
    def.enabled = true;
    def.awake = true;
    def.gravityScale = 1.0f;
    def.allowSleep = false;
    return world.CreateBody(&def);
}

b2Fixture* AddFoot(b2Body& body, const b2Vec2& centre)
{
    b2CircleShape foot;
    foot.m_radius = FOOT_RADIUS;
    foot.m_p = centre;
    b2FixtureDef def = MakeFixtureDef();
    def.shape = &foot;
    def.density = 0.0f;
    def.friction = FOOT_FRICTION;
    def.userData.pointer = Character::FOOT_MARKER;
    return body.CreateFixture(&def);
}

} // namespace

Character::Character(b2World& world, const Phys::CharacterDesc& desc)
    : m_RigidBody(CreateCharacterBody(world, desc), desc.position, desc.orientation), m_pBoxFixture(nullptr),
      m_pFootFixtureA(nullptr), m_pFootFixtureB(nullptr), m_bInAir(true), m_bRiseHeld(false), m_fRiseSpeed(0.0f),
      m_fRiseFor(0.0), m_fRiseTime(0.0)
{
    m_RigidBody.SetBodyKind(Phys::BODY_DYNAMIC);
    b2Body& body = *m_RigidBody.GetLibraryBody();
    const Outline box(desc);
    const b2Vec2 corners[4] = {b2Vec2(box.fLeft, box.fBottom), b2Vec2(box.fRight, box.fBottom),
                               b2Vec2(box.fRight, box.fTop), b2Vec2(box.fLeft, box.fTop)};
    b2PolygonShape polygon;
    if (MakePolygon(corners, 4, polygon)) {
        b2FixtureDef def = MakeFixtureDef();
        def.shape = &polygon;
        def.density = UsableDensity(body, polygon, 1.0f);
        def.friction = 0.0f; // walls never hold a character by friction
        def.restitution = 0.0f;
        m_pBoxFixture = body.CreateFixture(&def);
    }
    m_pFootFixtureA = AddFoot(body, b2Vec2(box.fLeft + FOOT_INSET, box.fBottom));
    m_pFootFixtureB = AddFoot(body, b2Vec2(box.fRight - FOOT_INSET, box.fBottom));
}

bool Character::FitsTheWorld(const Phys::CharacterDesc& desc)
{
    const Outline box(desc);
    return InRange(desc.position) && std::isfinite(Phys::AngleFromOrientation(desc.orientation)) &&
           InRange(b2Vec2(box.fLeft, box.fBottom)) && InRange(b2Vec2(box.fRight, box.fTop));
}

void Character::SetFriction(float fFriction)
{
    if (m_pFootFixtureA)
        m_pFootFixtureA->SetFriction(fFriction);
    if (m_pFootFixtureB)
        m_pFootFixtureB->SetFriction(fFriction);
}

void Character::HoldRise(float fSpeed, float fSeconds)
{
    m_bRiseHeld = std::isfinite(fSpeed) && std::isfinite(fSeconds) && fSeconds >= 0.0f;
    m_fRiseSpeed = fSpeed;
    m_fRiseFor = f64(fSeconds);
    m_fRiseTime = 0.0;
}

void Character::PreStep(float fStep)
{
    m_bInAir = true;
    b2Body* const pBody = m_RigidBody.GetLibraryBody();
    if (!pBody)
        return;
    if (m_bRiseHeld) {
        // Time is summed as the frames' times are, so at one step a frame the
        // hold ends on the step a frame-by-frame hold would.
        b2Vec2 velocity = pBody->GetLinearVelocity();
        m_bRiseHeld = velocity.y > 0.0f && m_fRiseTime <= m_fRiseFor;
        m_fRiseTime += f64(fStep);
        if (m_bRiseHeld && velocity.y != m_fRiseSpeed) {
            velocity.y = m_fRiseSpeed;
            pBody->SetLinearVelocity(velocity);
        }
    }
    for (b2ContactEdge* pEdge = pBody->GetContactList(); pEdge; pEdge = pEdge->next) {
        b2Contact* const pContact = pEdge->contact;
        if (!pContact->IsEnabled() || !pContact->IsTouching())
            continue;
        const b2Fixture* const pA = pContact->GetFixtureA();
        const b2Fixture* const pB = pContact->GetFixtureB();
        if ((IsFoot(pA) && !pB->IsSensor()) || (IsFoot(pB) && !pA->IsSensor())) {
            m_bInAir = false;
            return;
        }
    }
}

void Character::Orphan()
{
    m_RigidBody.Orphan();
    m_pBoxFixture = nullptr;
    m_pFootFixtureA = nullptr;
    m_pFootFixtureB = nullptr;
}

} // namespace Box2d
