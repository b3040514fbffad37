#pragma once
// The levels the stage windows ask the game mode to build, seen from the
// caller's side. Vozurur::AMode::buildLevel is wrapped at link time
// (Tests/CMakeLists.txt): while a recorder lives each call is written down
// (scene, map file, chapter) instead of building; otherwise it goes through
// to the game mode unchanged.
#include <string>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Core {
class CScene;
}

namespace WindowFixtures {

class LevelBuildRecorder
{
public:
    struct Build
    {
        Core::CScene* m_pScene;
        std::string m_MapFile;
        u32 m_nChapter;
    };

    LevelBuildRecorder();
    ~LevelBuildRecorder();
    LevelBuildRecorder(const LevelBuildRecorder&) = delete;
    LevelBuildRecorder& operator=(const LevelBuildRecorder&) = delete;

    // The recorder alive now, or null.
    static LevelBuildRecorder* Current();

    std::vector<Build> m_Builds;

private:
    LevelBuildRecorder* m_pOuter;
};

} // namespace WindowFixtures
