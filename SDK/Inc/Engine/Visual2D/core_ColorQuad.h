#pragma once
// A plain rectangle in one colour (backgrounds, fades, overlays): one quad over
// "core/white.tex" from its minimum corner, anchor point (0, 0).
#include "Engine/Render2D/core_Simple2D.h"

namespace Core {

class ColorQuad : public Simple2D
{
public:
    // One reference for the caller; null when the quad cannot be had.
    static ColorQuad* create(const Math::ColourValue& colour, float width, float height);

    // Negative or non-finite sides count as 0 (the box needs its minimum at or
    // below its maximum). The anchor point survives.
    void setSize(const Math::Vector2& size);
    Math::Vector2 getSize() const;

protected:
    ColorQuad();
    ~ColorQuad() override = default;
};

} // namespace Core
