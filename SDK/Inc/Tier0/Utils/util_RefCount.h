#pragma once
// Intrusive reference count, base of every shared engine object.
// The count starts at 1 and is not atomic: objects cross threads only once
// one side has finished with them.
#include <utility>

#include "Tier0/Utils/util_Types.h"

namespace Utils {

class RefCount
{
public:
    RefCount() = default;
    RefCount(const RefCount&) : m_nRefCount(1) {}
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount() = default;

    void AddRef() { ++m_nRefCount; }
    // Decrements, calls OnRelease, deletes the object at zero. Returns the new count.
    u32 Release();
    u32 GetRefCount() const { return m_nRefCount; }

protected:
    // Runs after every decrement, also when the object survives.
    virtual void OnRelease() {}

private:
    u32 m_nRefCount = 1;
};

// Releases and nulls a pointer; safe on null.
template <class T> inline void SafeRelease(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// Owning handle for code that wants scoped ownership of one reference.
template <class T> class RefPtr
{
public:
    RefPtr() = default;
    // Takes over the caller's reference.
    explicit RefPtr(T* object) : m_pObject(object) {}
    RefPtr(const RefPtr& other) : m_pObject(other.m_pObject) { if (m_pObject) m_pObject->AddRef(); }
    RefPtr(RefPtr&& other) noexcept : m_pObject(other.m_pObject) { other.m_pObject = nullptr; }
    ~RefPtr() { SafeRelease(m_pObject); }
    RefPtr& operator=(RefPtr other) noexcept { std::swap(m_pObject, other.m_pObject); return *this; }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }
    // Hands the reference back to the caller.
    T* detach() { T* object = m_pObject; m_pObject = nullptr; return object; }

private:
    T* m_pObject = nullptr;
};

} // namespace Utils

