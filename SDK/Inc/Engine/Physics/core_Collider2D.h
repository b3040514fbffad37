#pragma once
// Base of the 2D box, circle and polygon colliders.
#include "Engine/Physics/core_Collider.h"

namespace Core {

class Collider2D : public Collider
{
public:
    // Reserved: every 2D collider answers false and nothing asks.
    virtual bool GetReserved() const { return false; }

protected:
    Collider2D();
    ~Collider2D() override = default;
};

} // namespace Core
