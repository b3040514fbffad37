#include "Engine/Render/core_EffectFlags.h"

namespace Core {

namespace {

struct FlagDefine
{
    u32 bit;
    const char* define;
};

const FlagDefine FLAG_DEFINES[] = {
    {EFFECT_ALPHA_TEST, "DEFINE_ALPHA_TEST"},     {EFFECT_LIGHTING_MAP, "DEFINE_LIGHTING_MAP"},
    {EFFECT_ENV_SPHERE, "DEFINE_ENV_SPHERE"},     {EFFECT_ENV_CUBE, "DEFINE_ENV_CM"},
    {EFFECT_SPECULAR, "DEFINE_SPECULAR"},         {EFFECT_TEXTURE_MODIFIER, "DEFINE_TEXTURE_MODIFIER"},
    {EFFECT_ENV_PROJ, "DEFINE_ENV_PROJ"},         {EFFECT_GPU_SKIN, "DEFINE_GPU_SKIN"},
};

} // namespace

u32 NormaliseEffectFlags(u32 flags)
{
    if (flags & (EFFECT_UV_PANNER | EFFECT_UV_ROTATOR))
        flags = (flags & ~(EFFECT_UV_PANNER | EFFECT_UV_ROTATOR)) | EFFECT_TEXTURE_MODIFIER;
    if (flags & EFFECT_ENV_PROJ)
        flags &= ~(EFFECT_ENV_SPHERE | EFFECT_ENV_CUBE);
    else if (flags & EFFECT_ENV_CUBE)
        flags &= ~EFFECT_ENV_SPHERE;
    return flags;
}

void EffectDefines(u32 flags, u8 shadowMode, Utils::ParamMap& out)
{
    out.clear();
    for (const FlagDefine& entry : FLAG_DEFINES)
        if (flags & entry.bit)
            out[Utils::String(entry.define)] = Utils::String("1");
    // Every variant knows the palette size, skinned or not.
    out[Utils::String("MAX_GPU_BONES")] = Utils::String(std::to_string(MAX_GPU_BONES));
    if (shadowMode != 0)
        out[Utils::String("DEFINE_SHADOW_RECEIVER")] = Utils::String("1");
}

} // namespace Core
