#include "Tier0/Image/img_ImageHandlerMgr.h"

#include <map>

#include "Tier0/Image/img_ImageCodec.h"

namespace ImageLib {

namespace {

struct CodecRegistry
{
    ~CodecRegistry()
    {
        for (auto& entry : m_Codecs)
            delete entry.second;
    }
    std::map<u32, ImageCodec*> m_Codecs;
};

CodecRegistry& Registry()
{
    static CodecRegistry registry;
    return registry;
}

} // namespace

bool ImageHandlerMgr::AddHandler(u32 fileFormat, ImageCodec* codec)
{
    if (!codec)
        return false;
    return Registry().m_Codecs.emplace(fileFormat, codec).second;
}

ImageCodec* ImageHandlerMgr::GetHandler(u32 fileFormat)
{
    const auto& codecs = Registry().m_Codecs;
    const auto found = codecs.find(fileFormat);
    return found != codecs.end() ? found->second : nullptr;
}

} // namespace ImageLib
