#pragma once
// The registered descriptors of the user-interface classes, looked up once so
// that constructors need no name lookups.
#include "Component/cu_Class.h"

namespace Core {

enum UIClassId
{
    UI_CLASS_CONTROL,
    UI_CLASS_RESPONDER,
    UI_CLASS_VIEW,
    UI_CLASS_COUNT
};

// The descriptor registered under the class's name (registering the classes
// on first use); null only when the class service refused it.
CU::FClass* GetUIClass(UIClassId id);

} // namespace Core
