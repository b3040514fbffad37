#include "Component/cu_Component.h"

#include <algorithm>
#include <cstring>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Object.h"
#include "Component/cu_Value.h"

namespace CU {

Component::CreateData::CreateData()
    : m_nObjectId(0), m_pClass(nullptr), m_pValues(nullptr), m_pObject(nullptr), m_pExtraBytes(nullptr),
      m_nExtraSize(0)
{
}

Component::CreateData::~CreateData()
{
    delete m_pValues;
    delete[] m_pExtraBytes;
}

void Component::CreateData::setExtraBytes(const void* data, u32 size)
{
    delete[] m_pExtraBytes;
    m_pExtraBytes = nullptr;
    m_nExtraSize = 0;
    if (!data || size == 0)
        return;
    m_pExtraBytes = new u8[size];
    memcpy(m_pExtraBytes, data, size);
    m_nExtraSize = size;
}

Component::Component() : m_pClass(ComponentService::getInstance()->GetComponentClass())
{
}

Component::~Component()
{
    if (m_pOwner)
        m_pOwner->detach(Object::componentList(), this);
    if (m_pParent)
        m_pParent->detach(Object::childList(), this);
    delete m_pUserValue;
}

void Component::setClass(const Utils::String& className)
{
    m_pClass = ComponentService::getInstance()->FindClass(className);
}

bool Component::setDynamicValue(const IValue*)
{
    return false;
}

IValue* Component::getDynamicValue(const Utils::String&) const
{
    return nullptr;
}

void Component::initialize()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    onInitialize();
}

void Component::collectByClass(std::vector<Component*>& out, const Utils::String& className, bool kindOf)
{
    if (const FClass* target = ComponentService::getInstance()->FindClass(className))
        collectByClass(out, target->getId(), kindOf);
}

void Component::collectByClass(std::vector<Component*>& out, u32 classId, bool kindOf)
{
    if (kindOf ? isKindOf(classId) : isClass(classId))
        out.push_back(this);
}

void Component::onLoadedFrom(IObjectLoader*)
{
}

void Component::onInitialize()
{
}

bool Component::isClass(const Utils::String& className) const
{
    return m_pClass && m_pClass->isClass(className);
}

bool Component::isClass(u32 classId) const
{
    return m_pClass && m_pClass->isClass(classId);
}

bool Component::isKindOf(const Utils::String& className) const
{
    return m_pClass && m_pClass->isKindOf(className);
}

bool Component::isKindOf(u32 classId) const
{
    return m_pClass && m_pClass->isKindOf(classId);
}

bool Component::hasAncestor(const Component* other) const
{
    // Each part has at most one owner and one parent, so the links upwards form
    // a small graph; it is walked with a list of parts still to visit.
    std::vector<const Component*> pending{this};
    std::vector<const Component*> seen;
    while (!pending.empty()) {
        const Component* part = pending.back();
        pending.pop_back();
        for (const Component* up : {static_cast<const Component*>(part->m_pOwner), static_cast<const Component*>(part->m_pParent)}) {
            if (!up)
                continue;
            if (up == other)
                return true;
            if (std::find(seen.begin(), seen.end(), up) == seen.end()) {
                seen.push_back(up);
                pending.push_back(up);
            }
        }
    }
    return false;
}

void Component::setUserValue(IValue* value)
{
    if (value == m_pUserValue)
        return;
    delete m_pUserValue;
    m_pUserValue = value;
}

} // namespace CU
