// LINK: NetDevice
// The network device's text reader over arbitrary bytes arriving in
// input-chosen reads (NetInputSplits.h), checked against the format read
// straight: each read is delivered as its pieces up to and including each NUL,
// then what follows the last NUL, in order, and nothing is left.
#include "FuzzSupport.h"
#include "NetInputSplits.h"

#include <string>

#include "NetDevice/nd_TextReader.h"

namespace {

class Recorder : public Nd::FrameTarget
{
public:
    bool DeliverFrame(u32, Nd::ByteBuffer&) override
    {
        Fail("a frame from the text reader");
        return false;
    }
    bool DeliverText(Utils::String& text) override
    {
        texts.push_back(text);
        return true;
    }
    static void Fail(const char* what)
    {
        fprintf(stderr, "text reader: %s\n", what);
        abort();
    }

    std::vector<std::string> texts;
};

// The pieces of one read.
void AppendPieces(const char* bytes, size_t count, std::vector<std::string>& pieces)
{
    size_t from = 0;
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\0') {
            pieces.emplace_back(bytes + from, i + 1 - from);
            from = i + 1;
        }
    }
    if (from < count)
        pieces.emplace_back(bytes + from, count - from);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size < 2)
        return 0;
    const uint16_t seed = uint16_t(data[0] | (data[1] << 8));
    const char* stream = reinterpret_cast<const char*>(data + 2);

    Nd::SocketBuffer& input = NetFuzz::ConnectionInput();
    Nd::TextReader reader;
    Recorder recorder;
    std::vector<std::string> expected;
    for (const NetFuzz::Read& read : NetFuzz::SplitIntoReads(size - 2, seed)) {
        if (!input.Write(stream + read.offset, read.count))
            Recorder::Fail("the input queue filled up");
        reader.Read(input, recorder);
        if (input.GetLength() != 0)
            Recorder::Fail("bytes were left in the input");
        AppendPieces(stream + read.offset, read.count, expected);
    }
    if (recorder.texts != expected)
        Recorder::Fail("pieces differ from the reads' own");
    return 0;
}
