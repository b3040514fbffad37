#include "Tier0/base_Resource.h"

#include "Tier0/base_ResourceManager.h"

namespace Base {

void Resource::OnRelease()
{
    if (m_pOwner && GetRefCount() == 0)
        m_pOwner->DropResource(this);
}

} // namespace Base
