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
    if (object)
        m_List.push_back(object);
}

void TickableMgr::Remove(TickableObject* object)
{
    if (!object)
        return;
    const auto it = std::find(m_List.begin(), m_List.end(), object);
    if (it == m_List.end())
        return;
    if (m_nWalkDepth > 0) {
        // The walk may stand on this node: mark it and sweep later.
        *it = nullptr;
        ++m_nDead;
    } else {
        m_List.erase(it);
    }
}

void TickableMgr::Update(float fFrameTime)
{
    ++m_nWalkDepth;
    for (auto it = m_List.begin(); it != m_List.end(); ++it) {
        if (TickableObject* object = *it)
            object->tick(fFrameTime);
    }
    if (--m_nWalkDepth == 0)
        Sweep();
}

bool TickableMgr::Contains(const TickableObject* object) const
{
    return object && std::find(m_List.begin(), m_List.end(), object) != m_List.end();
}

void TickableMgr::Sweep()
{
    if (m_nDead == 0)
        return;
    m_List.remove(nullptr);
    m_nDead = 0;
}

} // namespace Core
