#include "TestSupport/TempFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace TestSupport {

std::string MakeTempFolder(const std::string& tag)
{
    std::string pattern = (fs::temp_directory_path() / ("engine-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

void RemoveTree(const std::string& path)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string DocumentsFolder()
{
    const char* value = getenv("ENGINE_DOCUMENTS_DIR");
    return value ? value : "";
}

std::string BundleFolder()
{
    const char* value = getenv("ENGINE_BUNDLE_DIR");
    return value ? value : "";
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& text)
{
    WriteFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    return fs::exists(path);
}

} // namespace TestSupport
