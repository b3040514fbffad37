#pragma once
// Base of everything that changes over time: a time range, a current time, a
// speed, a loop flag, an easing curve, notifies that fire at given times and an
// optional completion handler queued at the end of the frame in which the
// animation finishes. The animation manager ticks running animations once a frame.
#include <vector>

#include "Component/cu_Object.h"
#include "Engine/Scene/core_TickableObject.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class Animatable;
class AnimationMgr;
class AnimationNotify;

class Animation : public TickableObject, public CU::Object
{
public:
    // Easing curves of getModifiedTime.
    enum EasingMode : u32
    {
        EASE_LINEAR = 0,
        EASE_IN = 1,          // t^p
        EASE_OUT = 2,         // t^(1/p)
        EASE_IN_OUT = 3,
        EASE_EXPO_IN = 4,
        EASE_EXPO_OUT = 5,
        EASE_EXPO_IN_OUT = 6,
        EASE_SINE_IN = 7,
        EASE_SINE_OUT = 8,
        EASE_SINE_IN_OUT = 9,
        EASE_ELASTIC_IN = 10, // p is the period
        EASE_ELASTIC_OUT = 11,
        EASE_ELASTIC_IN_OUT = 12,
        EASE_BOUNCE_IN = 13,
        EASE_BOUNCE_OUT = 14,
        EASE_BOUNCE_IN_OUT = 15,
        EASE_BACK_IN = 16,
        EASE_BACK_OUT = 17,
        EASE_BACK_IN_OUT = 18
    };

    Animation();

    // One frame: notifies whose time is reached fire, the time advances (wrapping
    // when looping, finishing otherwise), apply writes the value. Nothing while
    // not playing.
    void tick(float fFrameTime) override;
    // A new animation with the same parameters, or null (here).
    virtual Animation* clone() const;
    // A new animation that plays backwards, or null (here).
    virtual Animation* reverse() const;
    virtual void setTarget(Animatable* target);
    // True: running hands the creation reference to the target, and the manager
    // stops (and so releases) the animation in the tick in which it finishes.
    virtual bool isAutoRelease() const;
    // True: the animation manager ticks it.
    virtual bool usesAnimationMgr() const;
    // Back to the start: onReset, current time = start time, finished cleared,
    // notifies re-armed. The playing flag is left alone.
    virtual void reset();
    virtual void stop();

    // Adds the notify as a child (null is ignored); it is clamped into the time
    // range and filed in the notify vector.
    void addNotify(AnimationNotify* notify);
    const std::vector<AnimationNotify*>& getNotifies() const { return m_Notifies; }
    // Takes over the caller's reference; the previous handler is released.
    void setCompletionHandler(Utils::CFuncPtrWrapper* handler);
    Utils::CFuncPtrWrapper* getCompletionHandler() const { return m_pCompletionHandler; }

    const Utils::String& getName() const { return m_Name; }
    // A child of an animatable is renamed through its registry (false when the
    // name is taken there).
    bool setName(const Utils::String& name);
    const Utils::String& getTypeName() const { return m_TypeName; }

    void setModifier(u32 nMode, float fParameter);
    void copyModifier(const Animation& other);
    u32 getEasingMode() const { return m_nEasingMode; }
    float getEasingParameter() const { return m_fEasingParameter; }
    // The eased current time: start + length * f(current / length). A length of
    // 0 counts as the end (t = 1). The elastic in-out curve stores its default
    // period when the parameter is 0.
    float getModifiedTime();
    // The bounce curve of the bounce modes.
    static float bounceTime(float t);

    Animatable* getTarget() const { return m_pTarget; }
    bool isFinished() const { return m_bFinished; }
    bool isPlaying() const { return m_bPlaying; }
    bool isLooping() const { return m_bLoop; }
    void setLoop(bool bLoop) { m_bLoop = bLoop; }
    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }
    float getStartTime() const { return m_fStartTime; }
    float getEndTime() const { return m_fEndTime; }
    void setTimeRange(float fStart, float fEnd);
    float getLength() const { return m_fEndTime - m_fStartTime; }
    float getCurrentTime() const { return m_fCurrentTime; }
    void setCurrentTime(float fTime) { m_fCurrentTime = fTime; }
    bool isRestartPending() const { return m_bRestart; }

protected:
    // Leaves the manager, removes and releases its notifies, releases the
    // completion handler.
    ~Animation() override;

    // Writes the value for the current time into the target; fFrameTime is the
    // frame time after speed and time scale (for tweens that turn by a rate).
    virtual void apply(float fFrameTime) = 0;
    // May change the frame time before it is scaled; nothing here.
    virtual void preUpdate(float& fFrameTime);
    virtual void onReset();

    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

    Animatable* m_pTarget = nullptr;               // the object animated; set when run
    Utils::String m_TypeName;                      // class tag set by each subclass ("MoveToAnim")
    Utils::String m_Name;                          // key in the target's registry
    bool m_bFinished = false;                      // a non-looping run reached its end
    bool m_bPlaying = false;                       // advances only while set
    Utils::CFuncPtrWrapper* m_pCompletionHandler = nullptr; // one reference; posted on finishing
    bool m_bLoop = false;                          // start again at the end instead of finishing
    float m_fSpeed = 1.0f;                         // factor on the frame time
    float m_fStartTime = 0.0f;                     // seconds
    float m_fTimeScale = 1.0f;                     // a second factor on the frame time
    float m_fEndTime = 0.0f;                       // seconds
    float m_fCurrentTime = 0.0f;                   // seconds
    std::vector<AnimationNotify*> m_Notifies;      // notify children, in the order added
    bool m_bRestart = false;                       // reset at the next tick before advancing
    u32 m_nEasingMode = EASE_LINEAR;               // see EasingMode
    float m_fEasingParameter = 0.0f;               // power or elastic period

private:
    friend class Animatable;
    friend class AnimationMgr;

    void fireNotifies(float fTime);
    // Advances by the scaled frame time, wrapping or finishing at the end.
    void advance(float fFrameTime);

    u32 m_nManagerEntries = 0; // entries in the manager's lists, for a clean exit
    u32 m_nManagerIndex = 0;   // where the manager's list last filed it, so removal needs no search
};

} // namespace Core
