#pragma once
// The geometry entity's descriptor, base of the descriptors of models and of
// the 3D particle classes. It carries the entity's one key, "InitVisible".
#include "Classes/VisibleInstance.h"

namespace Core {

class FClass_GeomEntity : public VisibleInstanceClass<CU::FCComponent>
{
public:
    FClass_GeomEntity();
};

} // namespace Core
