#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"

#include "Animation/TagParticles.h"
#include "Engine/Animation/core_AnimationClasses.h"

namespace Core {

AnmNotify_Ske2ParStop::AnmNotify_Ske2ParStop() : AnimationNotify(TYPE_STOP_PARTICLES)
{
    setClass(GetEngineClass<AnmNotify_Ske2ParStop>());
}

AnmNotify_Ske2ParStop* AnmNotify_Ske2ParStop::create(ISkeleton2D* skeleton, const Utils::String& tagName)
{
    AnmNotify_Ske2ParStop* notify = new AnmNotify_Ske2ParStop();
    notify->m_pSkeleton = skeleton;
    notify->m_TagName = tagName;
    return notify;
}

void AnmNotify_Ske2ParStop::trigger()
{
    if (IParticleSystem2D* particles = GetTagParticles(m_pSkeleton, m_TagName))
        particles->stop();
}

} // namespace Core
