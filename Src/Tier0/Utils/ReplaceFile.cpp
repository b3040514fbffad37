#include "Tier0/Utils/util_ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Utils {

namespace {

bool WriteAll(int fd, const u8* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Makes a finished rename survive a power cut; a failure here loses nothing
// that was not already at risk, so it is not reported.
void SyncFolder(const String& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

ReplaceFileResult ReplaceFile(const String& path, const void* data, size_t size, u32 mode)
{
    const String tempPath = path + ".tmp";
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode_t(mode));
    if (fd < 0)
        return ReplaceFileResult::CANNOT_OPEN;
    // A temporary file left by an earlier run keeps its old bits through O_CREAT.
    const bool written = fchmod(fd, mode_t(mode)) == 0 && WriteAll(fd, static_cast<const u8*>(data), size) &&
                         fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(tempPath.c_str(), path.c_str()) != 0) {
        unlink(tempPath.c_str());
        return ReplaceFileResult::CANNOT_WRITE;
    }
    const size_t slash = path.rfind('/');
    SyncFolder(slash == String::npos ? String(".") : String(path.substr(0, slash)));
    return ReplaceFileResult::OK;
}

} // namespace Utils
