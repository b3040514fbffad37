#pragma once
// The driver's listeners inside the library world.
#include <box2d/box2d.h>

#include "Box2DConvert.h"
#include "Box2DDrv/phys_Box2DJoint.h"
#include "Box2DDrv/phys_Box2DPhysicsDriver.h"

namespace Box2d {

// Only pre-solve acts: it hands the contact to the driver's delegate.
class MyContactListener : public b2ContactListener
{
public:
    explicit MyContactListener(Box2DPhysicsDriver& driver) : m_Driver(driver) {}

    void BeginContact(b2Contact*) override {}
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact* pContact, const b2Manifold*) override { m_Driver.PreSolve(pContact); }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

private:
    Box2DPhysicsDriver& m_Driver;
};

// The library destroys a body's joints with it: their wrappers must forget them.
class JointWatcher : public b2DestructionListener
{
public:
    void SayGoodbye(b2Joint* pJoint) override
    {
        if (Box2DJoint* const pWrapper = WrapperOf(pJoint))
            pWrapper->Orphan();
    }
    void SayGoodbye(b2Fixture*) override {}
};

class RayCastReporter : public b2RayCastCallback
{
public:
    explicit RayCastReporter(Box2DPhysicsDriver& driver) : m_Driver(driver) {}

    float ReportFixture(b2Fixture* pFixture, const b2Vec2& point, const b2Vec2& normal, float fFraction) override
    {
        return m_Driver.ReportFixture(pFixture, point, normal, fFraction);
    }

private:
    Box2DPhysicsDriver& m_Driver;
};

struct Box2DPhysicsDriver::LibraryHooks
{
    explicit LibraryHooks(Box2DPhysicsDriver& driver) : contactListener(driver), rayCastReporter(driver) {}

    MyContactListener contactListener;
    JointWatcher jointWatcher;
    RayCastReporter rayCastReporter;
};

} // namespace Box2d
