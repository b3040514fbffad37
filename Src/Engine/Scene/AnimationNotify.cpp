#include "Engine/Scene/core_AnimationNotify.h"

#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

// Calls execute on its notify. A native-code firing waits in the handler queue
// with a reference to the handler; should the notify die before the queue
// runs, the destructor cuts the link and the queued call does nothing.
class AnimationNotify::Callback : public Utils::CFunctionPtr
{
public:
    explicit Callback(AnimationNotify* notify) : m_pNotify(notify) {}
    u64 invoke(u64 a, u64 b, u64 c) override { return m_pNotify ? m_pNotify->execute(a, b, c) : 0; }

    AnimationNotify* m_pNotify;
};

AnimationNotify::AnimationNotify(u32 nType)
    : m_pHandler(new Utils::CFuncPtrWrapper(new Callback(this))), m_nType(nType)
{
    setClass(GetEngineClass<AnimationNotify>());
}

AnimationNotify::~AnimationNotify()
{
    static_cast<Callback*>(m_pHandler->getCallback())->m_pNotify = nullptr;
    Utils::SafeRelease(m_pHandler);
}

u64 AnimationNotify::execute(u64, u64, u64)
{
    trigger();
    return 0;
}

void AnimationNotify::revert()
{
}

} // namespace Core
