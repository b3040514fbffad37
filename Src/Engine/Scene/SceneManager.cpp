#include "Engine/Scene/core_SceneManager.h"

#include <algorithm>

#include "Engine/Scene/core_SceneContentClasses.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_LightEntity.h"
#include "Engine/Scene/core_TerrainModule.h"
#include "SceneBillboards.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

SceneManager* SceneManager::create()
{
    return new SceneManager();
}

SceneManager* SceneManager::createFromFile(const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader) {
        Utils::LogError("Scene file [%s] cannot be loaded; using an empty scene.", fileName.c_str());
        return create();
    }
    CU::Component* const object = loader->createInstance();
    loader->Release();
    if (SceneManager* const scene = dynamic_cast<SceneManager*>(object))
        return scene;
    Utils::LogError("Scene file [%s] holds no scene; using an empty scene.", fileName.c_str());
    if (object)
        object->Release();
    return create();
}

SceneManager::SceneManager()
    : m_pCamera(Camera::create(ProjectionVolume::PT_PERSPECTIVE, nullptr, "CAMERA")),
      m_pTerrain(cTerrainModule::create()),
      m_AmbientColour(0.3f, 0.3f, 0.3f, 1.0f),
      m_vGravity(0.0f, -9.8f)
{
    setClass(GetEngineClass<SceneManager>());
    createTrees();
}

SceneManager::~SceneManager()
{
    removeAllComponents(true);
    Utils::SafeRelease(m_pCamera);
    Utils::SafeRelease(m_pRootNode);
    Utils::SafeRelease(m_pBillboardRoot);
    Utils::SafeRelease(m_pTerrain);
}

void SceneManager::createTrees()
{
    m_pRootNode = Node::create(nullptr, "RootNode");
    m_pBillboardRoot = Node::create(nullptr, "BBG");
}

void SceneManager::clear()
{
    m_pLastBillboardGroup = nullptr;
    m_BillboardGroups.clear();
    // The lights belong to the tree about to go.
    m_Lights.clear();
    removeAllComponents(true);
    Utils::SafeRelease(m_pRootNode);
    Utils::SafeRelease(m_pBillboardRoot);
    createTrees();
}

bool SceneManager::isSceneNode(const CU::Component* component) const
{
    return component != m_pRootNode && dynamic_cast<const Node*>(component) != nullptr;
}

bool SceneManager::canAddChild(CU::Component* child)
{
    if (!isSceneNode(child))
        return true;
    m_pRootNode->addChild(static_cast<Node*>(child));
    return false;
}

bool SceneManager::canRemoveChild(CU::Component* child, bool bRelease)
{
    if (!isSceneNode(child))
        return true;
    m_pRootNode->removeChild(child, bRelease);
    return false;
}

void SceneManager::queueRenderables(const Node::RenderQueue& queue)
{
    NodeStore& store = NodeStore::Get();
    if (m_bBillboardsOn) {
        // Models refill the groups while the root tree is queued.
        for (const BillboardGroups::value_type& entry : m_BillboardGroups)
            SceneBillboards::Clear(entry.second);
        store.UpdateVisibleWorldMatrices(m_pRootNode->getStoreSlot(), m_RootOrder);
        m_pRootNode->queueRenderables(queue);
        store.UpdateVisibleWorldMatrices(m_pBillboardRoot->getStoreSlot(), m_BillboardOrder);
        m_pBillboardRoot->queueRenderables(queue);
    } else {
        store.UpdateVisibleWorldMatrices(m_pRootNode->getStoreSlot(), m_RootOrder);
        m_pRootNode->queueRenderables(queue);
    }
    m_pTerrain->update();
}

void SceneManager::collectLights()
{
    m_Lights.clear();
    collectLights(m_pRootNode);
}

void SceneManager::collectLights(Node* node)
{
    if (!node->isVisible())
        return;
    Entity* const attached = node->getAttachedObject();
    if (attached && attached->isVisible()) {
        if (LightEntity* const light = attached->asLightEntity())
            m_Lights.push_back(light);
    }
    for (Node* const child : node->getChildNodes())
        collectLights(child);
}

void SceneManager::addBillboard(const Utils::String& materialName, const Math::Vector3& position,
                                const Math::ColourValue& colour, float fSize)
{
    if (!m_bBillboardsOn)
        return;
    if (!m_pLastBillboardGroup || m_pLastBillboardGroup->first != materialName) {
        BillboardGroups::iterator it = m_BillboardGroups.find(materialName);
        if (it == m_BillboardGroups.end()) {
            BillboardGroup* const group = SceneBillboards::CreateGroup(materialName);
            if (!group)
                return;
            SceneBillboards::Attach(Node::create(m_pBillboardRoot, materialName), group);
            it = m_BillboardGroups.emplace(materialName, group).first;
        }
        m_pLastBillboardGroup = &*it;
    }
    SceneBillboards::Add(m_pLastBillboardGroup->second, position, colour, fSize);
}

void SceneManager::addExtraRenderer(ExtraRenderer* renderer)
{
    if (renderer && std::find(m_ExtraRenderers.begin(), m_ExtraRenderers.end(), renderer) == m_ExtraRenderers.end())
        m_ExtraRenderers.push_back(renderer);
}

void SceneManager::removeExtraRenderer(ExtraRenderer* renderer)
{
    m_ExtraRenderers.erase(std::remove(m_ExtraRenderers.begin(), m_ExtraRenderers.end(), renderer),
                           m_ExtraRenderers.end());
}

} // namespace Core
