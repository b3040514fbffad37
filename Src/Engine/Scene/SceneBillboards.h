#pragma once
// What a scene manager asks of billboard groups: a new group per material, its
// node, emptying it every frame and taking billboards from it. Defined with the
// billboard groups (Engine/Visual3D), which sit above the scene.
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class BillboardGroup;
class Node;

namespace SceneBillboards {

// A new group (one reference, a pool of one) textured with the material name.
BillboardGroup* CreateGroup(const Utils::String& materialName);
// Attaches the group to the node, which takes over the reference.
void Attach(Node* node, BillboardGroup* group);
void Clear(BillboardGroup* group);
// A billboard at the position, size × size, in the colour; false when the
// group's pool is exhausted.
bool Add(BillboardGroup* group, const Math::Vector3& position, const Math::ColourValue& colour, float fSize);

} // namespace SceneBillboards

} // namespace Core
