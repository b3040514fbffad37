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

// The paths of the build's files in ENGINE_CONTENT_DIR with that ending, in
// name order; fails the test fatally when the folder cannot be read (run it
// under ASSERT_NO_FATAL_FAILURE).
inline void ShippedFiles(const std::string& ending, std::vector<std::string>& paths)
{
    paths.clear();
    DIR* const folder = opendir(ENGINE_CONTENT_DIR);
    ASSERT_NE(folder, nullptr) << ENGINE_CONTENT_DIR;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            paths.push_back(std::string(ENGINE_CONTENT_DIR) + "/" + name);
    }
    closedir(folder);
    std::sort(paths.begin(), paths.end());
}

// Fails the test fatally when the folder cannot be read or an archive not
// mounted; run it under ASSERT_NO_FATAL_FAILURE. Asked not to replace, it
// mounts the archives beside what is mounted already.
inline void MountShippedArchives(bool bReplacing = true)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    if (bReplacing)
        fileSystem->UnmountAll();
    std::vector<std::string> archives;
    ASSERT_NO_FATAL_FAILURE(ShippedFiles(".lpk", archives));
    for (const std::string& archive : archives)
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive)))) << archive;
}

} // namespace GameFixtures
