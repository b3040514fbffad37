#pragma once
// The 2D skeleton classes and the 2D particle system that hangs on their
// tags: the particle system under "Core.Simple2D", the
// bone under "Core.Node", the skeleton under "Core.Compounded2D" and its
// animation under "Core.Animation". All four are creatable by name.
#include "Engine/Render2D/core_Render2DClasses.h"

namespace Core {

class ParticleSystem2D;
class Bone2D;
class Skeleton2D;
class Ske2DAnim;

CORE_ENGINE_CLASS(ParticleSystem2D, Simple2D, "Core.ParticleSystem2D");
CORE_ENGINE_CLASS(Bone2D, Node, "Core.Bone2D");
CORE_ENGINE_CLASS(Skeleton2D, Compounded2D, "Core.Skeleton2D");
CORE_ENGINE_CLASS(Ske2DAnim, Animation, "Core.Ske2DAnim");

} // namespace Core
