#pragma once
// The tick list: tickable objects in registration order, ticked once per frame
// by the engine root after the animation manager and before the actors.
#include <cstddef>
#include <list>

namespace Core {

class TickableObject;

class TickableMgr
{
public:
    static TickableMgr* getInstance();
    TickableMgr() = default;
    TickableMgr(const TickableMgr&) = delete;
    TickableMgr& operator=(const TickableMgr&) = delete;

    // Appends the object; null is ignored. No duplicate check: callers keep
    // their own flag (TickableObject::enableTick does).
    void Add(TickableObject* object);
    // Takes the first entry of the object off the list; an object not in the
    // list is ignored. During Update the entry is only marked and swept after
    // the walk, so a tick may remove (or delete) any object, itself included.
    void Remove(TickableObject* object);
    // Ticks every object in list order. Objects added during the walk are
    // ticked in the same walk; removed ones are skipped.
    void Update(float fFrameTime);

    // Live entries (marked ones not counted).
    size_t GetCount() const { return m_List.size() - m_nDead; }
    bool Contains(const TickableObject* object) const;

    // False once the program-wide instance has been destroyed at exit.
    static bool IsAlive();

private:
    void Sweep();

    std::list<TickableObject*> m_List;  // null marks an entry removed during a walk
    size_t m_nDead = 0;                 // marked entries waiting for the sweep
    unsigned m_nWalkDepth = 0;          // Update calls in progress
};

} // namespace Core
