#include <algorithm>

#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/Scene/core_TickableObject.h"

namespace Core {

namespace {

// Plain flag, valid at any point of program exit.
bool s_bTickableMgrAlive = false;

struct TickableMgrInstance
{
    TickableMgr m_Mgr;
    TickableMgrInstance() { s_bTickableMgrAlive = true; }
    ~TickableMgrInstance() { s_bTickableMgrAlive = false; }
};

} // namespace

TickableObject::~TickableObject()
{
    if (m_bRegistered)
        disableTick();
}

void TickableObject::enableTick()
{
    if (m_bRegistered)
        return;
    m_bRegistered = true;
    TickableMgr::getInstance()->Add(this);
}

void TickableObject::disableTick()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    // Objects that outlive the list at program exit have nothing to leave.
    if (TickableMgr::IsAlive())
        TickableMgr::getInstance()->Remove(this);
}

TickableMgr* TickableMgr::getInstance()
{
    static TickableMgrInstance s_Instance;
    return &s_Instance.m_Mgr;
}

bool TickableMgr::IsAlive()
{
    return s_bTickableMgrAlive;
}

void TickableMgr::Add(TickableObject* object)
{
    if (!object)
        return;
    object->m_nTickIndex = unsigned(m_List.size());
    m_List.push_back(object);
}

size_t TickableMgr::Find(const TickableObject* object) const
{
    const size_t nHint = object->m_nTickIndex;
    if (nHint < m_List.size() && m_List[nHint] == object)
        return nHint;
    return size_t(std::find(m_List.begin(), m_List.end(), object) - m_List.begin());
}

void TickableMgr::Remove(TickableObject* object)
{
    if (!object)
        return;
    const size_t nIndex = Find(object);
    if (nIndex == m_List.size())
        return;
    // The walk may stand on this entry: mark it and sweep later.
    m_List[nIndex] = nullptr;
    ++m_nDead;
    if (m_nWalkDepth == 0 && m_nDead * 2 > m_List.size())
        Sweep();
}

void TickableMgr::Update(float fFrameTime)
{
    ++m_nWalkDepth;
    // Indexed: objects added during the walk are appended and reached in it.
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (TickableObject* object = m_List[i])
            object->tick(fFrameTime);
    }
    if (--m_nWalkDepth == 0)
        Sweep();
}

bool TickableMgr::Contains(const TickableObject* object) const
{
    // Compares addresses only: callers may ask about an object that is gone.
    return object && std::find(m_List.begin(), m_List.end(), object) != m_List.end();
}

void TickableMgr::Sweep()
{
    if (m_nDead == 0)
        return;
    size_t nKept = 0;
    for (TickableObject* object : m_List) {
        if (!object)
            continue;
        object->m_nTickIndex = unsigned(nKept);
        m_List[nKept++] = object;
    }
    m_List.resize(nKept);
    m_nDead = 0;
}

} // namespace Core
