#pragma once
// The engine's fixed class table: the descriptors of the engine classes in a
// fixed index order (0 "Core.Animatable", 1 "Core.Animation", ... 116
// "Core.CharacterController2D"), then the engine classes content may also
// name that have no index of their own ("Core.BillboardGroup",
// "Core.SurfaceChain", "Core.Ribbon", "Core.ProjectionVolume"). Filled once,
// right after the engine classes are registered, and published in the global
// pointer table; "Core.FuiPanel", "Core.FuiSizeBox" and "Core.FuiScaleBox"
// are registered but have no entry.
#include "Tier0/Utils/util_Types.h"

namespace CU {
class FClass;
}

namespace Core {

enum : u32
{
    CLASS_TABLE_SIZE = 117,  // the indexed entries
    CLASS_TABLE_EXTRA = 4,   // the entries after them
    CLASS_TABLE_ENTRIES = CLASS_TABLE_SIZE + CLASS_TABLE_EXTRA
};

// The table's CLASS_TABLE_ENTRIES entries; all null until the engine classes
// are registered.
CU::FClass** GetClassTable();

} // namespace Core
