#include "Engine/Serializer/core_LegacyCategoryClasses.h"

namespace Core {

namespace {

const char* const CATEGORY_CLASSES[] = {
    "Core.CsCmd_PlaySound",   // 0
    "Core.CsCmd_StopSound",   // 1
    "Core.CsCmd_NodeVisible", // 2
    "Core.CsCmd_PlayAnim",    // 3
    "Core.CsCmd_StopAnim",    // 4
    "Core.CsCmd_Play2DPar",   // 5
    "Core.CsCmd_Stop2DPar",   // 6
    "Core.CsCmd_ProgressTo",  // 7
    "Core.CsCmd_FadeIn",      // 8
    "Core.CsCmd_FadeOut",     // 9
    "Core.CsCmd_ColorRange",  // 10
    "Core.CsCmd_MoveTo",      // 11
    "Core.CsCmd_RotTo2",      // 12
    "Core.CsCmd_ScaleTo",     // 13
    "Core.CsCmd_CycleMove",   // 14
    "Core.CsCmd_CycleRot2",   // 15
    "Core.CsCmd_CycleScale",  // 16
    "Core.CsCmd_RotBy2",      // 17
    "Core.CsCmd_ShakeAnim",   // 18
    "Core.CsCmd_Event",       // 19
    "Core.CsCmd_Lightness",   // 20
};

constexpr u32 LEGACY_CATEGORY_COUNT = u32(sizeof(CATEGORY_CLASSES) / sizeof(CATEGORY_CLASSES[0]));

} // namespace

const char* LegacyCategoryClassName(u32 nCategory)
{
    return nCategory < LEGACY_CATEGORY_COUNT ? CATEGORY_CLASSES[nCategory] : nullptr;
}

} // namespace Core
