#pragma once
// Shows what a render-to-texture target draws (a 3D level, an off-screen 2D
// view) as a 2D sprite. The target redraws its texture every frame; the
// visualiser only shows it, through an inner sprite it submits itself.
#include "Engine/Render2D/core_Compounded2D.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_Dim.h"

namespace Core {

class RenderToTexture2D;
class Sprite;

class Rtt2DVisualizer : public Compounded2D
{
public:
    // One reference for the caller.
    static Rtt2DVisualizer* create(const Utils::Dim<int>& size);

    // Creates or resizes the target and shows its texture.
    void setSize(const Utils::Dim<int>& size);
    Utils::Dim<int> getSize() const;
    Math::Vector2 getAnchorPoint() const;
    void setAnchorPoint(const Math::Vector2& anchor);
    // Builds the level and hands it to the target's render system.
    void setLevelFile(const Utils::String& fileName);

    Sprite* getInnerSprite() const { return m_pInnerSprite; }
    RenderToTexture2D* getRenderTarget() const { return m_pRenderTarget; }

    const Math::AABB& getBoundingBox() override;
    void setColor(const Math::ColourValue&) override {}
    void draw() override;

protected:
    Rtt2DVisualizer();
    ~Rtt2DVisualizer() override;

private:
    Sprite* m_pInnerSprite = nullptr;              // one reference; null until sized
    RenderToTexture2D* m_pRenderTarget = nullptr;  // one reference
};

} // namespace Core
