#include "Engine/Level/core_TiledMap.h"

#include <algorithm>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Level/core_CustomTiledLayer.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Level/LevelClassNames.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {
const char* const DEFAULT_LAYER_NAME = "##Default";
const u32 PROJECTION_ORTHOGRAPHIC = 0;
} // namespace

TiledMap* TiledMap::Create()
{
    return new TiledMap();
}

TiledMap* TiledMap::Load(const Utils::String& fileName, const Math::Vector3& scale)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return Create();
    CU::Component* const instance = loader->createInstance();
    loader->Release();
    TiledMap* const map = dynamic_cast<TiledMap*>(instance);
    if (!map) {
        if (instance) {
            Utils::LogError("TiledMap::Load [%s] gives no tiled map; an empty map is used.", fileName.c_str());
            instance->Release();
        }
        return Create();
    }
    if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f)
        map->m_pRootNode->setScale(scale);
    return map;
}

TiledMap::TiledMap() : m_Gravity(0.0f, -9.8f)
{
    setClass(LevelClassName(CLASS_TILED_MAP));
    m_pRootNode = Node::create(nullptr, Utils::String::Format("troot_%p", static_cast<void*>(this)));
    m_pDefaultLayer = CustomTiledLayer::Create(Utils::String(DEFAULT_LAYER_NAME));
    attachRootNode(m_pDefaultLayer);
    m_pDefaultLayer->setOwnerMap(this);
    m_pCamera = Camera::create(PROJECTION_ORTHOGRAPHIC, nullptr, Utils::String::Format("cam%p", static_cast<void*>(this)));
}

TiledMap::~TiledMap()
{
    // Layers may outlive the map on references held elsewhere: each leaves
    // with its root node taken back from the map's root.
    LayerList layers;
    layers.swap(m_Layers);
    for (TiledMapLayer* const layer : layers) {
        detachRootNode(layer);
        layer->setOwnerMap(nullptr);
        layer->Release();
    }
    detachRootNode(m_pDefaultLayer);
    m_pDefaultLayer->setOwnerMap(nullptr);
    Utils::SafeRelease(m_pDefaultLayer);
    Utils::SafeRelease(m_pCamera);
    Utils::SafeRelease(m_pRootNode);
}

u32 TiledMap::findLayer(const TiledMapLayer* layer) const
{
    const LayerList::const_iterator it = std::find(m_Layers.begin(), m_Layers.end(), layer);
    return it != m_Layers.end() ? u32(it - m_Layers.begin()) : APPEND;
}

void TiledMap::insertLayer(TiledMapLayer* layer, u32 nIndex)
{
    if (nIndex != APPEND && nIndex < m_Layers.size())
        m_Layers.insert(m_Layers.begin() + nIndex, layer);
    else
        m_Layers.push_back(layer);
    layer->setOwnerMap(this);
}

void TiledMap::attachRootNode(TiledMapLayer* layer)
{
    // The map root's child list holds a reference of its own.
    Node* const node = layer->getRootNode();
    node->AddRef();
    m_pRootNode->addChild(node);
}

void TiledMap::detachRootNode(TiledMapLayer* layer)
{
    Node* const node = layer->getRootNode();
    if (!node || node->getParentNode() != m_pRootNode)
        return;
    node->detachFromParent();
    node->Release();
}

bool TiledMap::AddLayer(TiledMapLayer* layer, u32 nIndex)
{
    if (!layer)
        return false;
    if (layer->getOwnerMap() || layer == m_pDefaultLayer) {
        Utils::LogError("TiledMap::AddLayer: layer [%s] belongs to a map already; not added again.",
                        layer->getName().c_str());
        return false;
    }
    insertLayer(layer, nIndex);
    attachRootNode(layer);
    return true;
}

bool TiledMap::RemoveLayer(TiledMapLayer* layer)
{
    const u32 nIndex = findLayer(layer);
    if (layer && layer->getOwnerMap() == this) {
        detachRootNode(layer);
        layer->setOwnerMap(nullptr);
    }
    if (nIndex == APPEND)
        return false;
    m_Layers.erase(m_Layers.begin() + nIndex);
    return true;
}

void TiledMap::Render()
{
    if (!m_pRootNode->isVisible())
        return;
    const Math::Vector3 position = m_pCamera->getPosition();
    const Math::Vector2 delta(position.x - m_LastCameraPosition.x, position.y - m_LastCameraPosition.y);
    m_LastCameraPosition = position;
    for (TiledMapLayer* const layer : m_Layers) {
        layer->Scroll(delta);
        layer->UpdateWorldMatrices();
        layer->Submit();
    }
    m_pDefaultLayer->Scroll(delta);
    m_pDefaultLayer->UpdateWorldMatrices();
    m_pDefaultLayer->Submit();
}

void TiledMap::Update(float)
{
}

void TiledMap::onInitialize()
{
    Root* const root = Root::getInstance();
    if (Phys::PhysicsDevice* const device = root ? root->pPhysicsDevice : nullptr) {
        if (m_nSystemUnit != 0)
            device->m_fUnitScale = 1.0f / float(m_nSystemUnit);
        else
            Utils::LogError("TiledMap: a system unit of 0 gives no physics scale; the device keeps %g.",
                            double(device->m_fUnitScale));
    }
    m_pRootNode->initialize();
}

void TiledMap::refreshIndexValues()
{
    for (TiledMapLayer* const layer : m_Layers)
        layer->UpdateIndexValue();
}

void TiledMap::onChildAdded(CU::Component* child)
{
    TiledMapLayer* const layer = dynamic_cast<TiledMapLayer*>(child);
    if (!layer || layer == m_pDefaultLayer)
        return;
    if (findLayer(layer) == APPEND) {
        // Another map's list lets go of it (the child list keeps it alive).
        if (TiledMap* const other = layer->getOwnerMap())
            if (other != this && other->RemoveLayer(layer))
                layer->Release();
        // The child list holds the child's reference; the layer list takes its own.
        layer->AddRef();
        insertLayer(layer, layer->GetIndexValue());
    }
    refreshIndexValues();
}

void TiledMap::onChildRemoved(CU::Component* child)
{
    TiledMapLayer* const layer = dynamic_cast<TiledMapLayer*>(child);
    if (!layer || layer == m_pDefaultLayer)
        return;
    const u32 nIndex = findLayer(layer);
    layer->setOwnerMap(nullptr);
    if (nIndex != APPEND) {
        m_Layers.erase(m_Layers.begin() + nIndex);
        layer->Release(); // the list's own; the child list's goes with the removal
    }
    refreshIndexValues();
}

} // namespace Core
