#pragma once
// The default scene transition: the outgoing scene's last picture (black on
// the first switch) stays on screen for 0.2 s of frame time, then the
// incoming scene takes over.
#include "Engine/Director/core_SceneTransition.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class Trigger;

class CSceneTransitionEmpty : public CSceneTransition
{
public:
    static constexpr float FREEZE_SECONDS = 0.2f;

    // A new transition holding one reference.
    static CSceneTransitionEmpty* Create();

protected:
    CSceneTransitionEmpty() = default;
    // A freeze trigger still waiting goes with the transition.
    ~CSceneTransitionEmpty() override;

    // Done as soon as the trigger that ends the freeze went without firing
    // (the triggers were cleared): the screen does not stay frozen.
    void Update(float fDeltaTime) override;
    // Capture A as a sprite filling the view under the child "inNode", and a
    // trigger that marks the transition done after the freeze.
    void Begin() override;

private:
    class FreezeEnd;

    // Whether the freeze trigger still exists: it holds the callback's other reference.
    bool IsFreezeWaiting() const;

    Utils::CFuncPtrWrapper* m_pFreezeEnd = nullptr; // one reference beside the trigger's
    Trigger* m_pFreezeTrigger = nullptr;            // the trigger manager's; valid while IsFreezeWaiting
};

} // namespace Core
