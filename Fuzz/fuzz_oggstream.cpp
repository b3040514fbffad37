// LINK: LibAux TestSupport
// Ogg Vorbis files streamed, as a stream buffer refills: chunks read until the
// end, a failure or a byte budget, then a rewind and one more chunk. Damage
// raises a decode error, never a read outside the file copy or the chunk.
// Inputs whose first byte is odd mutate an encoded mono or stereo tone.
#include "FuzzAudio.h"
#include "FuzzSupport.h"

#include "LibAux/Audio/oal_ALOggStream.h"
#include "LibAux/Audio/oal_AudioDecodeError.h"

namespace {

// Bounds the time of an input that decodes to a very long sound.
const u32 FUZZ_BYTE_BUDGET = 4u << 20;

void ReadOneChunk(OAL::ALOggStream* chunks, std::vector<u8>& chunk)
{
    u32 count = 0;
    try {
        chunks->Read(chunk.data(), &count);
    } catch (const OAL::AudioDecodeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = FuzzSupport::InputOrMutatedSample(data, size, FuzzAudio::SampleOgg);
    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz.ogg", bytes.data(), bytes.size());
    OAL::ALOggStream* chunks = new OAL::ALOggStream;
    bool opened = false;
    try {
        opened = chunks->Open(stream) != 0;
    } catch (const OAL::AudioDecodeError&) {
    }
    delete stream; // the decoder reads its own copy from here on
    if (opened) {
        std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
        u32 delivered = 0;
        try {
            u32 count = 0;
            while (delivered < FUZZ_BYTE_BUDGET && chunks->Read(chunk.data(), &count))
                delivered += count;
        } catch (const OAL::AudioDecodeError&) {
        }
        chunks->Rewind();
        ReadOneChunk(chunks, chunk);
    }
    chunks->Close();
    return 0;
}
