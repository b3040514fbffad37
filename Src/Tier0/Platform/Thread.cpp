// Threads and locks over the standard library.
#include <mutex>
#include <system_error>
#include <thread>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Platform/util_Thread.h"

namespace Utils {

struct Mutex::Impl
{
    std::mutex lock;
};

Mutex::Mutex() : m_pImpl(new Impl) {}

Mutex::~Mutex()
{
    delete m_pImpl;
}

void Mutex::Lock()
{
    m_pImpl->lock.lock();
}

void Mutex::Unlock()
{
    m_pImpl->lock.unlock();
}

Runnable* Runnable::Create(CFuncPtrWrapper* callback, bool autoRelease)
{
    if (!callback)
        return nullptr;
    return new Runnable(callback, autoRelease);
}

Runnable::~Runnable()
{
    SafeRelease(m_pCallback);
}

void Runnable::Run()
{
    if (m_pCallback)
        m_pCallback->Invoke(u64(reinterpret_cast<uintptr_t>(this)), 0, 0);
    m_bDone = true;
}

namespace {

void ThreadBody(Runnable* runnable)
{
    // Linux has no autorelease scope; the run and the release are the whole body.
    // The flag is read first: once the run is done, an owner that kept the
    // runnable may already have deleted it.
    const bool autoRelease = runnable->IsAutoRelease();
    runnable->Run();
    if (autoRelease)
        runnable->Release();
}

} // namespace

bool StartThread(Runnable* runnable)
{
    if (!ENGINE_ASSERT(runnable != nullptr))
        return false;
    try {
        std::thread(ThreadBody, runnable).detach();
    } catch (const std::system_error& error) {
        LogError("StartThread: cannot create a thread (%s).", error.what());
        return false;
    }
    return true;
}

} // namespace Utils
