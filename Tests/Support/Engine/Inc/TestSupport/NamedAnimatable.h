#pragma once
// An animatable that files its animation children by name, as sprites and
// cutscenes do, and writes down which of them started and stopped.
#include <vector>

#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_Animation.h"

namespace TestSupport {

class NamedAnimatable : public Core::Animatable
{
public:
    std::vector<Core::Animation*> m_Started;
    std::vector<Core::Animation*> m_Stopped;

protected:
    void onChildAdded(CU::Component* child) override
    {
        if (Core::Animation* animation = dynamic_cast<Core::Animation*>(child))
            registerAnimation(animation);
    }
    void onChildRemoved(CU::Component* child) override
    {
        if (Core::Animation* animation = dynamic_cast<Core::Animation*>(child))
            unregisterAnimation(animation);
    }
    void onAnimationStarted(Core::Animation* animation) override { m_Started.push_back(animation); }
    void onAnimationStopped(Core::Animation* animation) override { m_Stopped.push_back(animation); }
};

} // namespace TestSupport
