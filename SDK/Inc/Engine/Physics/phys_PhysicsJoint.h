#pragma once
// Opaque handle of a joint made by a physics device.

namespace Phys {

class PhysicsJoint
{
public:
    virtual ~PhysicsJoint() = default;
};

} // namespace Phys
