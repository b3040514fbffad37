#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Utils {

u32 RefCount::Release()
{
    const u32 remaining = --m_nRefCount;
    OnRelease();
    if (remaining == 0)
        delete this;
    return remaining;
}

thread_local u64 CFuncPtrWrapper::LastArgument = 0;

u64 CFuncPtrWrapper::Invoke(u64 a, u64 b, u64 c)
{
    LastArgument = c;
    return m_pCallback ? m_pCallback->invoke(a, b, m_nUserValue) : 0;
}

} // namespace Utils
