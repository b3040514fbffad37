#pragma once
// Callbacks into member functions of their owners. Engine interfaces accept and
// store a CFuncPtrWrapper; the wrapper owns the callback object, which holds a
// plain pointer to its target (the target outlives the wrapper).
#include "Tier0/Utils/util_RefCount.h"

namespace Utils {

class CFunctionPtr
{
public:
    virtual ~CFunctionPtr() = default;
    virtual u64 invoke(u64 a, u64 b, u64 c) = 0;
};

template <class T> class CFunctionPtrImpl : public CFunctionPtr
{
public:
    typedef u64 (T::*Method)(u64, u64, u64);
    CFunctionPtrImpl(T* object, Method method) : m_pObject(object), m_pMethod(method) {}
    // A virtual method dispatches to the override of the object's actual class.
    u64 invoke(u64 a, u64 b, u64 c) override { return (m_pObject->*m_pMethod)(a, b, c); }

    T* getObject() const { return m_pObject; }
    Method getMethod() const { return m_pMethod; }

private:
    T* m_pObject;
    Method m_pMethod;
};

class CFuncPtrWrapper : public RefCount
{
public:
    // Takes ownership of the callback object.
    explicit CFuncPtrWrapper(CFunctionPtr* callback, u64 userValue = 0)
        : m_pCallback(callback), m_nUserValue(userValue) {}
    ~CFuncPtrWrapper() override { delete m_pCallback; }
    CFuncPtrWrapper(const CFuncPtrWrapper&) = delete;
    CFuncPtrWrapper& operator=(const CFuncPtrWrapper&) = delete;

    // Stores c in LastArgument, then calls the callback with (a, b, user value).
    u64 Invoke(u64 a = 0, u64 b = 0, u64 c = 0);

    CFunctionPtr* getCallback() const { return m_pCallback; }
    u64 getUserValue() const { return m_nUserValue; }
    void setUserValue(u64 value) { m_nUserValue = value; }

    // The third argument of the most recent Invoke, as its caller passed it.
    // One per thread: its readers run on the thread that made the call, and a
    // worker's invoke must not replace the value under them.
    static thread_local u64 LastArgument;

private:
    CFunctionPtr* m_pCallback;
    u64 m_nUserValue;
};

// Wraps a member function of an object in a new wrapper holding one reference.
template <class T>
inline CFuncPtrWrapper* MakeCallback(T* object, u64 (T::*method)(u64, u64, u64), u64 userValue = 0)
{
    return new CFuncPtrWrapper(new CFunctionPtrImpl<T>(object, method), userValue);
}

} // namespace Utils
