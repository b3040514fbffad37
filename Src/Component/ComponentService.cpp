#include "Component/cu_ComponentService.h"

#include <algorithm>
#include <memory>

#include "Tier0/Utils/util_Debug.h"

namespace CU {

ComponentService* ComponentService::getInstance()
{
    static ComponentService s_Service;
    return &s_Service;
}

ComponentService::ComponentService()
{
    FClass* component = new FCComponent();
    FClass* object = new FCObject();
    RegisterClass(component, Utils::String());
    RegisterClass(object, component->getName());
    m_pComponentClass = component;
    m_pObjectClass = object;
}

ComponentService::~ComponentService()
{
    for (std::map<std::string, FClass*>::value_type& entry : m_ByName)
        delete entry.second;
    m_ByName.clear();
    m_ById.clear();
}

bool ComponentService::RegisterClass(FClass* descriptor, const Utils::String& parentName)
{
    if (!descriptor || descriptor->m_nId != FClass::UNREGISTERED_ID)
        return false;
    const Utils::String& name = descriptor->getName();
    if (m_ByName.count(name))
        return true;

    const u32 id = FClass::hashName(name);
    FClass* parent = nullptr;
    if (!parentName.empty()) {
        parent = FindClass(parentName);
        if (!parent) {
            Utils::LogError("ComponentService::RegisterClass [%s] Failed, ParentClass [%s] not found!", name.c_str(),
                            parentName.c_str());
            return false;
        }
        for (const FClass* sibling : parent->m_Subclasses) {
            if (sibling->m_nId == id) {
                Utils::LogError("ComponentService::RegisterClass [%s] Failed, ParentClass [%s] already has SubClass [%s]!",
                                name.c_str(), parentName.c_str(), name.c_str());
                return false;
            }
        }
        parent->m_Subclasses.push_back(descriptor);
    }

    descriptor->m_nId = id;
    descriptor->m_pParent = parent;
    m_ByName[name] = descriptor;
    m_ById.insert(std::make_pair(id, descriptor)); // an id owned already keeps its first class
    return true;
}

bool ComponentService::UnregisterClass(const Utils::String& name)
{
    const std::map<std::string, FClass*>::iterator it = m_ByName.find(name);
    if (it == m_ByName.end())
        return false;
    FClass* const descriptor = it->second;
    if (!descriptor->m_Subclasses.empty() || descriptor == m_pComponentClass || descriptor == m_pObjectClass)
        return false;
    if (FClass* const parent = descriptor->m_pParent) {
        std::vector<FClass*>& siblings = parent->m_Subclasses;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), descriptor), siblings.end());
    }
    m_ByName.erase(it);
    const std::map<u32, FClass*>::iterator byId = m_ById.find(descriptor->m_nId);
    if (byId != m_ById.end() && byId->second == descriptor) {
        m_ById.erase(byId);
        // A class of the same id registered later takes the id over.
        for (const std::map<std::string, FClass*>::value_type& entry : m_ByName)
            if (entry.second->m_nId == descriptor->m_nId) {
                m_ById.insert(std::make_pair(descriptor->m_nId, entry.second));
                break;
            }
    }
    delete descriptor;
    return true;
}

FClass* ComponentService::FindClass(const Utils::String& name) const
{
    const std::map<std::string, FClass*>::const_iterator it = m_ByName.find(name);
    return it != m_ByName.end() ? it->second : nullptr;
}

FClass* ComponentService::FindClass(u32 id) const
{
    const std::map<u32, FClass*>::const_iterator it = m_ById.find(id);
    return it != m_ById.end() ? it->second : nullptr;
}

Component* ComponentService::CreateObject(const Utils::String& className, const IValueSet* values) const
{
    return Create(FindClass(className), values);
}

Component* ComponentService::CreateObject(u32 classId, const IValueSet* values) const
{
    return Create(FindClass(classId), values);
}

Component* ComponentService::Create(FClass* descriptor, const IValueSet* values) const
{
    if (!descriptor)
        return nullptr;
    Component::CreateData record;
    record.m_ClassName = descriptor->getName();
    record.m_pClass = descriptor;
    record.m_pValues = values ? values->clone() : nullptr;
    descriptor->createInstance(&record);
    return record.m_pObject;
}

} // namespace CU
