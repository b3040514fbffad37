#include "LibAux/Audio/oal_CaptureQueue.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Tier0/Utils/util_Debug.h"

namespace OAL {

std::unique_ptr<CaptureQueue> CaptureQueue::NewInput(const CaptureFormat& format, const CaptureInput::Factory& factory)
{
    const bool bPcm = (format.m_nBitsPerChannel == 8 || format.m_nBitsPerChannel == 16) &&
                      format.m_nChannelsPerFrame > 0 && format.m_nBytesPerFrame > 0;
    if (!bPcm || !factory)
        return nullptr;
    std::unique_ptr<CaptureInput> input = factory();
    if (!input || !input->Open(format))
        return nullptr;
    return std::unique_ptr<CaptureQueue>(new CaptureQueue(format, std::move(input)));
}

CaptureQueue::CaptureQueue(const CaptureFormat& format, std::unique_ptr<CaptureInput> input)
    : m_Format(format), m_pInput(std::move(input))
{
}

CaptureQueue::~CaptureQueue()
{
    if (m_bRunning)
        m_pInput->Pause();
}

bool CaptureQueue::Owns(const CaptureQueueBuffer* buffer) const
{
    for (const std::unique_ptr<CaptureQueueBuffer>& owned : m_Buffers)
        if (owned.get() == buffer)
            return true;
    return false;
}

CaptureQueueBuffer* CaptureQueue::AllocateBuffer(u32 nBytes)
{
    if (nBytes == 0 || nBytes > MAX_BUFFER_BYTES)
        return nullptr;
    std::unique_ptr<CaptureQueueBuffer> buffer(new CaptureQueueBuffer);
    buffer->m_pAudioData.reset(new (std::nothrow) u8[nBytes]);
    if (!buffer->m_pAudioData)
        return nullptr;
    buffer->m_nAudioDataBytesCapacity = nBytes;
    m_Buffers.push_back(std::move(buffer));
    return m_Buffers.back().get();
}

bool CaptureQueue::EnqueueBuffer(CaptureQueueBuffer* buffer)
{
    if (!Owns(buffer) || std::find(m_Enqueued.begin(), m_Enqueued.end(), buffer) != m_Enqueued.end())
        return false;
    buffer->m_nAudioDataByteSize = 0;
    m_Enqueued.push_back(buffer);
    return true;
}

void CaptureQueue::FreeBuffer(CaptureQueueBuffer* buffer)
{
    m_Enqueued.erase(std::remove(m_Enqueued.begin(), m_Enqueued.end(), buffer), m_Enqueued.end());
    for (std::vector<std::unique_ptr<CaptureQueueBuffer>>::iterator it = m_Buffers.begin(); it != m_Buffers.end();
         ++it) {
        if (it->get() == buffer) {
            m_Buffers.erase(it);
            return;
        }
    }
}

bool CaptureQueue::Start()
{
    if (m_bRunning)
        return true;
    if (!m_pInput->Start())
        return false;
    m_bRunning = true;
    m_bStarted = true;
    return true;
}

bool CaptureQueue::Pause()
{
    m_Meter = CaptureLevelMeter();
    if (!m_bRunning)
        return true;
    m_bRunning = false;
    return m_pInput->Pause();
}

void CaptureQueue::Flush()
{
    if (!m_Enqueued.empty())
        m_Enqueued.front()->m_nAudioDataByteSize = 0;
}

void CaptureQueue::Stop()
{
    Pause();
    m_Enqueued.clear();
}

CaptureQueueBuffer* CaptureQueue::TakeFilledBuffer()
{
    while (m_bRunning) {
        if (m_Enqueued.empty()) {
            const u32 dropped = m_pInput->Dequeue(m_Discard, u32(sizeof(m_Discard)));
            m_nBytesDelivered += dropped;
            if (dropped == 0)
                return nullptr;
            continue;
        }
        CaptureQueueBuffer* const buffer = m_Enqueued.front();
        if (buffer->m_nAudioDataByteSize == 0)
            buffer->m_nStreamOffset = m_nBytesDelivered;
        const u32 room = buffer->m_nAudioDataBytesCapacity - buffer->m_nAudioDataByteSize;
        const u32 count = m_pInput->Dequeue(buffer->m_pAudioData.get() + buffer->m_nAudioDataByteSize, room);
        buffer->m_nAudioDataByteSize += std::min(count, room);
        m_nBytesDelivered += std::min(count, room);
        if (buffer->m_nAudioDataByteSize < buffer->m_nAudioDataBytesCapacity)
            return nullptr; // the input has nothing more for now
        m_Enqueued.erase(m_Enqueued.begin());
        Measure(*buffer);
        return buffer;
    }
    return nullptr;
}

void CaptureQueue::Measure(const CaptureQueueBuffer& buffer)
{
    const u8* const bytes = buffer.m_pAudioData.get();
    const u32 size = buffer.m_nAudioDataByteSize;
    f64 sumOfSquares = 0.0;
    f64 peak = 0.0;
    u32 count = 0;
    if (m_Format.m_nBitsPerChannel == 16) {
        // A buffer that starts inside a sample skips that sample's high byte.
        for (u32 at = u32(buffer.m_nStreamOffset & 1); at + 1 < size; at += 2, ++count) {
            const f64 sample = f64(i16(u16(bytes[at] | (bytes[at + 1] << 8)))) / 32768.0;
            sumOfSquares += sample * sample;
            peak = std::max(peak, std::fabs(sample));
        }
    } else {
        for (u32 at = 0; at < size; ++at, ++count) {
            const f64 sample = (f64(bytes[at]) - 128.0) / 128.0;
            sumOfSquares += sample * sample;
            peak = std::max(peak, std::fabs(sample));
        }
    }
    m_Meter.m_fAveragePower = count > 0 ? f32(std::sqrt(sumOfSquares / f64(count))) : 0.0f;
    m_Meter.m_fPeakPower = f32(peak);
}

bool CaptureQueue::GetLevelMeter(CaptureLevelMeter& meter) const
{
    if (!m_bMetering)
        return false;
    meter = m_bRunning ? m_Meter : CaptureLevelMeter();
    return true;
}

bool CaptureQueue::GetCurrentTime(f64& fSampleTime) const
{
    if (!m_bStarted)
        return false;
    fSampleTime = f64(m_nBytesDelivered / m_Format.m_nBytesPerFrame);
    return true;
}

} // namespace OAL
