#pragma once
// The 2D particle system hanging on a skeleton tag, for the particle notifies.
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_IParticleSystem2D.h"
#include "Engine/Scene/core_ISkeleton2D.h"

namespace Core {

// Null without a skeleton, without the tag, or when the tag holds no particle system.
inline IParticleSystem2D* GetTagParticles(const ISkeleton2D* skeleton, const Utils::String& tagName)
{
    return skeleton ? dynamic_cast<IParticleSystem2D*>(skeleton->getTagEntity(tagName)) : nullptr;
}

} // namespace Core
