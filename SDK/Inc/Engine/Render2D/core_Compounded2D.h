#pragma once
// Base of 2D visuals made of other entities (skeletons, render-to-texture
// visualisers): no vertices of their own; the 2D pipeline calls draw, which
// submits the parts one by one.
#include "Engine/Scene/core_Entity2D.h"

namespace Core {

class Compounded2D : public Entity2D
{
public:
    bool isSimple() const override { return false; }
    virtual void draw() {}

protected:
    Compounded2D();
    ~Compounded2D() override = default;
};

} // namespace Core
