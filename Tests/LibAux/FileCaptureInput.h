#pragma once
// The microphone for capture tests: a file of raw PCM in the recording format
// is what the room sounds like from the test clock's 0 on, silence after its
// end. An input hears the room from the moment it starts, paced by the test
// clock, so a recording holds exactly the bytes of its stretch of the file.
// What it hears while paused is lost, as with a real microphone. Opening and
// starting can be made to fail.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LibAux/Audio/oal_CaptureInput.h"
#include "TestSupport/TempFolders.h"

namespace AudioTest {

// Milliseconds the test has let pass.
struct TestClock
{
    i64 ms = 0;
    f64 Seconds() const { return f64(ms) / 1000.0; }
};

struct CaptureScript
{
    std::string path;            // the room's sound: raw PCM in the recording format
    const TestClock* clock = nullptr;
    bool failOpen = false;
    bool failStart = false;
    int inputsMade = 0;          // inputs the factory made
    int inputsLive = 0;          // of those, not yet destroyed
    int lastFrameBytes = 0;      // bytes per frame of the last format opened
};

class FileCaptureInput : public OAL::CaptureInput
{
public:
    explicit FileCaptureInput(CaptureScript* script) : m_pScript(script)
    {
        ++script->inputsMade;
        ++script->inputsLive;
    }
    ~FileCaptureInput() override { --m_pScript->inputsLive; }

    bool Open(const OAL::CaptureFormat& format) override
    {
        if (m_pScript->failOpen || format.m_nBytesPerFrame == 0)
            return false;
        m_Room = TestSupport::ReadFile(m_pScript->path);
        m_nFrameBytes = format.m_nBytesPerFrame;
        m_nBytesPerSecond = u64(format.m_fSampleRate) * format.m_nBytesPerFrame;
        m_pScript->lastFrameBytes = int(m_nFrameBytes);
        return true;
    }

    bool Start() override
    {
        if (m_pScript->failStart)
            return false;
        m_bRunning = true;
        m_nNext = Heard() / m_nFrameBytes * m_nFrameBytes; // a recording begins on a whole frame
        return true;
    }

    bool Pause() override
    {
        m_bRunning = false;
        return true;
    }

    u32 Dequeue(void* pData, u32 nMaxBytes) override
    {
        if (!m_bRunning)
            return 0;
        const u64 heard = Heard();
        if (heard <= m_nNext)
            return 0;
        const u32 count = u32(std::min<u64>(nMaxBytes, heard - m_nNext));
        u8* const out = static_cast<u8*>(pData);
        for (u32 i = 0; i < count; ++i) {
            const u64 at = m_nNext + i;
            out[i] = at < m_Room.size() ? m_Room[size_t(at)] : 0;
        }
        m_nNext += count;
        return count;
    }

    static OAL::CaptureInput::Factory Factory(CaptureScript* script)
    {
        return [script]() { return std::unique_ptr<OAL::CaptureInput>(new FileCaptureInput(script)); };
    }

private:
    // Bytes of the room up to the clock: they arrive evenly, 22050 a second
    // in the recording format, so a queue buffer of 11025 bytes is complete
    // on every half second.
    u64 Heard() const { return u64(m_pScript->clock->ms) * m_nBytesPerSecond / 1000; }

    CaptureScript* m_pScript;
    std::vector<unsigned char> m_Room;
    u32 m_nFrameBytes = 1;
    u64 m_nBytesPerSecond = 0;
    u64 m_nNext = 0;
    bool m_bRunning = false;
};

} // namespace AudioTest
