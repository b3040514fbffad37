// LINK: LibAux TestSupport
// Ogg Vorbis files decoded whole, as the audio buffer loads a sample: the
// decoder over arbitrary bytes reports a damaged file by raising, never reads
// outside the file or writes outside the PCM it sized. Inputs whose first
// byte is odd mutate an encoded mono or stereo tone. The PCM limit is lowered
// so that every input decodes in bounded time.
#include "FuzzAudio.h"
#include "FuzzSupport.h"

#include "LibAux/Audio/oal_ALOggSample.h"
#include "LibAux/Audio/oal_AudioDecodeError.h"

namespace {

const u32 FUZZ_PCM_LIMIT = 4u << 20;
volatile unsigned g_Sink = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = FuzzSupport::InputOrMutatedSample(data, size, FuzzAudio::SampleOgg);
    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz.ogg", bytes.data(), bytes.size());
    OAL::ALOggSample* sample = new OAL::ALOggSample(FUZZ_PCM_LIMIT);
    try {
        if (sample->Open(stream)) {
            unsigned sum = 0;
            for (u32 i = 0; i < sample->GetSize(); ++i)
                sum += sample->GetData()[i];
            g_Sink = g_Sink + sum;
        }
    } catch (const OAL::AudioDecodeError&) {
    }
    sample->Close();
    delete stream;
    return 0;
}
