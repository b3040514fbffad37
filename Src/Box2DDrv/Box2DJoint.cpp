#include "Box2DDrv/phys_Box2DJoint.h"

#include "Box2DConvert.h"

namespace Box2d {

Box2DJoint::Box2DJoint(b2Joint* pJoint) : m_pJoint(pJoint)
{
    if (m_pJoint)
        m_pJoint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

Box2DJoint::~Box2DJoint()
{
    if (!m_pJoint)
        return;
    m_pJoint->GetUserData().pointer = 0;
    m_pJoint->GetBodyA()->GetWorld()->DestroyJoint(m_pJoint);
}

} // namespace Box2d
