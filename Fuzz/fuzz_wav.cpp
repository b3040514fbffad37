// LINK: LibAux TestSupport
// WAV files: the chunk walk over arbitrary bytes, then both decoders as the
// audio buffer drives them: the whole sample's PCM read end to end, and the
// stream read chunk by chunk to its end, rewound and read once more. Inputs
// whose first byte is odd mutate a well-formed file of one of five layouts.
#include "FuzzAudio.h"
#include "FuzzSupport.h"

#include "LibAux/Audio/oal_ALWavSample.h"
#include "LibAux/Audio/oal_ALWavStream.h"
#include "LibAux/Audio/oal_WavFile.h"

namespace {

// Touches every delivered byte, so a read past the file shows.
volatile unsigned g_Sink = 0;

void Touch(const u8* data, u32 size)
{
    unsigned sum = 0;
    for (u32 i = 0; i < size; ++i)
        sum += data[i];
    g_Sink = g_Sink + sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = FuzzSupport::InputOrMutatedSample(data, size, FuzzAudio::SampleWav);

    OAL::WavFileLayout layout;
    if (OAL::ReadWavLayout("fuzz.wav", bytes.data(), u32(bytes.size()), layout) && layout.m_bHasData)
        Touch(bytes.data() + layout.m_nDataStart, layout.m_nDataSize);

    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz.wav", bytes.data(), bytes.size());
    OAL::ALWavSample* sample = new OAL::ALWavSample;
    if (sample->Open(stream))
        Touch(sample->GetData(), sample->GetSize());
    sample->Close();

    OAL::ALWavStream* chunks = new OAL::ALWavStream;
    if (chunks->Open(stream)) {
        std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
        u32 count = 0;
        while (chunks->Read(chunk.data(), &count))
            Touch(chunk.data(), count);
        chunks->Rewind();
        chunks->Read(chunk.data(), &count);
    }
    chunks->Close();
    delete stream;
    return 0;
}
