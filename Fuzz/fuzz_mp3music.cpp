// LINK: LibAux TestSupport
// Music files as the music player decodes them: opened from a file, read
// chunk by chunk until the end, a failure or a byte budget, sought to the
// middle and read once more, then back to the start. Damage ends the file,
// never a read outside the chunk. Inputs whose first byte is odd mutate an
// encoded mono or stereo tone.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "FuzzAudio.h"
#include "FuzzSupport.h"

#include "LibAux/Audio/oal_ALFormatInfo.h"
#include "LibAux/Audio/oal_Mpg123Decoder.h"

namespace {

// Bounds the time of an input that decodes to a very long sound.
const u64 FUZZ_BYTE_BUDGET = 8u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = FuzzSupport::InputOrMutatedSample(data, size, FuzzAudio::SampleMp3);
    // The decoder reads files: the input becomes one in memory.
    const int file = memfd_create("fuzz.mp3", MFD_CLOEXEC);
    if (file < 0)
        return 0;
    if (!bytes.empty() && write(file, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        close(file);
        return 0;
    }
    OAL::Mpg123Decoder decoder;
    if (decoder.Open(Utils::String("/proc/self/fd/" + std::to_string(file)))) {
        std::vector<u8> chunk(OAL::AUDIO_STREAM_CHUNK);
        u64 delivered = 0;
        while (delivered < FUZZ_BYTE_BUDGET) {
            const u32 count = decoder.Read(chunk.data(), u32(chunk.size()));
            if (count == 0)
                break;
            delivered += count;
        }
        decoder.Seek(decoder.GetLength() / 2);
        decoder.Read(chunk.data(), u32(chunk.size()));
        decoder.Seek(0);
        decoder.Read(chunk.data(), 3); // room for less than one stereo frame
    }
    decoder.Close();
    close(file);
    return 0;
}
