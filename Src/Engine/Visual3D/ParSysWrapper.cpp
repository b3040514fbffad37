#include "Engine/Visual3D/core_ParSysWrapper.h"

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

ParSysWrapper* ParSysWrapper::create(Node* node)
{
    return new ParSysWrapper(node);
}

ParSysWrapper* ParSysWrapper::create(const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    CU::Component* const created = loader->createInstance();
    loader->Release();
    ParSysWrapper* const wrapper = dynamic_cast<ParSysWrapper*>(created);
    if (!wrapper && created)
        created->Release();
    return wrapper;
}

ParSysWrapper::ParSysWrapper(Node* node)
    : m_pWrapperNode(node ? node : Node::create(nullptr, Utils::String("Unnamed")))
{
    setClass(GetEngineClass<ParSysWrapper>());
    m_LocalBox.setExtents(Math::Vector3(-5.0f, -5.0f, -5.0f), Math::Vector3(5.0f, 5.0f, 5.0f));
}

ParSysWrapper::~ParSysWrapper()
{
    if (getNode())
        onDetached();
    m_Named.clear();
    Utils::SafeRelease(m_pWrapperNode);
}

void ParSysWrapper::addNamedObject(const Utils::String& name, CU::Component* object)
{
    if (!object)
        return;
    m_Named.emplace(name, object); // an existing name keeps its first object
}

CU::Component* ParSysWrapper::findNamedObject(const Utils::String& name) const
{
    const auto found = m_Named.find(name);
    return found != m_Named.end() ? found->second : nullptr;
}

void ParSysWrapper::start()
{
    for (const auto& entry : m_Named) {
        CU::Component* const object = entry.second;
        if (ParticleEmitter* const emitter = dynamic_cast<ParticleEmitter*>(object)) {
            emitter->setEnabled(true);
            emitter->restart();
        } else if (ParticleRenderer* const renderer = dynamic_cast<ParticleRenderer*>(object)) {
            renderer->expireAll();
        } else if (ParticleAffector* const affector = dynamic_cast<ParticleAffector*>(object)) {
            affector->setEnabled(true);
        }
    }
}

void ParSysWrapper::stop()
{
    for (const auto& entry : m_Named) {
        CU::Component* const object = entry.second;
        if (ParticleEmitter* const emitter = dynamic_cast<ParticleEmitter*>(object))
            emitter->setEnabled(false);
        else if (ParticleAffector* const affector = dynamic_cast<ParticleAffector*>(object))
            affector->setEnabled(false);
    }
}

namespace {

// A system stored hidden stays hidden when the effect shows.
void SetSystemsVisible(const Node& node, bool visible)
{
    if (ParticleSystem* const system = dynamic_cast<ParticleSystem*>(node.getAttachedObject()))
        system->setVisible(visible && system->getInitVisible());
    for (const Node* const child : node.getChildNodes())
        SetSystemsVisible(*child, visible);
}

} // namespace

void ParSysWrapper::setVisible(bool visible)
{
    GeomEntity::setVisible(visible);
    SetSystemsVisible(*m_pWrapperNode, visible);
}

void ParSysWrapper::onAttached(Node* node)
{
    GeomEntity::onAttached(node);
    if (node && !m_pWrapperNode->getParentNode()) {
        m_pWrapperNode->AddRef(); // the owner's child list takes this one
        node->addChild(m_pWrapperNode);
    }
}

void ParSysWrapper::onDetached()
{
    // Only our own node leaves: a sibling that happens to share its name stays.
    Node* const owner = getNode();
    if (owner && m_pWrapperNode->getParentNode() == owner) {
        m_pWrapperNode->detachFromParent();
        m_pWrapperNode->Release(); // the reference the owner held
    }
    GeomEntity::onDetached();
}

} // namespace Core
