#pragma once
// Base of the lights of the 3D pipeline: an entity with a light colour.
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/Tweens/core_RGBAProtocal.h"

namespace Core {

class LightEntity : public Entity, public RGBAProtocal
{
public:
    const Math::AABB& getBoundingBox() override { return m_LocalBox; }
    LightEntity* asLightEntity() override { return this; }
    // The light colour; colour tweens reach it through RGBAProtocal.
    const Math::ColourValue& getColor() const override { return m_Colour; }
    void setColor(const Math::ColourValue& colour) override { m_Colour = colour; }

protected:
    LightEntity();
    ~LightEntity() override = default;

private:
    Math::AABB m_LocalBox;      // null
    Math::ColourValue m_Colour; // opaque white
};

} // namespace Core
