#pragma once
// A collider over geometry data; it makes no body.
#include "Engine/Physics/core_Collider.h"

namespace Core {

class ColliderGeomData : public Collider
{
public:
    // One reference, collider defaults.
    static ColliderGeomData* Create();

protected:
    ColliderGeomData();
    ~ColliderGeomData() override = default;
};

} // namespace Core
