// The capture queue over an input the test feeds by hand: buffers fill in the
// order they were enqueued, bytes with no buffer waiting are dropped, the
// level meter reads the last filled buffer, and a paused queue takes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>

#include "LibAux/Audio/oal_CaptureQueue.h"

namespace {

using OAL::CaptureFormat;
using OAL::CaptureQueue;
using OAL::CaptureQueueBuffer;

// Hands out what the test pushed, while started.
struct HandFedInput : public OAL::CaptureInput
{
    struct Shared
    {
        std::deque<u8> pending;
        bool running = false;
        bool opened = false;
    };

    explicit HandFedInput(Shared* shared) : m_pShared(shared) {}
    bool Open(const CaptureFormat&) override { return m_pShared->opened = true; }
    bool Start() override { return m_pShared->running = true; }
    bool Pause() override
    {
        m_pShared->running = false;
        return true;
    }
    u32 Dequeue(void* pData, u32 nMaxBytes) override
    {
        if (!m_pShared->running)
            return 0;
        u32 count = 0;
        u8* const out = static_cast<u8*>(pData);
        while (count < nMaxBytes && !m_pShared->pending.empty()) {
            out[count++] = m_pShared->pending.front();
            m_pShared->pending.pop_front();
        }
        return count;
    }

    Shared* m_pShared;
};

class CaptureQueueTest : public testing::Test
{
protected:
    std::unique_ptr<CaptureQueue> NewQueue(u32 bits = 16)
    {
        HandFedInput::Shared* const shared = &m_Input;
        return CaptureQueue::NewInput(CaptureFormat::Make(11025, 1, bits), [shared]() {
            return std::unique_ptr<OAL::CaptureInput>(new HandFedInput(shared));
        });
    }

    void Feed(const std::vector<u8>& bytes) { m_Input.pending.insert(m_Input.pending.end(), bytes.begin(), bytes.end()); }

    // Little-endian 16-bit samples of one value.
    static std::vector<u8> Samples16(i16 value, size_t count)
    {
        std::vector<u8> bytes;
        for (size_t i = 0; i < count; ++i) {
            bytes.push_back(u8(u16(value) & 0xFF));
            bytes.push_back(u8(u16(value) >> 8));
        }
        return bytes;
    }

    HandFedInput::Shared m_Input;
};

TEST_F(CaptureQueueTest, BuffersFillInTheOrderTheyWereEnqueued)
{
    std::unique_ptr<CaptureQueue> queue = NewQueue();
    ASSERT_NE(nullptr, queue);
    CaptureQueueBuffer* const a = queue->AllocateBuffer(4);
    CaptureQueueBuffer* const b = queue->AllocateBuffer(4);
    ASSERT_TRUE(queue->EnqueueBuffer(a));
    ASSERT_TRUE(queue->EnqueueBuffer(b));
    ASSERT_TRUE(queue->Start());

    Feed({1, 2, 3});
    EXPECT_EQ(nullptr, queue->TakeFilledBuffer()); // a is not full yet
    Feed({4, 5, 6, 7, 8, 9});
    EXPECT_EQ(a, queue->TakeFilledBuffer());
    EXPECT_EQ(0, memcmp(a->m_pAudioData.get(), "\x01\x02\x03\x04", 4));
    EXPECT_EQ(b, queue->TakeFilledBuffer());
    EXPECT_EQ(0, memcmp(b->m_pAudioData.get(), "\x05\x06\x07\x08", 4));

    // Nothing enqueued: byte 9 is dropped, not kept for later.
    EXPECT_EQ(nullptr, queue->TakeFilledBuffer());
    ASSERT_TRUE(queue->EnqueueBuffer(a));
    Feed({10, 11, 12, 13});
    EXPECT_EQ(a, queue->TakeFilledBuffer());
    EXPECT_EQ(0, memcmp(a->m_pAudioData.get(), "\x0A\x0B\x0C\x0D", 4));
    f64 frames = 0.0;
    ASSERT_TRUE(queue->GetCurrentTime(frames));
    EXPECT_EQ(6.0, frames); // 13 bytes delivered, whole 2-byte frames
}

TEST_F(CaptureQueueTest, BuffersAreBoundedAndEnqueuedOnce)
{
    std::unique_ptr<CaptureQueue> queue = NewQueue();
    EXPECT_EQ(nullptr, queue->AllocateBuffer(0));
    EXPECT_EQ(nullptr, queue->AllocateBuffer(CaptureQueue::MAX_BUFFER_BYTES + 1));
    CaptureQueueBuffer* const largest = queue->AllocateBuffer(CaptureQueue::MAX_BUFFER_BYTES);
    ASSERT_NE(nullptr, largest);
    EXPECT_TRUE(queue->EnqueueBuffer(largest));
    EXPECT_FALSE(queue->EnqueueBuffer(largest));
    CaptureQueueBuffer stranger;
    EXPECT_FALSE(queue->EnqueueBuffer(&stranger));
    queue->FreeBuffer(largest);
    EXPECT_FALSE(queue->IsRunning());
    f64 frames = 0.0;
    EXPECT_FALSE(queue->GetCurrentTime(frames)); // never started
}

TEST_F(CaptureQueueTest, FormatsOtherThanEightOrSixteenBitPcmGetNoQueue)
{
    EXPECT_EQ(nullptr, NewQueue(24));
    EXPECT_EQ(nullptr, NewQueue(0));
    EXPECT_FALSE(m_Input.opened);
    EXPECT_EQ(nullptr, CaptureQueue::NewInput(CaptureFormat::Make(11025, 1, 16), OAL::CaptureInput::Factory()));
}

// The average is the root mean square of the samples scaled to 0..1, the peak
// the largest magnitude; both of the last filled buffer only.
TEST_F(CaptureQueueTest, TheMeterReadsTheLastFilledBuffer)
{
    std::unique_ptr<CaptureQueue> queue = NewQueue();
    CaptureQueueBuffer* const buffer = queue->AllocateBuffer(8);
    queue->EnableLevelMetering(true);
    ASSERT_TRUE(queue->Start());
    OAL::CaptureLevelMeter meter;

    struct Case
    {
        std::vector<u8> bytes;
        f32 average;
        f32 peak;
    };
    std::vector<u8> mixed = Samples16(16384, 2);
    const std::vector<u8> negative = Samples16(-16384, 2);
    mixed.insert(mixed.end(), negative.begin(), negative.end());
    const Case cases[] = {
        {Samples16(0, 4), 0.0f, 0.0f},
        {Samples16(16384, 4), 0.5f, 0.5f},
        {mixed, 0.5f, 0.5f},
        {Samples16(-32768, 4), 1.0f, 1.0f},
        {{0, 0, 0, 0, 0, 0, 0x00, 0x40}, 0.25f, 0.5f}, // one loud sample of four
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(queue->EnqueueBuffer(buffer));
        Feed(c.bytes);
        ASSERT_EQ(buffer, queue->TakeFilledBuffer());
        ASSERT_TRUE(queue->GetLevelMeter(meter));
        EXPECT_FLOAT_EQ(c.average, meter.m_fAveragePower);
        EXPECT_FLOAT_EQ(c.peak, meter.m_fPeakPower);
    }

    // Paused: nothing is taken, the meter reads quiet.
    queue->Pause();
    ASSERT_TRUE(queue->EnqueueBuffer(buffer));
    Feed(Samples16(16384, 4));
    EXPECT_EQ(nullptr, queue->TakeFilledBuffer());
    ASSERT_TRUE(queue->GetLevelMeter(meter));
    EXPECT_EQ(0.0f, meter.m_fAveragePower);
    EXPECT_EQ(8u, m_Input.pending.size());
}

// A buffer of an odd size ends inside a sample: the next one measures only
// its whole samples.
TEST_F(CaptureQueueTest, ABufferStartingInsideASampleMeasuresItsWholeSamples)
{
    std::unique_ptr<CaptureQueue> queue = NewQueue();
    CaptureQueueBuffer* const buffer = queue->AllocateBuffer(5);
    queue->EnableLevelMetering(true);
    ASSERT_TRUE(queue->Start());
    ASSERT_TRUE(queue->EnqueueBuffer(buffer));
    Feed(Samples16(0, 2));
    Feed({0x00}); // the low byte of a loud sample ends the first buffer
    ASSERT_EQ(buffer, queue->TakeFilledBuffer());
    ASSERT_TRUE(queue->EnqueueBuffer(buffer));
    Feed({0x40});                 // its high byte
    Feed(Samples16(16384, 2));
    ASSERT_EQ(buffer, queue->TakeFilledBuffer());
    OAL::CaptureLevelMeter meter;
    ASSERT_TRUE(queue->GetLevelMeter(meter));
    EXPECT_FLOAT_EQ(0.5f, meter.m_fAveragePower);
}

TEST_F(CaptureQueueTest, EightBitSamplesCentreOn128)
{
    std::unique_ptr<CaptureQueue> queue = NewQueue(8);
    CaptureQueueBuffer* const buffer = queue->AllocateBuffer(4);
    queue->EnableLevelMetering(true);
    ASSERT_TRUE(queue->Start());
    ASSERT_TRUE(queue->EnqueueBuffer(buffer));
    Feed({128, 192, 64, 128});
    ASSERT_EQ(buffer, queue->TakeFilledBuffer());
    OAL::CaptureLevelMeter meter;
    ASSERT_TRUE(queue->GetLevelMeter(meter));
    EXPECT_FLOAT_EQ(std::sqrt(0.125f), meter.m_fAveragePower);
    EXPECT_FLOAT_EQ(0.5f, meter.m_fPeakPower);
}

TEST_F(CaptureQueueTest, WithoutMeteringTheMeterCannotBeRead)
{
    std::unique_ptr<CaptureQueue> queue = NewQueue();
    OAL::CaptureLevelMeter meter;
    EXPECT_FALSE(queue->GetLevelMeter(meter));
}

} // namespace
