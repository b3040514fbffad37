#pragma once
// Surface of a driver body: friction and restitution live on the library fixtures.
#include "Engine/Physics/phys_Material.h"

class b2Body;

namespace Box2d {

class Box2DMaterial : public Phys::Material
{
public:
    explicit Box2DMaterial(b2Body* pBody) : m_pBody(pBody) {}

    // Written to every fixture of the body (an edge chain's edges all agree),
    // read from the most recent one; a body without fixtures answers 0.
    void SetFriction(float fFriction) override;
    float GetFriction() const override;
    void SetRestitution(float fRestitution) override;
    float GetRestitution() const override;

    // The world is gone: the material keeps its surface type and touches nothing.
    void Orphan() { m_pBody = nullptr; }

private:
    b2Body* m_pBody;
};

} // namespace Box2d
