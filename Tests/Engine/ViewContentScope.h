#pragma once
// Views draw their frames with sprites, so a view only has a size to hit once
// its picture loads: a headless render device, the image codecs and the
// shipped core pack ("core/white.tex"). Puts the root and the mounts back.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport/EngineRoot.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace UIFixtures {

class ViewContentScope
{
public:
    ViewContentScope()
    {
        ImageLib::RegisterStandardCodecs();
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        EXPECT_TRUE(m_Root.IsReady());
        EXPECT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
    }
    ~ViewContentScope() { Vfs::FileSystem::getInstance()->UnmountAll(); }

private:
    TestSupport::EngineRoot m_Root;
};

} // namespace UIFixtures
