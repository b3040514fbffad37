#include "Engine/Actor/core_DeferredRelease.h"

#include "Tier0/Utils/util_RefCount.h"

namespace Core {

DeferredRelease* DeferredRelease::getInstance()
{
    static DeferredRelease s_Instance;
    return &s_Instance;
}

void DeferredRelease::Add(Utils::RefCount* object)
{
    if (object && m_Objects.insert(object).second)
        object->AddRef();
}

void DeferredRelease::Flush()
{
    std::set<Utils::RefCount*> objects;
    objects.swap(m_Objects);
    for (Utils::RefCount* object : objects) {
        // The handed-over reference, unless every other holder has let go already.
        if (object->GetRefCount() > 1)
            object->Release();
        object->Release();
    }
}

bool DeferredRelease::Contains(const Utils::RefCount* object) const
{
    return m_Objects.count(const_cast<Utils::RefCount*>(object)) != 0;
}

} // namespace Core
