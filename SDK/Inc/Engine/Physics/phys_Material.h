#pragma once
// Surface of a body: friction, bounce and a surface type that only the game interprets.
#include "Tier0/Utils/util_Types.h"

namespace Phys {

class Material
{
public:
    virtual ~Material() = default;

    virtual void SetFriction(float fFriction) = 0;
    virtual float GetFriction() const = 0;
    virtual void SetRestitution(float fRestitution) = 0;
    virtual float GetRestitution() const = 0;

    // Copied from the collider's "SurfaceType"; read directly by the game.
    u32 m_nSurfaceType = 0;
};

} // namespace Phys
