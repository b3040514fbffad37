#pragma once
// The stored values every control descriptor shares: position and turn about
// z (degrees in files, radians in nodes), and the check that keeps a damaged
// file's NaN or infinity out of every derived transform.
#include <initializer_list>

#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_Dim.h"

namespace Core {

class FuiView;
class Node;

namespace ControlValues {

// False, with a logged line naming the control and the value, when a
// component is not a finite number.
bool IsStoredFinite(const Node& node, const char* szName, std::initializer_list<float> components);

Math::Vector2 GetPos(Node* node);
// Also the initial position, which resets come back to.
void SetPos(Node* node, const Math::Vector2& pos);
// The same, keeping the node's depth (the list views sit at their own z).
void SetPosKeepingDepth(Node* node, const Math::Vector2& pos);

// The turn about z, signed by the axis: 450 reads back as -270.
float GetRot(Node* node);
void SetRot(Node* node, const float& fDegrees);

// Sizes come from files: a negative or non-finite one is refused with a logged line.
void SetViewSize(FuiView* view, const Utils::Dim<float>& size);

} // namespace ControlValues

} // namespace Core
