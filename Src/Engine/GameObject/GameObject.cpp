#include "Engine/GameObject/core_GameObject.h"

#include "Component/cu_Class.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/GameObject/core_GameObjectClasses.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

namespace {

const char* const OBJECT_FILE_EXTENSION = "obj";

// A node's transform relative to the game object, composed the way nodes
// derive their world transform from their parents.
struct RelativeFrame
{
    Math::Vector3 m_vPosition;
    Math::Quaternion m_qOrientation;
    Math::Vector3 m_vScale = Math::Vector3::UNIT_SCALE;

    RelativeFrame child(const Node& node) const
    {
        RelativeFrame frame;
        frame.m_qOrientation = m_qOrientation * node.getOrientation();
        frame.m_vScale = m_vScale * node.getScale();
        frame.m_vPosition = m_qOrientation * (m_vScale * node.getPosition()) + m_vPosition;
        return frame;
    }
};

void collectRelativeBounds(const Node& node, const RelativeFrame& frame, Math::AABB& bounds)
{
    if (Entity* entity = node.getAttachedObject()) {
        Math::AABB box = entity->getBoundingBox();
        Math::Matrix4 transform;
        transform.makeTransform(frame.m_vPosition, frame.m_vScale, frame.m_qOrientation);
        box.transformAffine(transform);
        bounds.merge(box);
    }
    for (const Node* const child : node.getChildNodes())
        collectRelativeBounds(*child, frame.child(*child), bounds);
}

// The loader's instance as the game object an object file stores, or the
// entity of any other content file wrapped in a new game object.
GameObject* instantiate(CU::IObjectLoader& loader, const Utils::String& name, bool bObjectFile)
{
    CU::Component* const instance = loader.createInstance();
    if (bObjectFile) {
        GameObject* const object = dynamic_cast<GameObject*>(instance);
        if (object)
            object->setName(name);
        else if (instance)
            instance->Release();
        return object;
    }
    Entity* const entity = dynamic_cast<Entity*>(instance);
    if (!entity) {
        if (instance)
            instance->Release();
        return nullptr;
    }
    GameObject* const object = GameObject::create(name);
    object->attachObject(entity);
    return object;
}

} // namespace

GameObject::GameObject(const Utils::String& name)
    : Node(nullptr, name, Math::Vector3::ZERO, Math::Quaternion::IDENTITY, Math::Vector3::UNIT_SCALE)
{
    setClass(GetEngineClass<GameObject>());
    setDrawMode(DRAW_UNIT);
}

GameObject::~GameObject()
{
    // The child-removed hook no longer reaches this class while the node part
    // frees the children, so the cutscene forgets its owner here.
    if (m_pCutScene)
        m_pCutScene->setGameObject(nullptr);
    m_pCutScene = nullptr;
}

GameObject* GameObject::create(const Utils::String& name)
{
    return new GameObject(name);
}

GameObject* GameObject::createFromFile(const Utils::String& name, const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    GameObject* const object = instantiate(*loader, name, fileName.Extension('.') == OBJECT_FILE_EXTENSION);
    loader->Release();
    if (object)
        object->m_FileName = fileName;
    return object;
}

bool GameObject::loadFile(const Utils::String& fileName)
{
    if (fileName.empty())
        return false;
    if (fileName == m_FileName)
        return true;
    GameObject* const loaded = createFromFile(getName(), fileName);
    if (!loaded)
        return false;

    const std::vector<Utils::String> running = getRunningSequenceNames();
    removeComponentsByClass(GetEngineClassId<Entity>(), true, true);
    removeChildrenByClass(GetEngineClassId<Node>(), true, true);
    removeChildrenByClass(GetEngineClassId<CutScene>(), true, true);
    adoptContent(loaded);
    // The old named nodes went with the old content.
    m_NamedNodes.swap(loaded->m_NamedNodes);

    m_FileName = fileName;
    m_bBoundsDirty = true;
    markTransformDirty();
    if (m_pCutScene)
        for (const Utils::String& name : running)
            m_pCutScene->playAnimation(name, true);
    loaded->Release();
    return true;
}

void GameObject::adoptContent(GameObject* loaded)
{
    const std::vector<CU::Component*> components = loaded->getComponents();
    const std::vector<CU::Component*> children = loaded->getChildren();
    for (CU::Component* component : components) {
        // Only what left the loaded object is taken; what stays there goes with it.
        if (loaded->removeComponent(component, false) && !addComponent(component))
            component->Release();
    }
    for (CU::Component* child : children) {
        if (loaded->removeChild(child, false) && !addChild(child))
            child->Release();
    }
}

std::vector<Utils::String> GameObject::getRunningSequenceNames() const
{
    std::vector<Utils::String> names;
    if (m_pCutScene)
        for (const Animation* sequence : m_pCutScene->getRunningAnimationsOfType(CutScene::SEQUENCE_TYPE))
            names.push_back(sequence->getName());
    return names;
}

Node* GameObject::findNode(const Utils::String& name) const
{
    const NamedNodeMap::const_iterator it = m_NamedNodes.find(name);
    return it != m_NamedNodes.end() ? it->second : nullptr;
}

void GameObject::registerNamedNode(Node* node)
{
    if (node)
        m_NamedNodes.insert(NamedNodeMap::value_type(node->getName(), node));
}

// Walked with transforms relative to this object rather than by moving it to
// the origin, so nothing outside it (parent, listeners of moves) sees a change.
const Math::AABB& GameObject::getLocalBounds()
{
    if (m_bBoundsDirty) {
        Math::AABB bounds(Math::AABB::BOX_NULL);
        collectRelativeBounds(*this, RelativeFrame(), bounds);
        m_LocalBounds = bounds;
        m_bBoundsDirty = false;
    }
    return m_LocalBounds;
}

Utils::URect<float> GameObject::getWorldRect()
{
    Math::AABB bounds = getLocalBounds();
    bounds.transformAffine(getWorldMatrix());
    const Math::Vector3& min = bounds.getMinimum();
    const Math::Vector3& max = bounds.getMaximum();
    return Utils::URect<float>(min.x, min.y, max.x, max.y);
}

Utils::String GameObject::getAnimName() const
{
    const std::vector<Utils::String> running = getRunningSequenceNames();
    return running.empty() ? Utils::String() : running.front();
}

void GameObject::setAnimName(const Utils::String& name)
{
    if (!m_pCutScene)
        return;
    m_pCutScene->stopAllAnimations();
    if (!name.empty())
        m_pCutScene->playAnimation(name, true);
    m_pCutScene->setCurrentAnimationName(name);
}

void GameObject::onChildAdded(CU::Component* child)
{
    CutScene* const cutScene = dynamic_cast<CutScene*>(child);
    if (!cutScene) {
        Node::onChildAdded(child);
        return;
    }
    if (m_pCutScene && m_pCutScene != cutScene)
        removeChild(m_pCutScene, true);
    m_pCutScene = cutScene;
    m_pCutScene->setGameObject(this);
}

void GameObject::onChildRemoved(CU::Component* child)
{
    if (child != m_pCutScene || !m_pCutScene) {
        Node::onChildRemoved(child);
        return;
    }
    m_pCutScene->setGameObject(nullptr);
    m_pCutScene = nullptr;
}

} // namespace Core
