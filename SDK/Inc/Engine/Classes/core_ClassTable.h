#pragma once
// The engine's fixed class table: the descriptors of the engine classes in a
// fixed index order (0 "Core.Animatable", 1 "Core.Animation", ... 116
// "Core.CharacterController2D"). Filled once, right after the engine classes
// are registered, and published in the global pointer table. Registered
// without an entry: "Core.FuiPanel", "Core.FuiSizeBox", "Core.FuiScaleBox",
// and the classes registered after the sequence ("Core.BillboardGroup",
// "Core.SurfaceChain", "Core.Ribbon", "Core.ProjectionVolume").
#include "Tier0/Utils/util_Types.h"

namespace CU {
class FClass;
}

namespace Core {

enum : u32
{
    CLASS_TABLE_SIZE = 117, // the entries
};

// The table's CLASS_TABLE_SIZE entries; all null until the engine classes are
// registered.
CU::FClass** GetClassTable();

} // namespace Core
