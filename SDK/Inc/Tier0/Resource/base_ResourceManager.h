#pragma once
// Bookkeeping for one family of resource types: a group per registered
// descriptor with the shared resources by name and the exclusive ones in
// creation order. Loads resource files through the file system and reports
// the resources still alive when it shuts down.
#include <map>
#include <vector>

#include "Tier0/Resource/base_Resource.h"

namespace Vfs {
class FileSystem;
}

namespace Base {

class BaseResourceManager
{
public:
    // Observer of the resources that come and go; every operation is optional.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Never called by the manager; left for the owner's own notices.
        virtual void OnResourceEvent(Resource* resource) {}
        // A resource was created, or loaded and filed.
        virtual void OnResourceCreated(Resource* resource) {}
        // A filed resource lost its last reference and is about to be deleted.
        virtual void OnResourceLeaving(Resource* resource) {}
    };

    BaseResourceManager() = default;
    // Leaves the resources still alive without an owner and deletes the descriptors.
    virtual ~BaseResourceManager();
    BaseResourceManager(const BaseResourceManager&) = delete;
    BaseResourceManager& operator=(const BaseResourceManager&) = delete;

    // Stores the file system resource files are opened from; 0.
    virtual u32 Initialize(Vfs::FileSystem* fileSystem);
    // Reports leaks, deletes the descriptors and forgets every group; 0.
    virtual u32 Shutdown();

    Vfs::FileSystem* GetFileSystem() const { return m_pFileSystem; }

    // Takes ownership of the descriptor; 31 for null, else 0. A second descriptor
    // of the same type id is kept too, but lookups find the first.
    u32 RegisterResourceDesc(Resource::ResourceDesc* desc);
    // A new exclusive, unnamed resource holding one reference; null for an unknown
    // type or a descriptor that makes nothing.
    Resource* CreateResource(u32 typeId);
    // The resource of the file, holding one reference for the caller; null on failure.
    // Shared mode gives the resource already loaded under the name with one more reference.
    Resource* LoadResource(const Utils::String& fileName, u32 typeId, u64 param, u32 sharingMode);

    // Not owned; null for none.
    void SetDelegate(Delegate* delegate) { m_pDelegate = delegate; }
    Delegate* GetDelegate() const { return m_pDelegate; }

private:
    friend class Resource;

    struct ResourceGroup
    {
        u32 m_nTypeId;
        Resource::ResourceDesc* m_pDesc;
        std::map<Utils::String, Resource*> m_Shared;
        std::vector<Resource*> m_Exclusive;
    };

    ResourceGroup* FindGroup(u32 typeId);
    // Files a new resource and tells the delegate.
    void Adopt(ResourceGroup& group, Resource* resource);
    // The release hook's half: forgets a resource whose last reference is gone.
    void DropResource(Resource* resource);
    void ReportLeaks(const ResourceGroup& group) const;
    // Clears the owner of every resource still filed, deletes the descriptors, empties the groups.
    void ReleaseGroups();
    static void Orphan(Resource* resource);

    std::vector<ResourceGroup> m_Groups;
    Vfs::FileSystem* m_pFileSystem = nullptr;
    Delegate* m_pDelegate = nullptr;
};

} // namespace Base
