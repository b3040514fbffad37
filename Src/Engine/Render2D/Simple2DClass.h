#pragma once
// The descriptor of "Core.Simple2D", which the 2D visuals' descriptors extend.
#include "Classes/VisibleInstance.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Render2D/core_Simple2D.h"

namespace Core {

class FClass_Simple2D : public VisibleInstanceClass<CU::FCComponent>
{
public:
    FClass_Simple2D();

protected:
    // "BlendType", "SrcFunc" and "DstFunc", for the classes that offer them.
    void addBlendProperties();
};

} // namespace Core
