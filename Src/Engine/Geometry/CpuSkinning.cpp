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

void SkinVertices(const SkinSource& source, const Math::Matrix4* palette, u32 nBones, float* out)
{
    const u32 k = source.m_nInfluences;
    const size_t stride = size_t(k) * 5;
    for (u32 v = 0; v < source.m_nVertices; ++v) {
        const float* const bind = source.m_pPositionsNormals + size_t(v) * 6;
        const u8* const slots = source.m_pBlendData + size_t(v) * stride;
        float p[3] = {0.0f, 0.0f, 0.0f};
        float n[3] = {0.0f, 0.0f, 0.0f};
        for (u32 j = 0; j < k; ++j) {
            float weight;
            std::memcpy(&weight, slots + k + 4 * size_t(j), sizeof(weight));
            if (weight == 0.0f)
                break;
            if (slots[j] >= nBones)
                continue;
            const Math::Matrix4& M = palette[slots[j]];
            const float x = bind[0], y = bind[1], z = bind[2];
            const float w = M.m[3][0] * x + M.m[3][1] * y + M.m[3][2] * z + M.m[3][3];
            const float scale = weight / w;
            for (int r = 0; r < 3; ++r) {
                p[r] += scale * (M.m[r][0] * x + M.m[r][1] * y + M.m[r][2] * z + M.m[r][3]);
                n[r] += weight * (M.m[r][0] * bind[3] + M.m[r][1] * bind[4] + M.m[r][2] * bind[5]);
            }
        }
        float* const target = out + size_t(v) * 6;
        target[0] = p[0];
        target[1] = p[1];
        target[2] = p[2];
        target[3] = n[0];
        target[4] = n[1];
        target[5] = n[2];
    }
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
