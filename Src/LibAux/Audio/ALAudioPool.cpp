#include "LibAux/Audio/oal_ALAudioPool.h"

#include <AL/al.h>

#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALPlaybackValues.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

// Room for the one-shots a busy scene has playing, so a warm frame's plays do not allocate.
const size_t EXPECTED_ONE_SHOTS = 64;

} // namespace

ALAudioPool::ALAudioPool()
{
    m_OneShots.reserve(EXPECTED_ONE_SHOTS);
}

u32 ALAudioPool::Preload(const Utils::String& fileName)
{
    if (fileName.empty())
        return RESULT_FAIL;
    if (m_Buffers.count(fileName) != 0)
        return RESULT_OK;
    Base::Resource* resource = ALAudioDevice::getInstance()->GetResourceManager().LoadResource(
        fileName, ALBufferDesc::TYPE_ID, ALAudioBuffer::MODE_SAMPLE, Base::RESOURCE_SHARED);
    ALAudioBuffer* const buffer = dynamic_cast<ALAudioBuffer*>(resource);
    if (!buffer) {
        Utils::SafeRelease(resource);
        return RESULT_FAIL;
    }
    SBufferDesc record;
    record.m_pBuffer = buffer;
    record.m_Parked.reserve(size_t(MAX_COPIES_PER_FILE));
    m_Buffers.emplace(fileName, std::move(record));
    return RESULT_OK;
}

// A buffer OpenAL still plays cannot be deleted (it would leak and leave an
// error pending), so the sources go first.
void ALAudioPool::Clear()
{
    for (const auto& oneShot : m_OneShots)
        DeleteSource(oneShot.first);
    m_OneShots.clear();
    for (const auto& loop : m_Loops)
        DeleteSource(loop.second);
    m_Loops.clear();
    for (auto& entry : m_Buffers) {
        for (u32 source : entry.second.m_Parked)
            DeleteSource(source);
        entry.second.m_Parked.clear();
    }
    for (auto& entry : m_Buffers)
        Utils::SafeRelease(entry.second.m_pBuffer);
    m_Buffers.clear();
}

ALAudioPool::SBufferDesc* ALAudioPool::FindPlayable(const Utils::String& fileName)
{
    if (!m_bEnabled || ALAudioDevice::getInstance()->IsDisabled())
        return nullptr;
    const BufferMap::iterator found = m_Buffers.find(fileName);
    return found != m_Buffers.end() ? &found->second : nullptr;
}

u32 ALAudioPool::Play(const Utils::String& fileName, float fVolume, float fPitch)
{
    SBufferDesc* const record = FindPlayable(fileName);
    if (!record || record->m_nPlaying >= m_nMaxPerFile)
        return RESULT_FAIL;
    const u32 source = StartSource(*record, fileName, fVolume, fPitch, false);
    if (source == 0)
        return RESULT_FAIL;
    m_OneShots.emplace_back(source, record);
    ++record->m_nPlaying;
    return RESULT_OK;
}

u32 ALAudioPool::PlayLoop(const Utils::String& fileName, float fVolume, float fPitch)
{
    SBufferDesc* const record = FindPlayable(fileName);
    if (!record || m_Loops.count(fileName) != 0)
        return RESULT_FAIL;
    const u32 source = StartSource(*record, fileName, fVolume, fPitch, true);
    if (source == 0)
        return RESULT_FAIL;
    m_Loops.emplace(fileName, source);
    return RESULT_OK;
}

void ALAudioPool::StopLoop(const Utils::String& fileName)
{
    const auto found = m_Loops.find(fileName);
    if (found == m_Loops.end())
        return;
    DeleteSource(found->second);
    m_Loops.erase(found);
}

// An error another caller left pending is cleared first, so that the check
// after generating sees only this play's own; a source generated all the same
// by a failed call is not left behind.
u32 ALAudioPool::StartSource(SBufferDesc& record, const Utils::String& fileName, float fVolume, float fPitch,
                             bool bLoop)
{
    CheckALError(Utils::String("ALAudioPool"), false);
    ALuint source = 0;
    if (!record.m_Parked.empty()) {
        source = record.m_Parked.back();
        record.m_Parked.pop_back();
    } else {
        alGenSources(1, &source);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            Utils::Log("alGetError() != AL_NO_ERROR [%x], Sources in queue [%d]", unsigned(error),
                       int(m_OneShots.size()));
            if (source != 0 && alIsSource(source))
                alDeleteSources(1, &source);
            return 0;
        }
        const ALAudioBuffer* const buffer = static_cast<const ALAudioBuffer*>(record.m_pBuffer);
        alSourcei(source, AL_BUFFER, ALint(buffer->GetALBuffers()[0]));
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    if (!(fVolume >= 0.0f && std::isfinite(fVolume)))
        Utils::LogError("ALAudioPool: volume %g of [%s] refused; 0 used.", double(fVolume), fileName.c_str());
    if (!IsUsablePitch(fPitch)) {
        Utils::LogError("ALAudioPool: pitch %g of [%s] refused; 1 used.", double(fPitch), fileName.c_str());
        fPitch = 1.0f;
    }
    alSourcei(source, AL_LOOPING, bLoop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, UsableGain(ALAudioDevice::getInstance()->GetMasterVolume() * UsableGain(fVolume)));
    alSourcef(source, AL_PITCH, fPitch);
    alSourcePlay(source);
    return source;
}

void ALAudioPool::DeleteSource(u32 nSource)
{
    alSourceStop(nSource);
    alDeleteSources(1, &nSource);
}

// One pass that keeps the playing entries in order, however many have stopped.
// Without a current context (the device suspended) no state reads as stopped.
// A file never has more stopped sources than it may play copies, so every
// stopped one is parked.
void ALAudioPool::Update()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_OneShots.size(); ++i) {
        std::pair<u32, SBufferDesc*>& entry = m_OneShots[i];
        ALint state = AL_PLAYING;
        alGetSourcei(entry.first, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) {
            m_OneShots[kept++] = entry;
            continue;
        }
        entry.second->m_Parked.push_back(entry.first);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR)
            Utils::Log("alGetError() != AL_NO_ERROR, [%x]", unsigned(error));
        --entry.second->m_nPlaying;
    }
    m_OneShots.resize(kept);
}

const ALAudioPool::SBufferDesc* ALAudioPool::FindBuffer(const Utils::String& fileName) const
{
    const BufferMap::const_iterator found = m_Buffers.find(fileName);
    return found != m_Buffers.end() ? &found->second : nullptr;
}

u32 ALAudioPool::GetLoopSource(const Utils::String& fileName) const
{
    const auto found = m_Loops.find(fileName);
    return found != m_Loops.end() ? found->second : 0;
}

} // namespace OAL
