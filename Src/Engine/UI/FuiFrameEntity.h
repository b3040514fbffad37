#pragma once
// The frame a view draws and hit-tests until sprites and nine-slice sheets
// exist: a plain rectangle of the view's size, placed by the anchor point the
// way a sprite quad is, with the colour and rest colour a frame carries. It is
// named after the file it stands for, so frame names behave as they will.
#include "Engine/Scene/core_Entity2D.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_Dim.h"

namespace Core {

class FuiFrameEntity : public Entity2D
{
public:
    // One reference for the caller; never null.
    static FuiFrameEntity* create(const Utils::String& fileName);

    const Math::AABB& getBoundingBox() override { return m_Box; }
    void setColor(const Math::ColourValue& colour) override { m_Colour = colour; }

    const Utils::Dim<float>& getFrameSize() const { return m_Size; }
    void setFrameSize(const Utils::Dim<float>& size);
    const Math::Vector2& getAnchorPoint() const { return m_vAnchor; }
    void setAnchorPoint(const Math::Vector2& anchor);
    const Math::ColourValue& getRestColor() const { return m_RestColour; }
    void setRestColor(const Math::ColourValue& colour) { m_RestColour = colour; }

private:
    FuiFrameEntity() = default;
    ~FuiFrameEntity() override = default;
    void rebuildBox();

    Utils::Dim<float> m_Size;
    Math::Vector2 m_vAnchor;
    Math::ColourValue m_RestColour;  // opaque white
    Math::AABB m_Box{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Core
