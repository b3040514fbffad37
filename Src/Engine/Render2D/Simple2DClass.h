#pragma once
// The descriptor base of every flat visual: the entity's initial visibility and
// the blend settings. A concrete class's descriptor derives from it and adds
// its own properties.
#include "Component/cu_Class.h"

namespace Core {

class FClass_Simple2D : public CU::FCComponent
{
public:
    FClass_Simple2D();
};

} // namespace Core
