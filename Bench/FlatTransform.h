#pragma once
// The hand-written floors' node transform: a local position, orientation and
// scale in a flat array, composed with its parent's the way scene nodes are.
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Bench {

struct LocalTransform
{
    Math::Vector3 position;
    Math::Quaternion orientation;
    Math::Vector3 scale;
};

// The derived transform of a child with this local transform under a parent
// whose derived transform is given.
inline void ComposeDerived(const LocalTransform& parent, const LocalTransform& local, LocalTransform& derived)
{
    derived.orientation = parent.orientation * local.orientation;
    derived.scale = parent.scale * local.scale;
    derived.position = parent.orientation * (parent.scale * local.position) + parent.position;
}

} // namespace Bench
