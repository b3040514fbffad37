#pragma once
// Threads and the one lock type of the engine. Worker threads run a Runnable
// once; they are never joined.
#include <atomic>

#include "Tier0/Utils/util_Callback.h"

namespace Utils {

// Not recursive: a thread that holds it must not lock it again.
class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();

private:
    struct Impl;
    Impl* m_pImpl;
};

// Holds a mutex for the length of a scope.
class ScopedLock
{
public:
    explicit ScopedLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~ScopedLock() { m_Mutex.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Mutex& m_Mutex;
};

// A thread body around a callback. With auto release the thread that runs it
// drops one reference afterwards.
class Runnable : public RefCount
{
public:
    // Null when the callback is null; otherwise takes over the caller's reference of it.
    static Runnable* Create(CFuncPtrWrapper* callback, bool autoRelease);

    // Invokes the callback with (this runnable, 0, 0), then marks the run done.
    virtual void Run();

    bool IsAutoRelease() const { return m_bAutoRelease; }
    // Set by the worker once its run has finished.
    bool IsDone() const { return m_bDone.load(); }
    CFuncPtrWrapper* GetCallback() const { return m_pCallback; }

protected:
    Runnable(CFuncPtrWrapper* callback, bool autoRelease) : m_pCallback(callback), m_bAutoRelease(autoRelease) {}
    ~Runnable() override;

private:
    CFuncPtrWrapper* m_pCallback;
    bool m_bAutoRelease;
    std::atomic<bool> m_bDone{false};
};

// Starts a detached thread that runs the runnable once and, with auto release,
// consumes the caller's reference. False (and nothing started) for a null
// runnable or when the platform cannot create a thread.
bool StartThread(Runnable* runnable);

} // namespace Utils
