#pragma once
// Base of every 2D visual: an entity with a colour and a lightness that its
// vertices carry.
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/Tweens/core_RGBAProtocal.h"

namespace Core {

class Entity2D : public Entity, public RGBAProtocal
{
public:
    virtual void setLightness(float fLightness) { m_fLightness = fLightness; }
    float getLightness() const { return m_fLightness; }
    // Final: the 2D pipeline reads it for every entity it is handed.
    const Math::ColourValue& getColor() const final { return m_Colour; }
    // Each 2D class stores the colour and refreshes its vertices.
    void setColor(const Math::ColourValue& colour) override = 0;
    // False for entities that draw themselves (compounds).
    virtual bool isSimple() const { return true; }
    Entity2D* asEntity2D() final { return this; }

protected:
    Entity2D();
    ~Entity2D() override = default;

    Math::ColourValue m_Colour;   // opaque white
    float m_fLightness = 0.0f;    // per-vertex shading value
};

} // namespace Core
