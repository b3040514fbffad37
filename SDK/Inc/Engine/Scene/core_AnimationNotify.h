#pragma once
// Base of the notifies of an animation: a component child of the animation that
// fires once per pass when the animation's time reaches the notify's time.
// Native-code notifies are queued to the end of the frame; every other type
// acts at once, in the middle of the animation's tick.
#include "Component/cu_Component.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class Animation;

class AnimationNotify : public CU::Component
{
public:
    enum Type : u32
    {
        TYPE_SOUND = 1,
        TYPE_NATIVE_CODE = 2,      // queued to the end of the frame
        TYPE_PLAY_PARTICLES = 31,
        TYPE_STOP_PARTICLES = 32,
        TYPE_CHANGE_ATTACHMENT = 33
    };

    // Takes back what the notify did; nothing here.
    virtual void revert();
    // The notify's action.
    virtual void trigger() = 0;
    // The handler's target: calls trigger. The arguments are ignored.
    u64 execute(u64, u64, u64);

    float getTime() const { return m_fTime; }
    void setTime(float fTime) { m_fTime = fTime; }
    bool isFired() const { return m_bFired; }
    void setFired(bool bFired) { m_bFired = bFired; }
    u32 getType() const { return m_nType; }
    // What the animation calls (or queues) when the notify fires.
    Utils::CFuncPtrWrapper* getHandler() const { return m_pHandler; }
    Animation* getAnimation() const { return m_pAnimation; }
    void setAnimation(Animation* animation) { m_pAnimation = animation; }

protected:
    explicit AnimationNotify(u32 nType);
    // Releases the handler; a firing still queued then calls nothing.
    ~AnimationNotify() override;

private:
    class Callback;

    float m_fTime = 0.0f;                   // seconds into the animation
    bool m_bFired = false;                  // cleared by the animation's reset
    Utils::CFuncPtrWrapper* m_pHandler;     // one reference, calls execute
    u32 m_nType;                            // see Type
    Animation* m_pAnimation = nullptr;      // the owning animation, set when added
};

} // namespace Core
