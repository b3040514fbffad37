#include "LibAux/Audio/oal_Mpg123Decoder.h"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

// Library versions before 1.27 need this once; later ones ignore it.
void InitLibraryOnce()
{
    static const int result = mpg123_init();
    (void)result;
}

// Reads that deliver nothing while claiming success end the file after this many.
const int MAX_EMPTY_READS = 4;

} // namespace

Mpg123Decoder::~Mpg123Decoder()
{
    Close();
}

bool Mpg123Decoder::Open(const Utils::String& path)
{
    Close();
    InitLibraryOnce();
    m_strPath = path;
    m_nFile = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (m_nFile < 0 || fstat(m_nFile, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return false;
    }
    int error = MPG123_OK;
    m_pHandle = mpg123_new(nullptr, &error);
    if (!m_pHandle) {
        Close();
        return false;
    }
    mpg123_param(m_pHandle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Signed 16-bit at the file's own rate and channel count, whatever they are.
    mpg123_format_none(m_pHandle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m_pHandle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open_fd(m_pHandle, m_nFile) != MPG123_OK ||
        mpg123_getformat(m_pHandle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16) {
        Close();
        return false;
    }
    mpg123_scan(m_pHandle);
    const off_t length = mpg123_length(m_pHandle);
    if (length <= 0) {
        Close();
        return false;
    }
    m_nRate = u32(rate);
    m_nChannels = u32(channels);
    m_nLength = i64(length);
    m_nPosition = 0;
    return true;
}

void Mpg123Decoder::Close()
{
    if (m_pHandle) {
        mpg123_close(m_pHandle);
        mpg123_delete(m_pHandle);
        m_pHandle = nullptr;
    }
    if (m_nFile >= 0)
        close(m_nFile);
    m_nFile = -1;
    m_nChannels = 0;
    m_nRate = 0;
    m_nLength = 0;
    m_nPosition = 0;
    m_bFailed = false;
}

u32 Mpg123Decoder::Read(u8* buffer, u32 byteCapacity)
{
    if (!m_pHandle || m_bFailed)
        return 0;
    const size_t capacity = byteCapacity - byteCapacity % GetFrameBytes();
    size_t total = 0;
    int emptyReads = 0;
    while (total < capacity) {
        size_t done = 0;
        const int result = mpg123_read(m_pHandle, buffer + total, capacity - total, &done);
        total += done;
        if (result == MPG123_DONE)
            break;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(m_pHandle, &rate, &channels, &encoding);
            if (rate == long(m_nRate) && channels == int(m_nChannels))
                continue;
            Utils::LogError("Mpg123Decoder: [%s] changes its format (%ld Hz, %d channels); it ends here.",
                            m_strPath.c_str(), rate, channels);
            m_bFailed = true;
            break;
        }
        if (result != MPG123_OK) {
            Utils::LogError("Mpg123Decoder: [%s] failed to decode (%s); it ends here.", m_strPath.c_str(),
                            mpg123_strerror(m_pHandle));
            m_bFailed = true;
            break;
        }
        if (done == 0 && ++emptyReads >= MAX_EMPTY_READS)
            break;
    }
    // A frame cut short by an error is left out.
    total -= total % GetFrameBytes();
    m_nPosition += i64(total / GetFrameBytes());
    return u32(total);
}

bool Mpg123Decoder::Seek(i64 nFrame)
{
    if (!m_pHandle)
        return false;
    const i64 target = std::max<i64>(0, std::min(nFrame, m_nLength));
    const off_t reached = mpg123_seek(m_pHandle, off_t(target), SEEK_SET);
    if (reached < 0)
        return false;
    m_nPosition = i64(reached);
    m_bFailed = false;
    return true;
}

} // namespace OAL
