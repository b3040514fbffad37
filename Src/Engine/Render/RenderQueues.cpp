// The pipeline's queues and its opaque and translucent passes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Render/core_EffectDesc.h"
#include "Engine/Render/core_IQueueable3D.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_RenderData.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_Renderable.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Variable.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

void RenderPipeline::Queue(Entity* entity, u32 /*layer*/)
{
    if (!entity || !entity->isVisible())
        return;
    const IQueueable3D* const geometry = dynamic_cast<const IQueueable3D*>(entity);
    if (!geometry)
        return;
    // Without a camera there is no frustum to test against.
    if (geometry->isCullable() && m_pCamera && !m_pCamera->isVisible(entity->getWorldBoundingBox()))
        return;
    entity->prepareRender();
    const u32 count = geometry->GetRenderableCount();
    for (u32 i = 0; i < count; ++i) {
        Renderable* renderable = geometry->GetRenderable(i);
        if (!renderable)
            continue;
        QueueRenderData(renderable->getRenderData(),
                        renderable->getQueueIndex() == Renderable::QUEUE_TRANSLUCENT ? QUEUE_TRANSLUCENT : QUEUE_OPAQUE);
    }
}

void RenderPipeline::QueueRenderData(RenderData* data, u32 queue)
{
    if (!data || !data->m_pMaterial)
        return;
    // A material whose effect could not be had, not even as the error effect,
    // has no slot: it is not drawn.
    const int slot = data->m_pMaterial->GetEffectSlot();
    if (slot < 0 || size_t(slot) >= m_OpaqueQueue.size())
        return;
    std::vector<EffectSlot>& target = queue == QUEUE_TRANSLUCENT ? m_TranslucentQueue : m_OpaqueQueue;
    target[size_t(slot)].m_Data.push_back(data);
}

void RenderPipeline::ClearQueues()
{
    for (EffectSlot& slot : m_OpaqueQueue)
        slot.m_Data.clear();
    for (EffectSlot& slot : m_TranslucentQueue)
        slot.m_Data.clear();
}

bool RenderPipeline::HasQueued() const
{
    for (const EffectSlot& slot : m_OpaqueQueue)
        if (!slot.m_Data.empty())
            return true;
    if (!m_bTranslucencyOn)
        return false;
    for (const EffectSlot& slot : m_TranslucentQueue)
        if (!slot.m_Data.empty())
            return true;
    return false;
}

void RenderPipeline::Render()
{
    Rd::RenderDevice* device = GetRenderDevice();
    if (!device)
        return;
    device->SetRasterizerState(&m_Rasterizer);
    RenderOpaque();
    if (m_bTranslucencyOn)
        RenderTranslucent();
}

void RenderPipeline::ComputeFrameValues()
{
    if (!m_pCamera) {
        m_View = Math::Matrix4::IDENTITY;
        m_ViewProjection = Math::Matrix4::IDENTITY;
        m_EyePosition = Math::Vector3(0.0f, 0.0f, 0.0f);
        return;
    }
    m_View = m_pCamera->getViewMatrix();
    m_ViewProjection = m_pCamera->getProjectionMatrix() * m_View;
    m_EyePosition = m_pCamera->getPosition();
}

EffectInstance::Technique* RenderPipeline::ApplyTechnique(const EffectInstance& instance)
{
    EffectInstance::Technique* technique = instance.GetTechnique(m_TechniqueName);
    if (!technique)
        return nullptr;
    technique->m_pTechnique->Apply();
    SetFrameParams(*technique);
    return technique;
}

void RenderPipeline::SetFrameParams(const EffectInstance::Technique& technique)
{
    for (const EffectInstance::Parameter& parameter : technique.m_FrameParams) {
        Rd::Variable* variable = parameter.m_pVariable;
        switch (parameter.m_nUsage) {
        case USAGE_VIEW_PROJECTION: variable->SetMatrix4(m_ViewProjection); break;
        case USAGE_CAMERA_POSITION: variable->SetVector3(m_EyePosition); break;
        case USAGE_VIEW: variable->SetMatrix4(m_View); break;
        case USAGE_IDENTITY: variable->SetMatrix4(Math::Matrix4::IDENTITY); break;
        case USAGE_AMBIENT_COLOUR: variable->SetColour(m_AmbientColour); break;
        case USAGE_LIGHT_DIRECTION: variable->SetVector3(m_LightDirection); break;
        case USAGE_LIGHT_COLOUR: variable->SetColour(m_LightColour); break;
        default: break;
        }
    }
}

void RenderPipeline::SetObjectParams(const EffectInstance::Technique& technique, const RenderData& data)
{
    for (const EffectInstance::Parameter& parameter : technique.m_ObjectParams) {
        if (parameter.m_nUsage == USAGE_WORLD) {
            parameter.m_pVariable->SetMatrix4(data.m_pWorldMatrix ? *data.m_pWorldMatrix : Math::Matrix4::IDENTITY);
        } else if (parameter.m_nUsage == USAGE_BONES) {
            // The rows hold MAX_GPU_BONES bones: a larger palette is cut, never written past.
            u32 bones = data.m_pBoneMatrices ? data.m_nBoneCount : 0;
            if (bones > MAX_GPU_BONES) {
                Utils::LogError("A render datum has %u bones; only the first %u are drawn.", bones, MAX_GPU_BONES);
                bones = MAX_GPU_BONES;
            }
            for (u32 bone = 0; bone < bones; ++bone)
                for (u32 row = 0; row < 3; ++row) {
                    const float* source = data.m_pBoneMatrices[bone][row];
                    m_BoneRows[bone * 3 + row] = Math::Vector4(source[0], source[1], source[2], source[3]);
                }
            parameter.m_pVariable->SetVector4Array(m_BoneRows, bones * 3);
        }
    }
}

void RenderPipeline::DrawData(const EffectInstance::Technique& technique, const RenderData& data, bool translucent)
{
    Rd::RenderDevice* device = GetRenderDevice();
    const Material& material = *data.m_pMaterial;
    SetObjectParams(technique, data);
    material.ApplyParameters(m_TechniqueName);
    const u32 cullMode = material.IsTwoSided() ? m_nCullTwoSided : m_nCullOneSided;
    if (cullMode != m_Rasterizer.CullMode) {
        m_Rasterizer.CullMode = cullMode;
        device->SetRasterizerState(&m_Rasterizer);
    }
    if (translucent &&
        (material.GetSrcBlend() != m_TranslucentBlend.SrcBlend || material.GetDestBlend() != m_TranslucentBlend.DestBlend)) {
        m_TranslucentBlend.SrcBlend = material.GetSrcBlend();
        m_TranslucentBlend.DestBlend = material.GetDestBlend();
        device->SetBlendState(&m_TranslucentBlend);
    }
    device->SetVertexStream(data.m_pVertexStream);
    if (data.m_nFlags & RenderData::FLAG_INDEXED) {
        device->SetIndexBuffer(data.m_pIndexBuffer, 0);
        const u32 indexSize = data.m_nIndexSize ? data.m_nIndexSize : 2;
        device->DrawIndexedPrimitive(data.m_nPrimitiveType, data.m_nIndexOffset / indexSize, data.m_nIndexCount);
    } else {
        device->DrawPrimitive(data.m_nPrimitiveType, 0, data.m_nVertexCount);
    }
}

void RenderPipeline::RenderOpaque()
{
    if (m_OpaqueQueue.empty())
        return;
    Rd::RenderDevice* device = GetRenderDevice();
    ComputeFrameValues();
    device->SetBlendState(&m_OpaqueBlend);
    device->SetDepthStencilState(&m_OpaqueDepth);
    for (const EffectSlot& slot : m_OpaqueQueue) {
        if (slot.m_Data.empty())
            continue;
        // A variant without the frame's technique draws nothing this frame.
        const EffectInstance::Technique* technique = ApplyTechnique(*slot.m_pInstance);
        if (!technique)
            continue;
        for (const RenderData* data : slot.m_Data)
            DrawData(*technique, *data, false);
    }
}

namespace {

Math::Vector3 SortPosition(const RenderData& data)
{
    if (data.m_pPositionNode)
        return data.m_pPositionNode->getDerivedPosition();
    if (data.m_pWorldMatrix) {
        const Math::Matrix4& world = *data.m_pWorldMatrix;
        return Math::Vector3(world[0][3], world[1][3], world[2][3]);
    }
    return Math::Vector3(0.0f, 0.0f, 0.0f);
}

float SquaredDistance(const Math::Vector3& a, const Math::Vector3& b)
{
    const Math::Vector3 d(a.x - b.x, a.y - b.y, a.z - b.z);
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

void RenderPipeline::SortFarToNear()
{
    const RenderSystem* current = RenderSystem::GetCurrent();
    const Camera* camera = current ? current->GetCamera() : m_pCamera;
    const Math::Vector3 eye = camera ? camera->getPosition() : Math::Vector3(0.0f, 0.0f, 0.0f);
    // Farther first: the keys hold negated distances. A piece whose distance
    // is NaN (a damaged transform) counts as the farthest of all.
    m_TranslucentKeys.clear();
    for (size_t i = 0; i < m_TranslucentList.size(); ++i) {
        const float distance = SquaredDistance(eye, SortPosition(*m_TranslucentList[i].second));
        m_TranslucentKeys.push_back(
            Math::SortKey{std::isnan(distance) ? -std::numeric_limits<float>::infinity() : -distance, u32(i)});
    }
    std::sort(m_TranslucentKeys.begin(), m_TranslucentKeys.end());
    m_TranslucentScratch.assign(m_TranslucentList.begin(), m_TranslucentList.end());
    for (size_t i = 0; i < m_TranslucentKeys.size(); ++i)
        m_TranslucentList[i] = m_TranslucentScratch[m_TranslucentKeys[i].m_nIndex];
}

void RenderPipeline::RenderTranslucent()
{
    if (m_TranslucentQueue.empty())
        return;
    m_TranslucentList.clear();
    for (const EffectSlot& slot : m_TranslucentQueue) {
        if (slot.m_Data.empty() || !slot.m_pInstance->GetTechnique(m_TechniqueName))
            continue;
        for (RenderData* data : slot.m_Data)
            m_TranslucentList.emplace_back(slot.m_pInstance, data);
    }
    if (m_TranslucentList.empty())
        return;
    ComputeFrameValues();
    SortFarToNear();
    Rd::RenderDevice* device = GetRenderDevice();
    device->SetBlendState(&m_TranslucentBlend);
    device->SetDepthStencilState(&m_TranslucentDepth);
    const EffectInstance* previous = nullptr;
    const EffectInstance::Technique* technique = nullptr;
    for (const auto& entry : m_TranslucentList) {
        const RenderData& data = *entry.second;
        // Data drawn without indices count their vertices instead.
        const u32 count = (data.m_nFlags & RenderData::FLAG_INDEXED) ? data.m_nIndexCount : data.m_nVertexCount;
        if (count == 0)
            continue;
        if (entry.first != previous) {
            technique = ApplyTechnique(*entry.first);
            previous = entry.first;
        }
        DrawData(*technique, data, true);
    }
}

} // namespace Core
