#include "Engine/Serializer/core_LegacyCategoryClasses.h"

namespace Core {

namespace {

const char* const CATEGORY_CLASSES[] = {
    "Core.CsCmd_PlaySound",  "Core.CsCmd_StopSound",  "Core.CsCmd_NodeVisible", "Core.CsCmd_PlayAnim",
    "Core.CsCmd_StopAnim",   "Core.CsCmd_Play2DPar",  "Core.CsCmd_Stop2DPar",   "Core.CsCmd_ProgressTo",
    "Core.CsCmd_FadeIn",     "Core.CsCmd_FadeOut",    "Core.CsCmd_ColorRange",  "Core.CsCmd_MoveTo",
    "Core.CsCmd_RotTo2",     "Core.CsCmd_ScaleTo",    "Core.CsCmd_CycleMove",   "Core.CsCmd_CycleRot2",
    "Core.CsCmd_CycleScale", "Core.CsCmd_RotBy2",     "Core.CsCmd_ShakeAnim",   "Core.CsCmd_Event",
    "Core.CsCmd_Lightness",
};

} // namespace

const char* LegacyCategoryClassName(u32 category)
{
    return category < sizeof(CATEGORY_CLASSES) / sizeof(CATEGORY_CLASSES[0]) ? CATEGORY_CLASSES[category] : nullptr;
}

} // namespace Core
