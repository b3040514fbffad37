#include "Engine/UI/core_FuiWindowLayer.h"

#include <cstdio>

#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Tier0/Math/math_AxisAlignedBox.h"

namespace Core {

namespace {

const char* const CONTENT_NODE_NAME = "#cnt";

} // namespace

FuiWindowLayer* FuiWindowLayer::Create(const Utils::String& layerName)
{
    return new FuiWindowLayer(layerName);
}

FuiWindowLayer::FuiWindowLayer(const Utils::String& layerName) : FuiControl(Utils::String()), m_LayerName(layerName)
{
    setClass(GetEngineClass<FuiWindowLayer>());
    setKind(KIND_WINDOW_LAYER);
    char szName[32];
    std::snprintf(szName, sizeof(szName), "%p", static_cast<void*>(this));
    setName(Utils::String(szName));
    // Known before it is added, so that canAddChild keeps it on the layer itself.
    m_pContent = Node::create(nullptr, Utils::String(CONTENT_NODE_NAME));
    CU::Object::addChild(m_pContent);
}

FuiWindowLayer::~FuiWindowLayer() = default;

u32 FuiWindowLayer::GetIndex() const
{
    if (!m_pWindow)
        return NO_INDEX;
    const std::vector<FuiWindowLayer*>& layers = m_pWindow->GetLayers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == this)
            return u32(i);
    return NO_INDEX;
}

void FuiWindowLayer::FitToWindow(const Utils::Dim<float>& size)
{
    m_Size = size;
    m_pContent->setPosition(Math::Vector3(-size.width * 0.5f, -size.height * 0.5f, 0.0f));
}

FuiRect FuiWindowLayer::GetLocalRect()
{
    return FuiRect(-m_Size.width * 0.5f, -m_Size.height * 0.5f, m_Size.width * 0.5f, m_Size.height * 0.5f);
}

void FuiWindowLayer::UpdateScreenRect()
{
    const FuiRect local = GetLocalRect();
    Math::AABB box(local.left, local.bottom, 0.0f, local.right, local.top, 0.0f);
    box.transformAffine(getWorldMatrix());
    SetScreenRect(FuiRect(box.getMinimum().x, box.getMinimum().y, box.getMaximum().x, box.getMaximum().y));
}

bool FuiWindowLayer::canAddChild(CU::Component* child)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node || node == m_pContent)
        return true;
    if (m_pWindow)
        m_pWindow->FileControl(node);
    m_pContent->CU::Object::addChild(node);
    return false;
}

bool FuiWindowLayer::canRemoveChild(CU::Component* child, bool bRelease)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node || node == m_pContent)
        return true;
    if (m_pWindow)
        m_pWindow->UnfileControl(node);
    m_pContent->CU::Object::removeChild(node, bRelease);
    return false;
}

} // namespace Core
