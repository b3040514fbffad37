#include "Component/cu_Class.h"

#include <algorithm>

#include "Component/cu_ComponentService.h"
#include "Tier0/Utils/util_Debug.h"

namespace CU {

namespace {
// Multiplier of the class-id hash.
const u32 CLASS_HASH_MULTIPLIER = 0x01000193;
} // namespace

FClass::FClass() = default;

FClass::~FClass()
{
    for (std::map<Utils::String, IProperty*>::value_type& entry : m_Properties)
        delete entry.second;
    for (IProperty* property : m_Refused)
        delete property;
}

void FClass::createInstance(Component::CreateData*)
{
}

void FClass::adjustValues(Component*, IValueSet*)
{
}

u32 FClass::hashName(const Utils::String& name)
{
    u32 hash = 0;
    for (const char c : name)
        hash = hash * CLASS_HASH_MULTIPLIER + u32(i32(i8(c)));
    return hash ^ (hash >> 16);
}

bool FClass::isKindOf(u32 id) const
{
    for (const FClass* c = this; c; c = c->m_pParent)
        if (c->m_nId == id)
            return true;
    return false;
}

bool FClass::isKindOf(const Utils::String& name) const
{
    const FClass* target = ComponentService::getInstance()->FindClass(name);
    return target && isKindOf(target->m_nId);
}

bool FClass::setProperty(Component* component, const IValue* value) const
{
    if (!value || !component)
        return false;
    const IProperty* property = findProperty(value->getName());
    if (!property)
        return component->setDynamicValue(value);
    if (property->getType() != value->getType())
        return false;
    if (value->getType() >= VT_COUNT)
        return true;
    property->assign(component, *value);
    return true;
}

void FClass::applyValues(Component* component, const IValueSet* values) const
{
    if (!values)
        return;
    for (const IValue* value : values->values())
        setProperty(component, value);
}

IProperty* FClass::findProperty(const Utils::String& key) const
{
    const std::map<Utils::String, IProperty*>::const_iterator it = m_Properties.find(key);
    return it != m_Properties.end() ? it->second : nullptr;
}

void FClass::removeProperty(const Utils::String& key)
{
    const std::map<Utils::String, IProperty*>::iterator it = m_Properties.find(key);
    if (it == m_Properties.end())
        return;
    delete it->second;
    m_Properties.erase(it);
}

void FClass::dropProperty(const Utils::String& key)
{
    removeProperty(key);
    m_PropertyKeys.erase(std::remove(m_PropertyKeys.begin(), m_PropertyKeys.end(), key), m_PropertyKeys.end());
}

void FClass::registerProperty(IProperty* property)
{
    const Utils::String& key = property->getKey();
    if (!ENGINE_ASSERT_TEXT(m_Properties.find(key) == m_Properties.end(), "property key declared once")) {
        m_Refused.push_back(property);
        return;
    }
    // A key removed earlier and declared again keeps its first place.
    if (std::find(m_PropertyKeys.begin(), m_PropertyKeys.end(), key) == m_PropertyKeys.end())
        m_PropertyKeys.push_back(key);
    m_Properties[key] = property;
}

void FClass::storeInstance(Component::CreateData* record, Component* object) const
{
    if (!record) {
        Utils::SafeRelease(object);
        return;
    }
    if (object)
        applyValues(object, record->m_pValues);
    record->m_pObject = object;
}

FCComponent::FCComponent()
{
    setName("CU.Component");
}

bool FCComponent::visibleFALSE(Component*) const
{
    return false;
}

FCObject::FCObject()
{
    setName("CU.Object");
}

} // namespace CU
