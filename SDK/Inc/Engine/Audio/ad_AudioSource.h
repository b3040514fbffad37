#pragma once
// One playing voice over an audio buffer. The device's CreateSource makes it;
// the caller owns the one reference it gets. Volume is the source's own, the
// gain heard is the device's master volume times it.
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Ad {

class AudioBuffer;

class AudioSource : public Utils::RefCount
{
public:
    // 0, or 31 while the device is disabled.
    virtual u32 Play() = 0;
    // 31 before the first Play.
    virtual u32 Pause() = 0;
    virtual u32 Stop() = 0;
    virtual u32 Rewind() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsStopped() = 0;
    virtual bool IsLooping() = 0;
    virtual void SetLoop(bool bLoop) = 0;
    // No reference is added.
    virtual AudioBuffer* GetBuffer() = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float fVolume) = 0;
    virtual float GetPitch() = 0;
    virtual void SetPitch(float fPitch) = 0;
    virtual Math::Vector3 GetPosition() = 0;
    // 31 unless the source was made as a 3D source.
    virtual u32 SetPosition(const Math::Vector3& position) = 0;
    virtual Math::Vector3 GetVelocity() = 0;
    virtual u32 SetVelocity(const Math::Vector3& velocity) = 0;
    virtual void SetMaxDistance(float fDistance) = 0;
    virtual float GetMaxDistance() = 0;

protected:
    ~AudioSource() override = default;
};

} // namespace Ad
