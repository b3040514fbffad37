#include "LibAux/Audio/oal_ALWavSample.h"

#include "LibAux/Audio/oal_WavFile.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace OAL {

u32 ALWavSample::Open(Vfs::DataStream* stream)
{
    Utils::DataBlob* const view = stream ? stream->GetDataBlob(0, 0, false) : nullptr;
    if (!view)
        return 0;
    WavFileLayout layout;
    const bool isWav = ReadWavLayout(stream->GetName().c_str(), view->GetData(), view->GetSize(), layout);
    if (isWav) {
        m_Format = layout.m_Format;
        if (layout.m_bHasData)
            m_pPCM = Utils::DataBlob::Create(view->GetData() + layout.m_nDataStart, layout.m_nDataSize, true);
    }
    view->Release();
    return isWav ? 1 : 0;
}

void ALWavSample::Close()
{
    Utils::SafeRelease(m_pPCM);
    delete this;
}

u32 ALWavSample::GetSize() const
{
    return m_pPCM ? m_pPCM->GetSize() : 0;
}

const u8* ALWavSample::GetData() const
{
    return m_pPCM ? m_pPCM->GetData() : nullptr;
}

} // namespace OAL
