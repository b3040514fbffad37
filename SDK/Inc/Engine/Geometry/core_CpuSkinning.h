#pragma once
// Skinning of a mesh's vertices on the CPU, for meshes the GPU path cannot
// take (more bones or influences than the shaders hold, or the setting that
// forces the CPU). Each vertex blends its bind position and normal by the
// palette matrices its slot bytes name, weight by weight until the first zero
// weight; positions take the w-divide, normals the upper 3x3 only and are not
// renormalised.
#include "Engine/Render/core_EffectFlags.h"

namespace Math {
class Matrix4;
}
namespace Rd {
class VertexStream;
}

namespace Core {

enum SkinningMode : u32
{
    SKINNING_NONE = 0,
    SKINNING_GPU = 1,
    SKINNING_CPU = 2,
};

// What the shaders hold: palettes handed to the GPU never exceed MAX_GPU_BONES
// (core_EffectFlags.h), vertices never exceed these influences.
constexpr u32 MAX_GPU_INFLUENCES = 4;

// GPU for 1 to MAX_GPU_BONES bones with at most MAX_GPU_INFLUENCES influences
// when the CPU is not forced; CPU for every other mesh with bones; none without.
u32 ChooseSkinningMode(u32 nBones, u32 nInfluences, bool bCpuSkinningForced);

// The bind-pose vertices a mesh skins from (its buffer record's arrays).
struct SkinSource
{
    const float* m_pPositionsNormals = nullptr; // V x 6 floats: position, normal
    const u8* m_pBlendData = nullptr;           // V x 5k bytes: k slot bytes, then k weights
    u32 m_nVertices = 0;                        // V
    u32 m_nInfluences = 0;                      // k
};

// Writes V x 6 floats (skinned position, normal) to out. A slot naming a bone
// at or past nBones adds nothing (loading refuses such weighted slots).
void SkinVertices(const SkinSource& source, const Math::Matrix4* palette, u32 nBones, float* out);

// Skins into buffer 0 of a CPU-skinning stream (locked with discard, V x 24
// bytes); false when the stream or its lock fails.
bool SkinVertexStream(const SkinSource& source, const Math::Matrix4* palette, u32 nBones, Rd::VertexStream* stream);

} // namespace Core
