#include "TestSupport/CaptureFileWriter.h"

#include "ByteAppend.h"

namespace TestSupport {

Bytes WriteCaptureFile(const CaptureFileLayout& layout, const Bytes& samples)
{
    Bytes out(layout.magic.begin(), layout.magic.end());
    out.resize(4, 0);
    AppendU32(out, layout.sampleRate);
    AppendU32(out, layout.channels);
    AppendU32(out, layout.bitsPerSample);
    AppendU32(out, layout.statedSize ? *layout.statedSize : uint32_t(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

} // namespace TestSupport
