// Where documents and bundle content live on Linux.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Tier0/Utils/util_String.h"

namespace Utils {

namespace {

String EnvOrEmpty(const char* name)
{
    const char* value = getenv(name);
    return value ? String(value) : String();
}

// mkdir -p; existing folders are fine.
void MakeFolders(const String& path)
{
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            const String prefix = path.substr(0, at);
            if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
                return;
        }
    }
}

String ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return String(".");
    const String path(buffer, size_t(length));
    const size_t slash = path.rfind('/');
    return slash == String::npos ? String(".") : String(path.substr(0, slash));
}

} // namespace

String GetDocumentFolder()
{
    String folder = EnvOrEmpty("ENGINE_DOCUMENTS_DIR");
    if (folder.empty()) {
        const String dataHome = EnvOrEmpty("XDG_DATA_HOME");
        if (!dataHome.empty())
            folder = dataHome + "/vozurur";
        else
            folder = EnvOrEmpty("HOME") + "/.local/share/vozurur";
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    MakeFolders(folder);
    return folder;
}

String GetDocumentPath(const String& fileName)
{
    return GetDocumentFolder() + "/" + fileName;
}

String GetBundleFolder()
{
    String folder = EnvOrEmpty("ENGINE_BUNDLE_DIR");
    if (folder.empty())
        folder = ExecutableFolder() + "/content";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace Utils
