#include "LibAux/Audio/oal_ALAudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALPlaybackValues.h"
#include "LibAux/Audio/oal_ALSourceManager.h"
#include "LibAux/Audio/oal_ALStreamNanager.h"
#include "Tier0/Platform/util_Thread.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

bool IsDeviceDisabled()
{
    return ALAudioDevice::getInstance()->IsDisabled();
}

} // namespace

ALAudioSource::ALAudioSource(Ad::AudioBuffer* buffer, u32 nFlags)
    : m_nFlags(nFlags), m_pBuffer(buffer), m_pALBuffer(dynamic_cast<ALAudioBuffer*>(buffer))
{
    ALSourceManager::getInstance()->Add(this);
}

ALAudioSource::~ALAudioSource()
{
    if (m_nSource != 0) {
        if (IsStream()) {
            LeaveRefill();
            alSourceStop(m_nSource);
            UnqueueAll();
        }
        alDeleteSources(1, &m_nSource);
    }
    Utils::SafeRelease(m_pBuffer);
    ALSourceManager::getInstance()->Remove(this);
}

bool ALAudioSource::IsStream() const
{
    return m_pALBuffer && m_pALBuffer->IsStream();
}

// An error left by another caller must not fail this source, and an error of
// its own must not be left for the next one.
u32 ALAudioSource::Init()
{
    if (!m_pALBuffer)
        return RESULT_FAIL;
    CheckALError(Utils::String("ALAudioSource::Init"), false);
    alGenSources(1, &m_nSource);
    if (CheckALError(Utils::String("ALAudioSource::Init"), true) || m_nSource == 0) {
        Utils::LogError("ALAudioSource: OpenAL gave no source for [%s].", m_pBuffer->GetName().c_str());
        m_nSource = 0;
        return RESULT_FAIL;
    }
    const u32* const names = m_pALBuffer->GetALBuffers();
    if (IsStream()) {
        const ALuint queue[2] = {names[0], names[1]};
        alSourceQueueBuffers(m_nSource, 2, queue);
    } else {
        alSourcei(m_nSource, AL_BUFFER, ALint(names[0]));
    }
    if (Is3D()) {
        alSourcei(m_nSource, AL_SOURCE_RELATIVE, AL_FALSE);
        SetMaxDistance(DEFAULT_MAX_DISTANCE_3D);
    } else {
        alSourcei(m_nSource, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    SetVolume(1.0f);
    if (CheckALError(Utils::String("ALAudioSource::Init"), true)) {
        Utils::LogError("ALAudioSource: OpenAL cannot play [%s].", m_pBuffer->GetName().c_str());
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

void ALAudioSource::JoinRefill()
{
    ALStreamNanager* const streams = ALStreamNanager::getInstance();
    Utils::ScopedLock lock(streams->GetLock());
    streams->AddStream(this);
}

// Once this returns no refill pass is at work on the source, and none will be.
void ALAudioSource::LeaveRefill()
{
    ALStreamNanager* const streams = ALStreamNanager::getInstance();
    Utils::ScopedLock lock(streams->GetLock());
    streams->RemoveStream(this);
}

u32 ALAudioSource::Play()
{
    if (IsDeviceDisabled())
        return RESULT_FAIL;
    if (IsPlaying())
        return RESULT_OK;
    if (IsStream())
        JoinRefill();
    alSourcePlay(m_nSource);
    m_bHalted = false;
    m_bStarted = true;
    return RESULT_OK;
}

u32 ALAudioSource::Pause()
{
    if (!m_bStarted)
        return RESULT_FAIL;
    if (IsStream())
        LeaveRefill();
    alSourcePause(m_nSource);
    m_bHalted = true;
    return RESULT_OK;
}

u32 ALAudioSource::Stop()
{
    if (!m_bStarted)
        return RESULT_FAIL;
    if (IsStream()) {
        LeaveRefill();
        ResetStream();
    } else {
        alSourceStop(m_nSource);
    }
    m_bHalted = true;
    return RESULT_OK;
}

u32 ALAudioSource::Rewind()
{
    if (!m_bStarted || IsDeviceDisabled())
        return RESULT_FAIL;
    const bool bWasPlaying = !m_bHalted;
    if (IsStream()) {
        Stop();
        if (bWasPlaying)
            Play();
    } else {
        alSourceRewind(m_nSource);
        if (bWasPlaying)
            alSourcePlay(m_nSource);
    }
    return RESULT_OK;
}

bool ALAudioSource::IsPlaying()
{
    if (IsStream())
        return !m_bHalted;
    ALint state = AL_INITIAL;
    alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool ALAudioSource::IsPaused()
{
    ALint state = AL_INITIAL;
    alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

bool ALAudioSource::IsStopped()
{
    ALint state = AL_INITIAL;
    alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void ALAudioSource::SetLoop(bool bLoop)
{
    m_bLoop = bLoop;
    if (!IsStream())
        alSourcei(m_nSource, AL_LOOPING, bLoop ? AL_TRUE : AL_FALSE);
}

void ALAudioSource::SetVolume(float fVolume)
{
    m_fVolume = UsableGain(fVolume);
    alSourcef(m_nSource, AL_GAIN, UsableGain(ALAudioDevice::getInstance()->GetMasterVolume() * m_fVolume));
}

float ALAudioSource::GetPitch()
{
    ALfloat pitch = 1.0f;
    alGetSourcef(m_nSource, AL_PITCH, &pitch);
    return pitch;
}

void ALAudioSource::SetPitch(float fPitch)
{
    if (!IsUsablePitch(fPitch)) {
        Utils::LogError("ALAudioSource: pitch %g of [%s] refused.", double(fPitch), m_pBuffer->GetName().c_str());
        return;
    }
    alSourcef(m_nSource, AL_PITCH, fPitch);
}

Math::Vector3 ALAudioSource::GetPosition()
{
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(m_nSource, AL_POSITION, &x, &y, &z);
    return Math::Vector3(x, y, z);
}

u32 ALAudioSource::SetPosition(const Math::Vector3& position)
{
    if (!Is3D())
        return RESULT_FAIL;
    alSource3f(m_nSource, AL_POSITION, position.x, position.y, position.z);
    return RESULT_OK;
}

Math::Vector3 ALAudioSource::GetVelocity()
{
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(m_nSource, AL_VELOCITY, &x, &y, &z);
    return Math::Vector3(x, y, z);
}

u32 ALAudioSource::SetVelocity(const Math::Vector3& velocity)
{
    if (!Is3D())
        return RESULT_FAIL;
    alSource3f(m_nSource, AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    return RESULT_OK;
}

void ALAudioSource::SetMaxDistance(float fDistance)
{
    alSourcef(m_nSource, AL_MAX_DISTANCE, fDistance);
}

float ALAudioSource::GetMaxDistance()
{
    ALfloat distance = 0.0f;
    alGetSourcef(m_nSource, AL_MAX_DISTANCE, &distance);
    return distance;
}

void ALAudioSource::UnqueueAll()
{
    ALint queued = 0;
    alGetSourcei(m_nSource, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint name = 0;
        alSourceUnqueueBuffers(m_nSource, 1, &name);
    }
}

void ALAudioSource::ResetStream()
{
    alSourceStop(m_nSource);
    UnqueueAll();
    m_pALBuffer->RewindStream();
    const u32* const names = m_pALBuffer->GetALBuffers();
    m_pALBuffer->FillStreamBuffer(names[0]);
    m_pALBuffer->FillStreamBuffer(names[1]);
    const ALuint queue[2] = {names[0], names[1]};
    alSourceQueueBuffers(m_nSource, 2, queue);
    m_bDraining = false;
}

// Without a current context (the device suspended) every query answers its
// default, so the step does nothing.
bool ALAudioSource::UpdateStream()
{
    ALint state = AL_PLAYING;
    alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
    if (m_bDraining) {
        if (state == AL_PLAYING)
            return true;
        // The last chunk has been heard to its end.
        ResetStream();
        m_bHalted = true;
        return false;
    }
    ALint processed = 0;
    alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &processed);
    // One chunk a pass while it plays; a stream that ran dry because the refill
    // fell behind gets every spent buffer refilled before it starts again.
    const ALint refills = state == AL_PLAYING ? std::min<ALint>(processed, 1) : processed;
    for (ALint i = 0; i < refills && !m_bDraining; ++i)
        RefillOneBuffer();
    if (!m_bDraining && state != AL_PLAYING)
        alSourcePlay(m_nSource);
    return true;
}

void ALAudioSource::RefillOneBuffer()
{
    ALuint name = 0;
    alSourceUnqueueBuffers(m_nSource, 1, &name);
    if (m_pALBuffer->FillStreamBuffer(name) == 0) {
        if (!m_bLoop) {
            // What is still queued holds the sound's last chunk: let it play out.
            m_bDraining = true;
            return;
        }
        m_pALBuffer->RewindStream();
        m_pALBuffer->FillStreamBuffer(name);
    }
    alSourceQueueBuffers(m_nSource, 1, &name);
}

} // namespace OAL
