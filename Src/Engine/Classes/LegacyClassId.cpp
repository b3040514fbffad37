#include "Engine/Classes/core_LegacyClassId.h"

#include "Component/cu_Class.h"

namespace Core {

namespace {

struct LegacyClass
{
    u32 m_nFirst; // first old number of the range
    u32 m_nLast;  // last old number of the range
    const char* m_szName;
};

// Some names are no longer registered ("Core.FuiImage", "Core.Level3D", ...):
// their ids are still given, and find a class only if something registers them.
const LegacyClass LEGACY_CLASSES[] = {
    {0x1000, 0x1000, "Core.Node"},
    {0x1001, 0x1001, "Core.FuiWindow"},
    {0x1002, 0x1002, "Core.FuiTextLabel"},
    {0x1003, 0x1007, "Core.FuiImage"},
    {0x1008, 0x100A, "Core.FuiButton"},
    {0x100B, 0x100B, "Core.FuiInputBox"},
    {0x100C, 0x100C, "Core.FuiProgressBar"},
    {0x100D, 0x100D, "Core.FuiTextField"},
    {0x100E, 0x100E, "Core.FuiTableView"},
    {0x100F, 0x100F, "Core.FuiPickView"},
    {0x1010, 0x1010, "Core.FuiPageView"},
    {0x1011, 0x1011, "Core.FuiScrollView"},
    {0x1012, 0x1012, "Core.FuiItemListView"},
    {0x1013, 0x1013, "Core.FuiRenderToTexture"},
    {0x1014, 0x1014, "Core.FuiView"},
    {0x1015, 0x1015, "Core.FuiWindowLayer"},
    {0x200F, 0x200F, "Core.CutScene"},
    {0x2010, 0x2010, "Core.CutSceneSequence"},
    {0x2011, 0x2011, "Core.CutSceneTrack"},
    {0x2012, 0x2012, "Core.CsCommandArgs"},
    {0x3000, 0x3000, "Core.Sprite"},
    {0x3001, 0x3001, "Core.ColorQuad"},
    {0x3002, 0x3002, "Core.Skeleton2D"},
    {0x3003, 0x3003, "Core.ParticleSystem2D"},
    {0x3004, 0x3004, "Core.TextLabel"},
    {0x3006, 0x3006, "Core.ParticleSystem"},
    {0x3007, 0x3007, "Core.ParticleRenderer_Billboard"},
    {0x3009, 0x3009, "Core.ParticleEmitter_Point"},
    {0x300A, 0x300A, "Core.ParticleEmitter_Box"},
    {0x300B, 0x300B, "Core.ParticleEmitter_Ellipsoid"},
    {0x300C, 0x300C, "Core.ParticleEmitter_Ring"},
    {0x300D, 0x300D, "Core.ParticleAffector_Color"},
    {0x300E, 0x300E, "Core.ParticleAffector_FixedAcceleration"},
    {0x300F, 0x300F, "Core.ParticleAffector_Magnet"},
    {0x3010, 0x3010, "Core.ParticleAffector_Resistance"},
    {0x3011, 0x3011, "Core.ParticleAffector_Vortex"},
    {0x3012, 0x3012, "Core.ParticleAffector_XForce"},
    {0x3013, 0x3013, "Core.SpriteSheet"},
    {0x4008, 0x4008, "Core.GameObject"},
    {0x4301, 0x4301, "Core.Level3D"},
    {0x4303, 0x4303, "Core.LevelObj"},
    {0x4304, 0x4304, "Core.Camera"},
    {0x4306, 0x4306, "Core.Environment"},
};

} // namespace

u32 ConvertLegacyClassId(u32 nLegacyId)
{
    for (const LegacyClass& entry : LEGACY_CLASSES)
        if (nLegacyId >= entry.m_nFirst && nLegacyId <= entry.m_nLast)
            return CU::FClass::hashName(entry.m_szName);
    return 0;
}

} // namespace Core
