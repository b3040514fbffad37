#include "Engine/Geometry/core_SkeletonAnimation.h"

#include "Engine/Geometry/core_GeometryClasses.h"
#include "Engine/Geometry/core_Model.h"

namespace Core {

const char* const SkeletonAnimation::TYPE_NAME = "SkeAnim";

SkeletonAnimation* SkeletonAnimation::create(Model* model, float fStartTime, float fEndTime)
{
    return new SkeletonAnimation(model, fStartTime, fEndTime);
}

SkeletonAnimation::SkeletonAnimation(Model* model, float fStartTime, float fEndTime) : m_pModel(model)
{
    setClass(GetEngineClass<SkeletonAnimation>());
    m_TypeName = TYPE_NAME;
    setTimeRange(fStartTime, fEndTime);
    setCurrentTime(fStartTime);
}

void SkeletonAnimation::apply(float /*fFrameTime*/)
{
    if (m_pModel)
        m_pModel->onSkeletonAnimationApplied(this);
}

void SkeletonAnimation::applyToModel()
{
    if (m_pModel)
        m_pModel->sampleAnimation(getCurrentTime());
}

} // namespace Core
