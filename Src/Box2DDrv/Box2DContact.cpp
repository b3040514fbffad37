#include "Box2DDrv/phys_Box2DContact.h"

#include "Box2DConvert.h"
#include "Box2DDrv/phys_Box2DRigidBody.h"

namespace Box2d {

Phys::PhysicsBody* Box2DContact::GetBodyA() const
{
    return m_pContact ? WrapperOf(m_pContact->GetFixtureA()->GetBody()) : nullptr;
}

Phys::PhysicsBody* Box2DContact::GetBodyB() const
{
    return m_pContact ? WrapperOf(m_pContact->GetFixtureB()->GetBody()) : nullptr;
}

void Box2DContact::SetEnabled(bool bEnabled)
{
    if (m_pContact)
        m_pContact->SetEnabled(bEnabled);
}

bool Box2DContact::IsEnabled() const { return m_pContact && m_pContact->IsEnabled(); }

void Box2DContact2::SetNext(b2Contact* pContact)
{
    while (pContact) {
        const bool bPlain = pContact->GetFixtureA()->GetUserData().pointer == 0 &&
                            pContact->GetFixtureB()->GetUserData().pointer == 0;
        if (bPlain && pContact->IsTouching())
            break;
        pContact = pContact->GetNext();
    }
    m_pContact = pContact;
}

void Box2DContact2::Next()
{
    if (m_pContact)
        SetNext(m_pContact->GetNext());
}

} // namespace Box2d
