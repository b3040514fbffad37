#include "Engine/Geometry/core_CpuSkinning.h"

#include <cstring>

#include "RenderDevice/rd_DataStream.h"
#include "Tier0/Math/math_Matrix4.h"

namespace Core {

u32 ChooseSkinningMode(u32 nBones, u32 nInfluences, bool bCpuSkinningForced)
{
    if (nBones == 0)
        return SKINNING_NONE;
    if (nBones <= MAX_GPU_BONES && nInfluences <= MAX_GPU_INFLUENCES && !bCpuSkinningForced)
        return SKINNING_GPU;
    return SKINNING_CPU;
}

namespace {

// One vertex: its weights in order until the first zero one. Affine palettes
// (the usual case) skip the w-divide, which would divide by exactly 1.
template <bool bAffine>
void SkinVertex(const float* bind, const u8* slots, u32 k, const Math::Matrix4* palette, u32 nBones, float* target)
{
    float p[3] = {0.0f, 0.0f, 0.0f};
    float n[3] = {0.0f, 0.0f, 0.0f};
    const float x = bind[0], y = bind[1], z = bind[2];
    for (u32 j = 0; j < k; ++j) {
        float weight;
        std::memcpy(&weight, slots + k + 4 * size_t(j), sizeof(weight));
        if (weight == 0.0f)
            break;
        if (slots[j] >= nBones)
            continue;
        const Math::Matrix4& M = palette[slots[j]];
        const float scale = bAffine ? weight : weight / (M.m[3][0] * x + M.m[3][1] * y + M.m[3][2] * z + M.m[3][3]);
        for (int r = 0; r < 3; ++r) {
            p[r] += scale * (M.m[r][0] * x + M.m[r][1] * y + M.m[r][2] * z + M.m[r][3]);
            n[r] += weight * (M.m[r][0] * bind[3] + M.m[r][1] * bind[4] + M.m[r][2] * bind[5]);
        }
    }
    target[0] = p[0];
    target[1] = p[1];
    target[2] = p[2];
    target[3] = n[0];
    target[4] = n[1];
    target[5] = n[2];
}

template <bool bAffine>
void SkinAll(const SkinSource& source, const Math::Matrix4* palette, u32 nBones, float* out)
{
    const u32 k = source.m_nInfluences;
    const size_t stride = size_t(k) * 5;
    for (u32 v = 0; v < source.m_nVertices; ++v)
        SkinVertex<bAffine>(source.m_pPositionsNormals + size_t(v) * 6, source.m_pBlendData + size_t(v) * stride, k,
                            palette, nBones, out + size_t(v) * 6);
}

} // namespace

void SkinVertices(const SkinSource& source, const Math::Matrix4* palette, u32 nBones, float* out)
{
    bool bAffine = true;
    for (u32 i = 0; i < nBones && bAffine; ++i)
        bAffine = palette[i].isAffine();
    if (bAffine)
        SkinAll<true>(source, palette, nBones, out);
    else
        SkinAll<false>(source, palette, nBones, out);
}

bool SkinVertexStream(const SkinSource& source, const Math::Matrix4* palette, u32 nBones, Rd::VertexStream* stream)
{
    Rd::VertexBuffer* const buffer = stream && stream->getVertexBufferCount() ? stream->getVertexBuffer(0) : nullptr;
    if (!buffer || source.m_nVertices == 0)
        return buffer != nullptr;
    void* data = nullptr;
    if (buffer->Lock(0, source.m_nVertices * 24, &data, Rd::LOCK_DISCARD) != RESULT_OK || !data)
        return false;
    // Skinned in place: the lock's memory is plain CPU memory on this device.
    SkinVertices(source, palette, nBones, static_cast<float*>(data));
    buffer->Unlock();
    return true;
}

} // namespace Core
