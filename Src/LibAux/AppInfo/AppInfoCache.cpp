#include "AppInfoCache.h"

#include <sys/stat.h>

#include <cstdio>

#include "LibAux/AppInfo/aux_AppInfo.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_ReplaceFile.h"

namespace Aux {
namespace AppInfoCache {

namespace {

// The answer may carry client secrets.
const u32 CACHE_FILE_MODE = 0600;

} // namespace

Utils::DataBlob* Load()
{
    const Utils::String path = Utils::GetDocumentPath(AppInfo::CACHE_FILE);
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    struct stat info = {};
    Utils::DataBlob* bytes = nullptr;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        Utils::LogError("AppInfo cannot read [%s].", AppInfo::CACHE_FILE);
    else if (u64(info.st_size) > MAX_APPINFO_REPLY_BYTES)
        Utils::LogError("AppInfo refused [%s]: [%lld] bytes, more than [%u].", AppInfo::CACHE_FILE,
                        static_cast<long long>(info.st_size), MAX_APPINFO_REPLY_BYTES);
    else
        bytes = Utils::DataBlob::CreateFromFile(file);
    fclose(file);
    return bytes;
}

bool Store(const Utils::DataBlob& bytes)
{
    const Utils::String path = Utils::GetDocumentPath(AppInfo::CACHE_FILE);
    if (Utils::ReplaceFile(path, bytes.GetData(), bytes.GetSize(), CACHE_FILE_MODE) == Utils::ReplaceFileResult::OK)
        return true;
    Utils::LogError("AppInfo cannot write [%s]; the last copy stays.", AppInfo::CACHE_FILE);
    return false;
}

} // namespace AppInfoCache
} // namespace Aux
