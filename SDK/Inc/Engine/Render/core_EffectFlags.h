#pragma once
// The material flag word that selects an effect variant, and the preprocessor
// defines each bit turns into.
#include "Tier0/Utils/util_String.h"

namespace Core {

enum EffectFlag : u32
{
    EFFECT_ALPHA_TEST = 0x1,
    EFFECT_LIGHTING_MAP = 0x2,
    EFFECT_ENV_SPHERE = 0x4,
    EFFECT_ENV_CUBE = 0x8,
    EFFECT_UV_PANNER = 0x10,  // folded into EFFECT_TEXTURE_MODIFIER
    EFFECT_UV_ROTATOR = 0x20, // folded into EFFECT_TEXTURE_MODIFIER
    EFFECT_SPECULAR = 0x40,
    EFFECT_TEXTURE_MODIFIER = 0x80,
    EFFECT_ENV_PROJ = 0x100,
    EFFECT_GPU_SKIN = 0x200,
};

// Bones a skinned variant takes ("MAX_GPU_BONES").
const u32 MAX_GPU_BONES = 32;

// The word variants are keyed by: both UV animations become the texture
// modifier, projected environment wins over the other two, cube over sphere.
u32 NormaliseEffectFlags(u32 flags);

// The defines of a (normalised) flag word, each with the value "1", a shadow
// mode other than 0 adding "DEFINE_SHADOW_RECEIVER"; "MAX_GPU_BONES" is always there.
void EffectDefines(u32 flags, u8 shadowMode, Utils::ParamMap& out);

} // namespace Core
