#pragma once
// The 2D fixture plus the content the engine ships ("core/white.tex",
// "core/image_missing.tex") and a folder of test pictures: "img/<w>x<h>.tex"
// whose left half is red and right half blue, and files the test writes.
#include <string>
#include <vector>

#include "Render2DFixture.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace Render2DTest {

class SpriteFixture : public Render2DFixture
{
protected:
    void SetUp() override
    {
        Render2DFixture::SetUp();
        if (HasFatalFailure())
            return;
        ImageLib::RegisterStandardCodecs(); // what the application's start-up does
        m_Folder = TestSupport::MakeTempFolder("sprites");
        WritePicture("img/64x32.tex", 64, 32);
        WritePicture("img/32x32.tex", 32, 32);
        WritePicture("img/16x16.tex", 16, 16);
        WritePicture("img/8x8.tex", 8, 8);
        WritePicture("img/100x60.tex", 100, 60);
        Remount();
    }

    // A folder lists its files when mounted: after writing, mount again.
    void Remount()
    {
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        for (const char* archive : {"/shaders.lpk", "/core.lpk"})
            ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + archive))));
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }

    void TearDown() override
    {
        Render2DFixture::TearDown();
        if (!m_Folder.empty())
            TestSupport::RemoveTree(m_Folder);
    }

    // Left half red, right half blue, opaque.
    void WritePicture(const std::string& name, unsigned width, unsigned height)
    {
        TestSupport::Bytes pixels;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x) {
                const bool left = x < width / 2;
                const unsigned char rgba[4] = {left ? (unsigned char)255 : (unsigned char)0, 0,
                                               left ? (unsigned char)0 : (unsigned char)255, 255};
                pixels.insert(pixels.end(), rgba, rgba + 4);
            }
        const TestSupport::Bytes raw = TestSupport::WriteRawf(4, width, height, false, pixels);
        TestSupport::WriteFile(m_Folder + "/" + name, TestSupport::WriteTexfV1(TestSupport::TexfFace(11, raw)));
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        TestSupport::WriteFile(m_Folder + "/" + name, text);
        Remount();
    }

    std::string m_Folder;
};

} // namespace Render2DTest
