// LINK: LibAux TestSupport
// The application-information reply from arbitrary bytes, checked and read as
// the query's worker does. The first byte picks the device the reply is read
// for (bits 0-1 language, bit 2 device type, bit 3 idiom, bit 4 system version)
// and, in bits 5-6, what the rest becomes: the reply as it stands; the sample
// reply with input-chosen bytes flipped; the rest nested deep under the root;
// or the rest repeated past the size cap, which must be refused unparsed.
#include "FuzzSupport.h"

#include <string>

#include "LibAux/AppInfo/aux_AppInfoReply.h"
#include "TestSupport/AppInfoReplies.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace {

enum Shape { AS_IS = 0, MUTATED_SAMPLE = 1, NESTED = 2, OVERSIZED = 3 };

const char* const LANGUAGES[] = {"en", "fr", "zh_hans", "de"};

Aux::AppInfoDevice DeviceFor(u8 mode)
{
    Aux::AppInfoDevice device;
    device.languageCode = LANGUAGES[mode & 3];
    device.deviceType = (mode & 4) ? 3 : 4;
    device.phoneIdiom = (mode & 8) != 0;
    device.systemVersion = (mode & 16) ? 6.0f : 5.1f;
    return device;
}

std::string MutatedSample(const uint8_t* data, size_t size)
{
    std::string sample = TestSupport::SampleAppInfoReply();
    for (size_t i = 0; i + 1 < size; i += 2)
        sample[data[i] * 7u % sample.size()] ^= char(data[i + 1]);
    if (size > 0 && size % 5 == 0)
        sample.resize(sample.size() - data[size - 1] % sample.size()); // cut short
    return sample;
}

// Up to about a thousand open elements, past the XML reader's depth limit.
std::string Nested(const uint8_t* data, size_t size)
{
    const size_t depth = size > 0 ? data[0] * 4u : 0;
    std::string text = "<appinfo>";
    for (size_t i = 0; i < depth; ++i)
        text += (i % 2) ? "<advertisement>" : "<app>";
    if (size > 1)
        text.append(reinterpret_cast<const char*>(data + 1), size - 1);
    return text;
}

// The input behind the root, in a buffer past the cap (made once: a fresh
// megabyte a run would cost more than the rest of the target).
Utils::DataBlob* Oversized(const uint8_t* data, size_t size)
{
    static std::string buffer(Aux::MAX_APPINFO_REPLY_BYTES + 4097, ' ');
    const std::string head = "<appinfo>" + std::string(reinterpret_cast<const char*>(data), size % 4096);
    buffer.replace(0, head.size(), head);
    const size_t length = Aux::MAX_APPINFO_REPLY_BYTES + 1 + size % 4096;
    return Utils::DataBlob::Create(buffer.data(), unsigned(length), false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    if (size == 0)
        return 0;
    const u8 mode = data[0];
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    std::string text;
    const Shape shape = Shape((mode >> 5) & 3);
    switch (shape) {
    case AS_IS: text.assign(reinterpret_cast<const char*>(rest), restSize); break;
    case MUTATED_SAMPLE: text = MutatedSample(rest, restSize); break;
    case NESTED: text = Nested(rest, restSize); break;
    case OVERSIZED: break;
    }

    Utils::DataBlob* bytes = shape == OVERSIZED ? Oversized(rest, restSize)
                                                : Utils::DataBlob::Create(text.data(), unsigned(text.size()), false);
    Utils::XmlParser* document = Aux::ParseAppInfoDocument(bytes);
    if (document && shape == OVERSIZED) {
        fprintf(stderr, "a reply above the size cap was parsed\n");
        abort();
    }
    if (document) {
        Aux::AppInfoReply reply;
        Aux::ReadAppInfoReply(document->GetRoot(), DeviceFor(mode), reply);
        Utils::XmlParser::Release(document);
    }
    bytes->Release();
    return 0;
}
