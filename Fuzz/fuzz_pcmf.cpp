// LINK: LibAux TestSupport
// Microphone capture files ("PCMF"): the header read over arbitrary bytes, the
// samples it names taken only when the file holds them, and what was read
// written back, which must give the file's own bytes after the magic. Inputs
// whose first byte is odd mutate a well-formed file.
#include "FuzzSupport.h"

#include <cstdlib>
#include <cstring>

#include "LibAux/Audio/oal_CaptureFile.h"
#include "TestSupport/CaptureFileWriter.h"
#include "TestSupport/WavWriter.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_MemFile.h"

namespace {

std::vector<unsigned char> SampleCaptureFile(unsigned index)
{
    TestSupport::CaptureFileSpec spec;
    if (index % 3 == 1) {
        spec.sampleRate = 8000;
        spec.channels = 2;
        spec.bitsPerSample = 8;
    }
    if (index % 3 == 2)
        spec.magic = "XXXX";
    return TestSupport::WriteCaptureFile(spec, TestSupport::PatternBytes(40 + index % 7, index));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes = FuzzSupport::InputOrMutatedSample(data, size, SampleCaptureFile);

    Utils::DataBlob* const blob = Utils::DataBlob::Create(bytes.data(), u32(bytes.size()), false);
    Utils::MemFileReader* const reader = Utils::MemFileReader::Create(blob);
    OAL::CaptureFileHeader header;
    if (OAL::ReadCaptureFileHeader(*reader, "fuzz.pcmf", header)) {
        if (bytes.size() < OAL::CAPTURE_FILE_HEADER_SIZE ||
            header.m_nDataSize > bytes.size() - OAL::CAPTURE_FILE_HEADER_SIZE)
            abort(); // accepted a file that does not hold its samples
        std::vector<u8> samples(header.m_nDataSize);
        if (reader->Read(samples.data(), header.m_nDataSize) != header.m_nDataSize || reader->HasOverrun())
            abort();
        Utils::MemFileWriter* const writer = Utils::MemFileWriter::Create();
        OAL::WriteCaptureFile(*writer, header, samples.data());
        const u32 written = writer->GetSize();
        if (written != OAL::CAPTURE_FILE_HEADER_SIZE + header.m_nDataSize ||
            memcmp(writer->GetData() + 4, bytes.data() + 4, written - 4) != 0 ||
            memcmp(writer->GetData(), "PCMF", 4) != 0)
            abort(); // the header or samples were not read as they stand
        writer->Release();
    } else if (bytes.size() >= OAL::CAPTURE_FILE_HEADER_SIZE) {
        u32 stated = 0;
        memcpy(&stated, bytes.data() + 16, sizeof(stated));
        if (stated <= bytes.size() - OAL::CAPTURE_FILE_HEADER_SIZE)
            abort(); // refused a file that holds what it names
    }
    reader->Release();
    blob->Release();
    return 0;
}
