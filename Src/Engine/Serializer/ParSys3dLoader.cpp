#include "Engine/Serializer/core_ParSys3dLoader.h"

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_LegacyClassId.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "Serializer/LoadGuard.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

typedef CU::Component::CreateData Record;

const char* const FORMAT_NAME = "ParticleSystem";
const char* const ROOT_NAME = "Unnamed";
const char* const NODE_CLASS = "Core.Node";
const char* const SYSTEM_CLASS = "Core.ParticleSystem";

// A text no other record's name has: the record's address.
Utils::String UniqueName(const Record* record)
{
    return Utils::String::Format("%p", static_cast<const void*>(record));
}

// The registered class a stored record names: 0x20001 stores an old class
// number as "ObjectID", 0x20002 the class id as "ClassID". Null when the value
// is missing or no class has that id.
const CU::FClass* StoredClass(const CU::IValueSet& values, u32 nVersion)
{
    const bool bOldNumber = nVersion == ParSys3dLoader::VERSION_20001;
    const u32* const stored = values.find<u32>(bOldNumber ? "ObjectID" : "ClassID");
    if (!stored)
        return nullptr;
    const u32 nClassId = bOldNumber ? ConvertLegacyClassId(*stored) : *stored;
    return CU::ComponentService::getInstance()->FindClass(nClassId);
}

// The values of a node that takes one particle system of a crowded node.
CU::IValueSet* SplitNodeValues(const Utils::String& name)
{
    CU::IValueSet* const values = new CU::IValueSet();
    values->add("Name", name);
    values->add("Layer", u32(0));
    values->add("InitVisible", true);
    values->add("Position", Math::Vector3::ZERO);
    values->add("Orientation", Math::Quaternion::IDENTITY);
    values->add("Scale", Math::Vector3::UNIT_SCALE);
    return values;
}

// The parts of a particle effect that its wrapper starts and stops by name.
bool IsFiledClass(const CU::FClass& descriptor)
{
    return descriptor.getName() == SYSTEM_CLASS || descriptor.isKindOf(GetEngineClassId<ParticleAffector>()) ||
           descriptor.isKindOf(GetEngineClassId<ParticleEmitter>()) ||
           descriptor.isKindOf(GetEngineClassId<ParticleRenderer>());
}

} // namespace

ParSys3dLoader::ParSys3dLoader() : CU::IObjectLoader("particle3d")
{
}

bool ParSys3dLoader::read(Vfs::DataStream& stream)
{
    const u32 nMagic = stream.GetRemaining() >= 8 ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC) {
        Utils::Log("Loading ParticleSystem file [%s] failed, not a valid ParticleSystem file.", stream.GetName().c_str());
        return false;
    }
    const u32 nVersion = stream.ReadUInt();
    if (nVersion != VERSION_20001 && nVersion != VERSION_20002 && nVersion != VERSION_30001)
        return false;

    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    if (nVersion == VERSION_30001)
        return ReadObjectChunks(stream, FORMAT_NAME, *this);
    NameToObjId names{Utils::String(ROOT_NAME)};
    const auto addObject = [this, nVersion](u32 nId, u32 nParentId, CU::IValueSet* values) {
        addNamedObject(nVersion, nId, nParentId, values);
    };
    // A damaged chunk ends reading; what was read before it stays and is split as usual.
    const bool bIntact = ReadChunks(stream, FORMAT_NAME, [](u32 nTag) { return nTag == CHUNK_CONT; },
                                    [&names, &addObject](u32, Vfs::DataStream& s) {
                                        return ReadNamedObjects(s, names, addObject);
                                    });
    splitCrowdedNodes(names);
    return bIntact;
}

void ParSys3dLoader::addNamedObject(u32 nVersion, u32 nId, u32 nParentId, CU::IValueSet* values)
{
    const CU::FClass* const descriptor = StoredClass(*values, nVersion);
    if (!descriptor) {
        // Nothing could be made of it: no record, no bind.
        Utils::LogError("Loading ParticleSystem file [%s]: object [%u] names no known class; skipped.",
                        getFileName().c_str(), nId);
        delete values;
        return;
    }
    Record* const record = new Record();
    record->m_nObjectId = nId;
    record->m_ClassName = descriptor->getName();
    record->m_pValues = values;
    // The wrapper files renderers by name; an unnamed one gets a name of its own.
    if (descriptor->isKindOf(GetEngineClassId<ParticleRenderer>()) && !values->find<Utils::String>("Name"))
        values->add("Name", UniqueName(record));
    const bool bNode = record->m_ClassName == NODE_CLASS;
    addRecord(record); // a second record of an id keeps the first (this one is deleted)
    setBind(nId, nParentId, bNode ? BIND_CHILD : BIND_COMPONENT);
}

void ParSys3dLoader::splitCrowdedNodes(NameToObjId& names)
{
    std::vector<u32> nodeIds;
    for (const RecordMap::value_type& entry : getRecords())
        if (entry.second->m_ClassName == NODE_CLASS)
            nodeIds.push_back(entry.first);
    std::vector<Record*> components;
    std::vector<u32> systemIds;
    for (const u32 nNodeId : nodeIds) {
        getComponentRecords(nNodeId, components);
        systemIds.clear();
        for (const Record* const component : components)
            if (component->m_ClassName == SYSTEM_CLASS)
                systemIds.push_back(component->m_nObjectId);
        if (systemIds.size() < 2)
            continue;
        for (const u32 nSystemId : systemIds) {
            const u32 nNewId = names.m_nNextId++;
            Record* const node = new Record();
            node->m_nObjectId = nNewId;
            node->m_ClassName = NODE_CLASS;
            node->m_pValues = SplitNodeValues(UniqueName(node));
            if (!addRecord(node))
                continue;
            setBind(nNewId, nNodeId, BIND_CHILD);
            setBind(nSystemId, nNewId, BIND_COMPONENT);
        }
    }
}

CU::Component* ParSys3dLoader::createInstance()
{
    m_pWrapper = nullptr;
    // Without a root there is nothing to hand out: nothing is made.
    if (!findRecord(0))
        return nullptr;
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("ParticleSystem file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    m_ToFile.clear();
    createObjects();
    fileNamedObjects();
    releaseUnbound();
    if (m_pWrapper)
        m_pWrapper->onLoadedFrom(this);
    return m_pWrapper;
}

void ParSys3dLoader::setRootObject(CU::Component::CreateData* record)
{
    Node* const root = record ? dynamic_cast<Node*>(record->m_pObject) : nullptr;
    if (!root) {
        Utils::LogError("ParticleSystem file [%s]: its root object is no node; nothing made.", getFileName().c_str());
        return;
    }
    m_pWrapper = ParSysWrapper::create(root); // takes over the root's creation reference
}

bool ParSys3dLoader::bindSpecial(CU::Component::CreateData* record)
{
    if (!record || !record->m_pObject)
        return false;
    if (record->m_nObjectId == 0) {
        // The root's reference went to the wrapper; a parent must not take it as well.
        Utils::LogError("ParticleSystem file [%s] binds its root object under another object; bind skipped.",
                        getFileName().c_str());
        return true;
    }
    const bool bNamed = record->m_pValues && record->m_pValues->find<Utils::String>("Name");
    if (m_pWrapper && bNamed && record->m_pClass && IsFiledClass(*record->m_pClass))
        m_ToFile.push_back(record);
    return false;
}

// Filed once the binds are done, and only what hangs in the wrapper's tree: a
// part a later bind replaced is gone by then (its record cleared).
void ParSys3dLoader::fileNamedObjects()
{
    const Node* const root = m_pWrapper ? m_pWrapper->getWrapperNode() : nullptr;
    for (const CU::Component::CreateData* const record : m_ToFile)
        if (root && record->m_pObject && record->m_pObject->hasAncestor(root))
            m_pWrapper->addNamedObject(*record->m_pValues->find<Utils::String>("Name"), record->m_pObject);
    m_ToFile.clear();
}

void ParSys3dLoader::releaseUnbound()
{
    std::vector<CU::Component::CreateData*> unbound;
    findUnboundRecords(m_pWrapper ? m_pWrapper->getWrapperNode() : nullptr, unbound);
    for (const CU::Component::CreateData* const record : unbound)
        record->m_pObject->Release(); // its creation reference: no bind took it
}

} // namespace Core
