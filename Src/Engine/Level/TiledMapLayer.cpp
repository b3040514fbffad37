#include "Engine/Level/core_TiledMapLayer.h"

#include "Component/cu_Value.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Node.h"
#include "Level/LevelClassNames.h"

namespace Core {

TiledMapLayer::TiledMapLayer(u32 nKind, const Utils::String& name) : m_nKind(nKind), m_Name(name)
{
    setClass(LevelClassName(CLASS_TILED_MAP_LAYER));
    m_pRootNode = Node::create(nullptr, Utils::String::Format("%p", static_cast<void*>(this)));
}

TiledMapLayer::~TiledMapLayer()
{
    // Only reached when no list holds the layer any more; the owner link is
    // the last thing to undo.
    if (m_pOwnerMap)
        m_pOwnerMap->RemoveLayer(this);
    Utils::SafeRelease(m_pRootNode);
}

u32 TiledMapLayer::GetIndex() const
{
    return m_pOwnerMap ? m_pOwnerMap->findLayer(this) : NO_INDEX;
}

void TiledMapLayer::UpdateIndexValue()
{
    if (!m_pOwnerMap)
        return;
    CU::IValue* value = getUserValue();
    if (!value || !value->as<u32>()) {
        value = CU::MakeValue(Utils::String(), NO_INDEX);
        setUserValue(value);
    }
    *value->as<u32>() = GetIndex();
}

u32 TiledMapLayer::GetIndexValue() const
{
    const CU::IValue* const value = getUserValue();
    const u32* const index = value ? value->as<u32>() : nullptr;
    return index ? *index : NO_INDEX;
}

void TiledMapLayer::SetSortMode(u32 nMode)
{
    m_nSortMode = nMode;
}

void TiledMapLayer::Scroll(const Math::Vector2& delta)
{
    Math::Vector3 position = m_pRootNode->getPosition();
    position.x += delta.x * m_ParallaxRatio.x;
    position.y += delta.y * m_ParallaxRatio.y;
    m_pRootNode->setPosition(position);
}

void TiledMapLayer::UpdateWorldMatrices()
{
    // A hidden layer draws nothing, so nothing reads its matrices.
    if (!m_pRootNode->isVisible())
        return;
    NodeStore::Get().UpdateWorldMatrices(m_pRootNode->getStoreSlot(), m_WorldOrder);
}

void TiledMapLayer::Submit()
{
}

void TiledMapLayer::AttachNode(Node* node)
{
    if (node)
        m_pRootNode->addChild(node);
}

void TiledMapLayer::DetachNode(Node* node, bool bRelease)
{
    if (!node || node->getParentNode() != m_pRootNode)
        return;
    // By identity: a same-named sibling stays.
    node->detachFromParent();
    if (bRelease)
        node->Release();
}

bool TiledMapLayer::canAddChild(CU::Component* child)
{
    if (Node* const node = dynamic_cast<Node*>(child)) {
        m_pRootNode->CU::Object::addChild(node);
        return false;
    }
    return true;
}

bool TiledMapLayer::canRemoveChild(CU::Component* child, bool bRelease)
{
    if (Node* const node = dynamic_cast<Node*>(child)) {
        m_pRootNode->CU::Object::removeChild(node, bRelease);
        return false;
    }
    return true;
}

void TiledMapLayer::drawRootNode() const
{
    if (RenderPipeline2D* const pipeline = __PTR_GLOBAL->pRenderPipeline2D)
        pipeline->DrawChildren(m_pRootNode, m_nSortMode);
}

} // namespace Core
