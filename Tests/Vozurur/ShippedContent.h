#pragma once
// The build's packed content as the content suites read it: every archive in
// ENGINE_CONTENT_DIR mounted, in name order, in place of whatever was mounted
// (or beside it).
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace GameFixtures {

// Fails the test fatally when the folder cannot be read or an archive not
// mounted; run it under ASSERT_NO_FATAL_FAILURE. Asked not to replace, it
// mounts the archives beside what is mounted already.
inline void MountShippedArchives(bool bReplacing = true)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    if (bReplacing)
        fileSystem->UnmountAll();
    DIR* const folder = opendir(ENGINE_CONTENT_DIR);
    ASSERT_NE(folder, nullptr) << ENGINE_CONTENT_DIR;
    std::vector<std::string> archives;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lpk") == 0)
            archives.push_back(std::string(ENGINE_CONTENT_DIR) + "/" + name);
    }
    closedir(folder);
    std::sort(archives.begin(), archives.end());
    for (const std::string& archive : archives)
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive)))) << archive;
}

} // namespace GameFixtures
