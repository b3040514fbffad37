#include "Engine/Render2D/core_Compounded2D.h"

#include "Engine/Render2D/core_Render2DClasses.h"

namespace Core {

Compounded2D::Compounded2D()
{
    setClass(GetEngineClass<Compounded2D>());
}

} // namespace Core
