#include "LibAux/Audio/oal_ALOggSample.h"

#include "LibAux/Audio/oal_AudioDecodeError.h"
#include "OggVorbisFile.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

const u32 READ_REQUEST = 1024;
// libvorbisfile reports a gap once and then goes on; the same failure over and
// over means it will not get past the damage.
const int MAX_FAILED_READS_IN_A_ROW = 32;

} // namespace

ALOggSample::ALOggSample(u32 nMaxPCMBytes) : m_pOgg(new OggVorbisFile), m_nMaxPCMBytes(nMaxPCMBytes) {}

ALOggSample::~ALOggSample()
{
    delete m_pOgg;
}

// The total comes from the file's last granule position, which a damaged file
// can state as anything: the size is checked before allocating, and no read
// is asked for more than the room left.
u32 ALOggSample::Open(Vfs::DataStream* stream)
{
    const Utils::RefPtr<Utils::DataBlob> view(stream ? stream->GetDataBlob(0, 0, false) : nullptr);
    m_pOgg->Open(view ? view->GetData() : nullptr, view ? view->GetSize() : 0, m_Format);

    const ogg_int64_t frames = ov_pcm_total(&m_pOgg->m_File, -1);
    const u64 frameBytes = u64(m_Format.m_nChannels) * 2;
    if (frames < 0)
        throw AudioDecodeError("Could not read Ogg file from memory");
    if (u64(frames) > m_nMaxPCMBytes / frameBytes)
        throw AudioDecodeError("Ogg sample too long to decode whole");
    const u32 size = u32(u64(frames) * frameBytes);
    m_pPCM = Utils::DataBlob::Create(size);

    u8* const pcm = m_pPCM->GetData();
    int failedInARow = 0;
    while (m_nDecoded < size) {
        const u32 room = size - m_nDecoded;
        const long got = m_pOgg->ReadPCM(pcm + m_nDecoded, room < READ_REQUEST ? room : READ_REQUEST);
        if (got > 0) {
            m_nDecoded += u32(got);
            failedInARow = 0;
        } else if (got == 0) {
            break;
        } else if (++failedInARow >= MAX_FAILED_READS_IN_A_ROW) {
            Utils::LogError("ALOggSample: [%s] keeps failing to decode (%ld); kept the first %u bytes.",
                            stream->GetName().c_str(), got, m_nDecoded);
            break;
        }
    }
    return 1;
}

void ALOggSample::Close()
{
    m_pOgg->Clear();
    Utils::SafeRelease(m_pPCM);
    delete this;
}

u32 ALOggSample::GetSize() const
{
    return m_pPCM ? m_nDecoded : 0;
}

const u8* ALOggSample::GetData() const
{
    return m_pPCM ? m_pPCM->GetData() : nullptr;
}

} // namespace OAL
