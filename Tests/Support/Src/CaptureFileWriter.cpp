#include "TestSupport/CaptureFileWriter.h"

#include "ByteAppend.h"

namespace TestSupport {

Bytes WriteCaptureFile(const CaptureFileSpec& spec, const Bytes& samples)
{
    Bytes out(spec.magic.begin(), spec.magic.end());
    out.resize(4, 0);
    AppendU32(out, spec.sampleRate);
    AppendU32(out, spec.channels);
    AppendU32(out, spec.bitsPerSample);
    AppendU32(out, spec.statedSize ? *spec.statedSize : uint32_t(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

} // namespace TestSupport
