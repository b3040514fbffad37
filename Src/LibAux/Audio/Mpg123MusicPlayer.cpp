#include "LibAux/Audio/oal_Mpg123MusicPlayer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALFormatInfo.h"
#include "LibAux/Audio/oal_ALPlaybackValues.h"

namespace OAL {

Mpg123MusicPlayer::~Mpg123MusicPlayer()
{
    DeleteALObjects();
}

bool Mpg123MusicPlayer::Open(const Utils::String& path)
{
    DeleteALObjects();
    m_nLoopsDone = 0;
    if (!m_Decoder.Open(path))
        return false;
    m_nFormat = m_Decoder.GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    m_Chunk.assign(AUDIO_STREAM_CHUNK, 0);
    return true;
}

// An error another caller left pending must not fail the player, nor one of
// its own be left for the next caller.
bool Mpg123MusicPlayer::MakeALObjects()
{
    if (m_nSource != 0)
        return true;
    CheckALError(Utils::String("Mpg123MusicPlayer"), false);
    ALuint source = 0;
    alGenSources(1, &source);
    if (CheckALError(Utils::String("Mpg123MusicPlayer"), true) || source == 0)
        return false;
    ALuint buffers[BUFFER_COUNT] = {0, 0};
    alGenBuffers(ALsizei(BUFFER_COUNT), buffers);
    if (CheckALError(Utils::String("Mpg123MusicPlayer"), true)) {
        alDeleteSources(1, &source);
        return false;
    }
    m_nSource = source;
    std::copy(buffers, buffers + BUFFER_COUNT, m_nBuffers);
    // At the listener: heard without distance attenuation or panning.
    alSourcei(m_nSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(m_nSource, AL_GAIN, m_fVolume);
    return true;
}

void Mpg123MusicPlayer::DeleteALObjects()
{
    if (m_nSource != 0) {
        alSourceStop(m_nSource);
        alSourcei(m_nSource, AL_BUFFER, 0);
        alDeleteSources(1, &m_nSource);
        m_nSource = 0;
    }
    for (u32& buffer : m_nBuffers) {
        if (buffer != 0)
            alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    m_nQueued = 0;
    m_bPrepared = false;
    m_bPlaying = false;
    m_bDraining = false;
}

bool Mpg123MusicPlayer::QueueNextChunk(u32 nBuffer)
{
    if (m_bDraining)
        return false;
    u32 bytes = m_Decoder.Read(m_Chunk.data(), u32(m_Chunk.size()));
    if (bytes == 0 && (m_nLoops < 0 || m_nLoopsDone < m_nLoops) && m_Decoder.Seek(0)) {
        ++m_nLoopsDone;
        bytes = m_Decoder.Read(m_Chunk.data(), u32(m_Chunk.size()));
    }
    if (bytes == 0) {
        m_bDraining = true;
        return false;
    }
    const i64 frames = i64(bytes / m_Decoder.GetFrameBytes());
    alBufferData(nBuffer, ALenum(m_nFormat), m_Chunk.data(), ALsizei(bytes), ALsizei(m_Decoder.GetRate()));
    ALuint name = nBuffer;
    alSourceQueueBuffers(m_nSource, 1, &name);
    QueuedChunk& chunk = m_Queue[m_nQueued++];
    chunk.m_nBuffer = nBuffer;
    chunk.m_nFirstFrame = m_Decoder.Tell() - frames;
    chunk.m_nFrames = frames;
    return true;
}

void Mpg123MusicPlayer::PrepareToPlay()
{
    if (m_bPrepared || !m_Decoder.IsOpen() || !MakeALObjects())
        return;
    for (u32 buffer : m_nBuffers) {
        if (!QueueNextChunk(buffer))
            break;
    }
    m_bPrepared = true;
}

bool Mpg123MusicPlayer::Play()
{
    if (!m_Decoder.IsOpen())
        return false;
    PrepareToPlay();
    if (m_nQueued == 0)
        return false;
    alSourcePlay(m_nSource);
    m_bPlaying = true;
    return true;
}

void Mpg123MusicPlayer::Pause()
{
    if (m_nSource != 0)
        alSourcePause(m_nSource);
    m_bPlaying = false;
}

void Mpg123MusicPlayer::Stop()
{
    Reposition(CurrentFrame());
    m_bPlaying = false;
}

void Mpg123MusicPlayer::Reposition(i64 nFrame)
{
    if (m_nSource != 0) {
        alSourceStop(m_nSource);
        alSourcei(m_nSource, AL_BUFFER, 0); // a stopped source lets go of its whole queue
    }
    m_nQueued = 0;
    m_bPrepared = false;
    m_bDraining = false;
    m_Decoder.Seek(nFrame);
}

void Mpg123MusicPlayer::SetVolume(float fVolume)
{
    m_fVolume = UsableGain(fVolume);
    if (m_nSource != 0)
        alSourcef(m_nSource, AL_GAIN, m_fVolume);
}

double Mpg123MusicPlayer::GetDuration()
{
    return m_Decoder.GetRate() != 0 ? double(m_Decoder.GetLength()) / double(m_Decoder.GetRate()) : 0.0;
}

i64 Mpg123MusicPlayer::CurrentFrame()
{
    if (m_nQueued == 0 || m_nSource == 0)
        return m_Decoder.Tell();
    ALint offset = 0;
    alGetSourcei(m_nSource, AL_SAMPLE_OFFSET, &offset);
    i64 left = std::max<i64>(0, offset);
    for (u32 i = 0; i < m_nQueued; ++i) {
        if (left < m_Queue[i].m_nFrames)
            return m_Queue[i].m_nFirstFrame + left;
        left -= m_Queue[i].m_nFrames;
    }
    const QueuedChunk& last = m_Queue[m_nQueued - 1];
    return last.m_nFirstFrame + last.m_nFrames;
}

double Mpg123MusicPlayer::GetCurrentTime()
{
    return m_Decoder.GetRate() != 0 ? double(CurrentFrame()) / double(m_Decoder.GetRate()) : 0.0;
}

void Mpg123MusicPlayer::SetCurrentTime(double fSeconds)
{
    if (!m_Decoder.IsOpen())
        return;
    const double frame = std::isfinite(fSeconds) ? fSeconds * double(m_Decoder.GetRate()) : 0.0;
    const bool bWasPlaying = m_bPlaying;
    Reposition(i64(std::max(0.0, std::min(frame, double(m_Decoder.GetLength())))));
    m_bPlaying = false;
    if (bWasPlaying)
        Play();
}

// Without a current context (the device suspended) every query answers its
// default, so the step does nothing.
void Mpg123MusicPlayer::Refill()
{
    if (!m_bPlaying || m_nSource == 0)
        return;
    ALint state = AL_PLAYING;
    alGetSourcei(m_nSource, AL_SOURCE_STATE, &state);
    ALint processed = 0;
    alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && m_nQueued > 0; ++i) {
        ALuint name = 0;
        alSourceUnqueueBuffers(m_nSource, 1, &name);
        std::copy(m_Queue + 1, m_Queue + m_nQueued, m_Queue);
        --m_nQueued;
        QueueNextChunk(name);
    }
    if (state == AL_PLAYING)
        return;
    if (m_nQueued == 0) {
        // The last loop has been heard to its end: back to the start, as after a Stop there.
        m_nLoopsDone = 0;
        Reposition(0);
        m_bPlaying = false;
    } else {
        alSourcePlay(m_nSource); // the refill fell behind and the source ran dry
    }
}

} // namespace OAL
