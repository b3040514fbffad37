#include "Engine/Geometry/core_Geometry.h"
#include "Tier0/Resource/base_ResourceManager.h"

namespace Core {

GeomResourceDesc::GeomResourceDesc() : Base::Resource::ResourceDesc(Geometry::RESOURCE_TYPE, "Geometry")
{
}

Base::Resource* GeomResourceDesc::Create(const Utils::String& name, u32 sharingMode)
{
    return new Geometry(name, this, sharingMode);
}

Geometry* LoadGeometry(Base::BaseResourceManager* manager, const Utils::String& fileName, bool bShared)
{
    if (!manager)
        return nullptr;
    const u32 nSharing = bShared ? Base::RESOURCE_SHARED : Base::RESOURCE_EXCLUSIVE;
    Base::Resource* const resource = manager->LoadResource(fileName, Geometry::RESOURCE_TYPE, 0, nSharing);
    Geometry* const geometry = dynamic_cast<Geometry*>(resource);
    if (resource && !geometry)
        resource->Release();
    return geometry;
}

} // namespace Core
