#include "Tier0/Resource/base_Resource.h"

#include "Tier0/Resource/base_ResourceManager.h"

namespace Base {

void Resource::OnRelease()
{
    if (m_pOwner && GetRefCount() == 0)
        m_pOwner->DropResource(this);
}

} // namespace Base
