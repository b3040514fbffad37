// LINK: NetDevice
// The network device's binary frame reader over arbitrary bytes arriving in
// input-chosen reads (NetInputSplits.h), checked against a reader of the whole
// stream at once: the same frames in the same order, the same protocol error at
// the same place, and the same bytes left waiting.
#include "FuzzSupport.h"
#include "NetInputSplits.h"

#include <string>

#include "NetDevice/nd_FrameReader.h"

namespace {

struct Frame
{
    uint32_t opCode;
    std::string body;
    bool operator==(const Frame& other) const { return opCode == other.opCode && body == other.body; }
};

struct Expected
{
    std::vector<Frame> frames;
    bool broken = false;     // a length field below 2
    size_t waiting = 0;      // bytes of a partial frame left in the input (its header taken)
    uint16_t pending = 0;    // body bytes its header announced
};

// The stream read in one piece, straight from the format.
Expected ReadWhole(const uint8_t* bytes, size_t size)
{
    Expected expected;
    size_t at = 0;
    while (size - at >= 4) {
        const unsigned length = bytes[at] | (bytes[at + 1] << 8);
        const unsigned opCode = bytes[at + 2] | (bytes[at + 3] << 8);
        if (length < 2) {
            expected.broken = true;
            return expected;
        }
        if (size - at - 4 < length - 2) {
            expected.pending = uint16_t(length - 2);
            expected.waiting = size - at - 4;
            return expected;
        }
        expected.frames.push_back({opCode, std::string(reinterpret_cast<const char*>(bytes + at + 4), length - 2)});
        at += 2 + length;
    }
    expected.waiting = size - at;
    return expected;
}

class Recorder : public Nd::FrameTarget
{
public:
    bool DeliverFrame(u32 opCode, Nd::ByteBuffer& body) override
    {
        if (body.rpos() != 0 || body.wpos() != body.size())
            Fail("a body's positions do not span it");
        frames.push_back({opCode, std::string(reinterpret_cast<const char*>(body.contents()), body.size())});
        return true;
    }
    bool DeliverText(Utils::String&) override
    {
        Fail("text from the frame reader");
        return false;
    }
    static void Fail(const char* what)
    {
        fprintf(stderr, "frame reader: %s\n", what);
        abort();
    }

    std::vector<Frame> frames;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size < 2)
        return 0;
    const uint16_t seed = uint16_t(data[0] | (data[1] << 8));
    const uint8_t* stream = data + 2;
    const size_t streamSize = size - 2;

    Nd::SocketBuffer& input = NetFuzz::ConnectionInput();
    Nd::FrameReader reader;
    Recorder recorder;
    bool broken = false;
    for (const NetFuzz::Read& read : NetFuzz::SplitIntoReads(streamSize, seed)) {
        // As a receive does: at most what the queue has room for, the reader taking its share each time.
        for (size_t done = 0; done < read.count && !broken;) {
            const size_t count = std::min(read.count - done, input.GetSpace());
            if (count == 0)
                Recorder::Fail("the input queue filled up");
            input.Write(stream + read.offset + done, count);
            done += count;
            broken = !reader.Read(input, recorder);
        }
        if (broken)
            break;
    }

    const Expected expected = ReadWhole(stream, streamSize);
    if (recorder.frames != expected.frames)
        Recorder::Fail("frames differ from the whole stream's");
    if (broken != expected.broken)
        Recorder::Fail("the protocol error differs from the whole stream's");
    if (!broken && (input.GetLength() != expected.waiting || reader.GetPendingLength() != expected.pending))
        Recorder::Fail("the bytes left waiting differ from the whole stream's");
    return 0;
}
