#include "Component/cu_ObjectLoader.h"

#include <algorithm>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Object.h"
#include "Tier0/Utils/util_Debug.h"

namespace CU {

IObjectLoader::IObjectLoader(const Utils::String& typeName) : m_TypeName(typeName)
{
}

IObjectLoader::~IObjectLoader()
{
    for (RecordMap::value_type& entry : m_Records)
        delete entry.second;
}

const void* IObjectLoader::getInfo() const { return nullptr; }
Component* IObjectLoader::createInstance() { return nullptr; }
void IObjectLoader::buildInstance(Component*) {}
void IObjectLoader::setLoadParam(u32) {}
void IObjectLoader::setRootObject(Component::CreateData*) {}
bool IObjectLoader::bindSpecial(Component::CreateData*) { return false; }

bool IObjectLoader::addRecord(Component::CreateData* record)
{
    if (!record)
        return false;
    if (!m_Records.insert(std::make_pair(record->m_nObjectId, record)).second) {
        delete record;
        return false;
    }
    return true;
}

Component::CreateData* IObjectLoader::addRecord(u32 objectId, const Utils::String& className, IValueSet* values)
{
    Component::CreateData* record = new Component::CreateData();
    record->m_nObjectId = objectId;
    record->m_ClassName = className;
    record->m_pValues = values;
    return addRecord(record) ? record : nullptr;
}

Component::CreateData* IObjectLoader::findRecord(u32 objectId) const
{
    const RecordMap::const_iterator it = m_Records.find(objectId);
    return it != m_Records.end() ? it->second : nullptr;
}

Component::CreateData* IObjectLoader::takeRecord(u32 objectId)
{
    const RecordMap::iterator it = m_Records.find(objectId);
    if (it == m_Records.end())
        return nullptr;
    Component::CreateData* const record = it->second;
    m_Records.erase(it);
    return record;
}

void IObjectLoader::setBind(u32 objectId, u32 parentId, u32 kind)
{
    if (objectId == NO_OBJECT || parentId == NO_OBJECT)
        return;
    for (ObjectBind& bind : m_Binds) {
        if (bind.m_nObjectId == objectId) {
            bind.m_nParentId = parentId;
            bind.m_nKind = kind;
            return;
        }
    }
    appendBind(objectId, parentId, kind);
}

void IObjectLoader::appendBind(u32 objectId, u32 parentId, u32 kind)
{
    m_Binds.push_back(ObjectBind{objectId, parentId, kind});
}

void IObjectLoader::getRecordsByBind(u32 parentId, u32 kind, std::vector<Component::CreateData*>& out) const
{
    out.clear();
    for (const ObjectBind& bind : m_Binds) {
        if (bind.m_nParentId != parentId || bind.m_nKind != kind)
            continue;
        if (Component::CreateData* record = findRecord(bind.m_nObjectId))
            out.push_back(record);
    }
}

void IObjectLoader::getChildRecords(u32 parentId, std::vector<Component::CreateData*>& out) const
{
    getRecordsByBind(parentId, BIND_CHILD, out);
}

void IObjectLoader::getComponentRecords(u32 parentId, std::vector<Component::CreateData*>& out) const
{
    getRecordsByBind(parentId, BIND_COMPONENT, out);
}

void IObjectLoader::findRecordsByClass(const Utils::String& className, std::vector<Component::CreateData*>& out) const
{
    out.clear();
    for (const RecordMap::value_type& entry : m_Records)
        if (entry.second->m_ClassName == className)
            out.push_back(entry.second);
}

void IObjectLoader::createObjects()
{
    ComponentService* service = ComponentService::getInstance();
    for (RecordMap::value_type& entry : m_Records) {
        Component::CreateData* record = entry.second;
        // An object of an earlier instantiation belongs to its tree now.
        record->m_pObject = nullptr;
        record->m_pClass = service->FindClass(record->m_ClassName);
        if (record->m_pClass)
            record->m_pClass->createInstance(record);
    }
    if (Component::CreateData* root = findRecord(0))
        setRootObject(root);

    // A bind can drop an object made here (a node keeps one entity: a second
    // frees the first). Every object is held until the binds are done, so none
    // dies while the binds still name it, and the records of dropped ones are
    // cleared before the holds go.
    std::vector<Component::CreateData*> held;
    for (RecordMap::value_type& entry : m_Records) {
        if (entry.second->m_pObject) {
            entry.second->m_pObject->AddRef();
            held.push_back(entry.second);
        }
    }
    std::vector<Component*> bound;
    for (const ObjectBind& bind : m_Binds)
        applyBind(bind, bound);
    releaseDropped(held);
}

void IObjectLoader::findUnboundRecords(const Component* kept, std::vector<Component::CreateData*>& out) const
{
    out.clear();
    for (const RecordMap::value_type& entry : m_Records) {
        const Component* const object = entry.second->m_pObject;
        if (object && object != kept && !object->getParent() && !object->getOwner())
            out.push_back(entry.second);
    }
}

void IObjectLoader::releaseDropped(std::vector<Component::CreateData*>& held)
{
    // An object whose one reference is the hold was dropped. Freeing it can drop
    // what hung below it, so this repeats until nothing more goes.
    bool bFreed = true;
    while (bFreed) {
        bFreed = false;
        for (Component::CreateData*& record : held) {
            if (record && record->m_pObject->GetRefCount() == 1) {
                Component* const object = record->m_pObject;
                record->m_pObject = nullptr;
                record = nullptr;
                object->Release();
                bFreed = true;
            }
        }
    }
    for (Component::CreateData* record : held)
        if (record)
            record->m_pObject->Release();
}

void IObjectLoader::applyBind(const ObjectBind& bind, std::vector<Component*>& bound)
{
    Component::CreateData* record = findRecord(bind.m_nObjectId);
    Component::CreateData* parentRecord = findRecord(bind.m_nParentId);
    if (!record || !parentRecord || !parentRecord->m_pObject || bindSpecial(record))
        return;
    Component* object = record->m_pObject;
    Object* parent = dynamic_cast<Object*>(parentRecord->m_pObject);
    if (!object || !parent || (bind.m_nKind != BIND_COMPONENT && bind.m_nKind != BIND_CHILD))
        return;

    // The object's one creation reference can go to one list only, and a tree
    // must not loop back on itself.
    const Object* linked = bind.m_nKind == BIND_CHILD ? object->getParent() : object->getOwner();
    if (linked || std::find(bound.begin(), bound.end(), object) != bound.end()) {
        Utils::LogError("IObjectLoader::createObjects [%s] skips bind of object [%u] to [%u], the object is bound already.",
                        m_FileName.c_str(), bind.m_nObjectId, bind.m_nParentId);
        return;
    }
    if (object == parent || parent->hasAncestor(object)) {
        Utils::LogError("IObjectLoader::createObjects [%s] skips bind of object [%u] to [%u], it would become its own ancestor.",
                        m_FileName.c_str(), bind.m_nObjectId, bind.m_nParentId);
        return;
    }
    const bool added = bind.m_nKind == BIND_CHILD ? parent->addChild(object) : parent->addComponent(object);
    if (added)
        bound.push_back(object);
}

} // namespace CU
