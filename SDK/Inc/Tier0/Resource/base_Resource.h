#pragma once
// A heavy, file-backed object (texture, buffer, geometry, sound...) made per
// type by a registered descriptor and kept by a resource manager. Users release
// it with the ordinary reference-count release, never through the manager.
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Vfs {
class DataStream;
}

namespace Base {

class BaseResourceManager;

// How a resource is filed by its manager.
enum ResourceSharing : u32
{
    RESOURCE_EXCLUSIVE = 0, // one user; kept in creation order
    RESOURCE_SHARED = 1,    // shared by file name
};

// What the concrete resources record about their load; the manager does not read it.
enum ResourceLoadState : u32
{
    RESOURCE_NOT_LOADED = 0,
    RESOURCE_LOAD_FAILED = 3,
    RESOURCE_LOADED = 4,
};

class Resource : public Utils::RefCount
{
public:
    // The factory of one resource type. The manager owns it once registered.
    class ResourceDesc
    {
    public:
        ResourceDesc(u32 typeId, const Utils::String& typeName) : m_nTypeId(typeId), m_TypeName(typeName) {}
        virtual ~ResourceDesc() = default;
        ResourceDesc(const ResourceDesc&) = delete;
        ResourceDesc& operator=(const ResourceDesc&) = delete;

        // A new resource holding one reference, or null.
        virtual Resource* Create(const Utils::String& name, u32 sharingMode) = 0;

        u32 GetTypeId() const { return m_nTypeId; }
        const Utils::String& GetTypeName() const { return m_TypeName; }

    private:
        u32 m_nTypeId;
        Utils::String m_TypeName;
    };

    Resource(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
        : m_Name(name), m_nSharingMode(sharingMode), m_pDesc(desc)
    {
    }

    // Reads the resource from its file; 0 on success.
    virtual u32 Load(Vfs::DataStream* stream, u64 param) = 0;
    virtual void Unload() = 0;
    // The parameter the resource was loaded with, where it keeps one; 0 by default.
    virtual u64 GetLoadParam() const { return 0; }

    // The file name for loaded resources, empty for created ones.
    const Utils::String& GetName() const { return m_Name; }
    u32 GetSharingMode() const { return m_nSharingMode; }
    // Null once the owning manager has shut down (its descriptors are gone then).
    ResourceDesc* GetResourceDesc() const { return m_pDesc; }
    // Null until a manager takes the resource, and again once that manager has shut down.
    BaseResourceManager* GetOwner() const { return m_pOwner; }

    bool IsLoadDone() const { return m_bLoadDone != 0; }
    void SetLoadDone(bool done) { m_bLoadDone = done ? 1 : 0; }
    u32 GetLoadState() const { return m_nLoadState; }
    void SetLoadState(u32 state) { m_nLoadState = state; }

protected:
    ~Resource() override = default;
    // Hands the resource back to its owner once the last reference is gone.
    void OnRelease() override;

private:
    friend class BaseResourceManager;

    Utils::String m_Name;
    u32 m_nSharingMode;
    BaseResourceManager* m_pOwner = nullptr;
    ResourceDesc* m_pDesc;
    u8 m_bLoadDone = 0;     // set by the concrete resource once a load was attempted
    u32 m_nLoadState = 0;   // a ResourceLoadState
};

} // namespace Base
