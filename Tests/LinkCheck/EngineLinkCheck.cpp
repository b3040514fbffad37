// Linked with every object of the engine library and no render device
// implementation: the build fails if engine code needs GL (or any other
// device library) to link.
#include "Engine/Runtime/core_Global.h"

int main()
{
    return Core::__PTR_GLOBAL ? 0 : 1;
}
