#include "LevelBuildRecorder.h"

#include "Vozurur/Game/voz_AMode.h"

namespace WindowFixtures {

namespace {

LevelBuildRecorder* g_pCurrentBuilds = nullptr;

} // namespace

} // namespace WindowFixtures

// The game mode's own definition (the linker's "__real_" name) and the
// wrapper every other caller reaches; the object is the first argument.
void RealBuildLevel(Vozurur::AMode* mode, Core::CScene* scene, const std::string& mapFile, u32 nChapter) __asm__(
    "__real__ZN7Vozurur5AMode10buildLevelEPN4Core6CSceneERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEj");
void WrappedBuildLevel(Vozurur::AMode* mode, Core::CScene* scene, const std::string& mapFile, u32 nChapter) __asm__(
    "__wrap__ZN7Vozurur5AMode10buildLevelEPN4Core6CSceneERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEj");

void WrappedBuildLevel(Vozurur::AMode* mode, Core::CScene* scene, const std::string& mapFile, u32 nChapter)
{
    if (WindowFixtures::LevelBuildRecorder* const recorder = WindowFixtures::LevelBuildRecorder::Current())
        recorder->m_Builds.push_back({scene, mapFile, nChapter});
    else
        RealBuildLevel(mode, scene, mapFile, nChapter);
}

namespace WindowFixtures {

LevelBuildRecorder::LevelBuildRecorder() : m_pOuter(g_pCurrentBuilds)
{
    g_pCurrentBuilds = this;
}

LevelBuildRecorder::~LevelBuildRecorder()
{
    g_pCurrentBuilds = m_pOuter;
}

LevelBuildRecorder* LevelBuildRecorder::Current()
{
    return g_pCurrentBuilds;
}

} // namespace WindowFixtures
