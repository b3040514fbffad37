#pragma once
// Content tests load real files through the engine's own file handlers: each
// test writes its files into a fresh folder that is mounted as the bundle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/LogCapture.h"

namespace CU {
class Component;
class IObjectLoader;
} // namespace CU
namespace Vfs {
class FileSystem;
}

namespace ContentTests {

class ContentTest : public testing::Test
{
protected:
    // Registers the engine classes (once) and the file handlers (for the test)
    // and makes a fresh folder.
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the mounted folder (a name added after mounting is
    // made known to the file system by mounting again).
    void writeFile(const std::string& name, const std::vector<unsigned char>& bytes);
    // Mounts the folder with the files written so far.
    void mount();
    // The loader the registry gives for the name (one reference; null when none).
    CU::IObjectLoader* load(const std::string& name);
    // The loader's new instance; the loader is released.
    CU::Component* instantiate(const std::string& name);

    std::string m_Folder;
    TestSupport::LogCapture m_Log;
    Vfs::FileSystem* m_pSavedFileSystem = nullptr;
};

} // namespace ContentTests
