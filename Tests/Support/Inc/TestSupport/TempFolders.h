#pragma once
// Fresh folders for one test. The test main points ENGINE_DOCUMENTS_DIR and
// ENGINE_BUNDLE_DIR at new temporary folders before every test.
#include <string>
#include <vector>

namespace TestSupport {

// Makes a new empty folder under the system's temporary folder.
std::string MakeTempFolder(const std::string& tag);
// Removes a folder tree.
void RemoveTree(const std::string& path);

// A new temporary folder, removed with everything in it when the object goes
// away: for programs that run outside the test main (benchmarks, tools).
class TempFolder
{
public:
    explicit TempFolder(const std::string& tag) : m_Path(MakeTempFolder(tag)) {}
    ~TempFolder() { RemoveTree(m_Path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_Path; }

private:
    const std::string m_Path;
};

std::string DocumentsFolder();
std::string BundleFolder();

// Writes bytes to a file, creating parent folders.
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
void WriteFile(const std::string& path, const std::string& text);
std::vector<unsigned char> ReadFile(const std::string& path);
bool FileExists(const std::string& path);

} // namespace TestSupport
