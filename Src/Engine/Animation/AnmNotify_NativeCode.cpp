#include "Engine/Animation/core_AnmNotify_NativeCode.h"

#include "Engine/Animation/core_AnimationClasses.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

AnmNotify_NativeCode::AnmNotify_NativeCode() : AnimationNotify(TYPE_NATIVE_CODE)
{
    setClass(GetEngineClass<AnmNotify_NativeCode>());
}

AnmNotify_NativeCode::~AnmNotify_NativeCode()
{
    Utils::SafeRelease(m_pCallback);
}

AnmNotify_NativeCode* AnmNotify_NativeCode::create()
{
    return new AnmNotify_NativeCode();
}

void AnmNotify_NativeCode::setCallback(Utils::CFuncPtrWrapper* callback)
{
    // Released after the swap: handing in the held wrapper again drops the extra reference.
    Utils::CFuncPtrWrapper* previous = m_pCallback;
    m_pCallback = callback;
    Utils::SafeRelease(previous);
}

void AnmNotify_NativeCode::trigger()
{
    if (m_pCallback)
        m_pCallback->Invoke(0, 0, 0);
}

} // namespace Core
