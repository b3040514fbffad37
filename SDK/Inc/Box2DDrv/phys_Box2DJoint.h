#pragma once
// A library joint behind Phys::PhysicsJoint.
#include "Engine/Physics/phys_PhysicsJoint.h"

class b2Joint;

namespace Box2d {

class Box2DJoint : public Phys::PhysicsJoint
{
public:
    // Hooks itself into the joint's user data, so the world can report the
    // joint's end when one of its bodies is destroyed.
    explicit Box2DJoint(b2Joint* pJoint);
    // Destroys the library joint, unless the wrapper is orphaned.
    ~Box2DJoint() override;
    Box2DJoint(const Box2DJoint&) = delete;
    Box2DJoint& operator=(const Box2DJoint&) = delete;

    b2Joint* GetLibraryJoint() const { return m_pJoint; }
    // The library joint is gone (with its world or one of its bodies).
    void Orphan() { m_pJoint = nullptr; }

private:
    b2Joint* m_pJoint;
};

} // namespace Box2d
