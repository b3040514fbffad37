#pragma once
// The tick list: tickable objects in registration order, ticked once per frame
// by the engine root after the animation manager and before the actors.
#include <cstddef>
#include <vector>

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
    // Takes an entry of the object off the list (found through the index the
    // object keeps, without a search); an object not in the list is ignored.
    // The entry is only marked and swept after the next walk (or once half
    // the list is marked), so a tick may remove (or delete) any object,
    // itself included, and removal costs no shift of the list.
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
    // The entry of the object, or m_List.size().
    size_t Find(const TickableObject* object) const;

    std::vector<TickableObject*> m_List; // in registration order; null marks a removed entry
    size_t m_nDead = 0;                 // marked entries waiting for the sweep
    unsigned m_nWalkDepth = 0;          // Update calls in progress
};

} // namespace Core
