#include "Tier0/Resource/base_ResourceManager.h"

#include <algorithm>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace Base {

BaseResourceManager::~BaseResourceManager()
{
    ReleaseGroups();
}

u32 BaseResourceManager::Initialize(Vfs::FileSystem* fileSystem)
{
    m_pFileSystem = fileSystem;
    return RESULT_OK;
}

u32 BaseResourceManager::RegisterResourceDesc(Resource::ResourceDesc* desc)
{
    if (!desc)
        return RESULT_FAIL;
    m_Groups.push_back(ResourceGroup{desc->GetTypeId(), desc, {}, {}});
    return RESULT_OK;
}

BaseResourceManager::ResourceGroup* BaseResourceManager::FindGroup(u32 typeId)
{
    for (ResourceGroup& group : m_Groups)
        if (group.m_nTypeId == typeId)
            return &group;
    return nullptr;
}

void BaseResourceManager::Adopt(ResourceGroup& group, Resource* resource)
{
    if (resource->GetSharingMode() == RESOURCE_SHARED)
        group.m_Shared[resource->GetName()] = resource;
    else
        group.m_Exclusive.push_back(resource);
    if (m_pDelegate)
        m_pDelegate->OnResourceCreated(resource);
}

Resource* BaseResourceManager::CreateResource(u32 typeId)
{
    ResourceGroup* group = FindGroup(typeId);
    if (!group)
        return nullptr;
    Resource* resource = group->m_pDesc->Create(Utils::String(), RESOURCE_EXCLUSIVE);
    if (!resource)
        return nullptr;
    resource->m_pOwner = this;
    resource->m_nSharingMode = RESOURCE_EXCLUSIVE;
    Adopt(*group, resource);
    return resource;
}

Resource* BaseResourceManager::LoadResource(const Utils::String& fileName, u32 typeId, u64 param, u32 sharingMode)
{
    ResourceGroup* group = FindGroup(typeId);
    if (!group || (sharingMode != RESOURCE_EXCLUSIVE && sharingMode != RESOURCE_SHARED))
        return nullptr;

    if (sharingMode == RESOURCE_SHARED) {
        const auto found = group->m_Shared.find(fileName);
        if (found != group->m_Shared.end()) {
            found->second->AddRef();
            return found->second;
        }
    }
    if (!ENGINE_ASSERT_TEXT(m_pFileSystem != nullptr, "m_pFileSystem"))
        return nullptr;

    Resource* resource = group->m_pDesc->Create(fileName, sharingMode);
    if (!resource)
        return nullptr;
    // The load may reach the manager (and its file system) through the owner.
    resource->m_pOwner = this;
    resource->m_nSharingMode = sharingMode;

    Vfs::DataStream* stream = m_pFileSystem->CreateDataReader(fileName);
    if (!stream) {
        Utils::Log("Resource file [%s] does not exist.", fileName.c_str());
        resource->Release();
        return nullptr;
    }
    const u32 result = resource->Load(stream, param);
    m_pFileSystem->CloseDataReader(stream);
    if (result != RESULT_OK) {
        resource->Release();
        return nullptr;
    }
    Adopt(*group, resource);
    return resource;
}

// Only a resource that was filed is announced as leaving: one whose load failed
// was never announced as created either.
void BaseResourceManager::DropResource(Resource* resource)
{
    const Resource::ResourceDesc* desc = resource->GetResourceDesc();
    ResourceGroup* group = desc ? FindGroup(desc->GetTypeId()) : nullptr;
    if (!group)
        return;

    const auto shared = group->m_Shared.find(resource->GetName());
    const bool isShared = shared != group->m_Shared.end() && shared->second == resource;
    const auto exclusive = std::find(group->m_Exclusive.begin(), group->m_Exclusive.end(), resource);
    const bool isExclusive = exclusive != group->m_Exclusive.end();
    if (!isShared && !isExclusive)
        return;

    if (m_pDelegate)
        m_pDelegate->OnResourceLeaving(resource);
    if (isShared)
        group->m_Shared.erase(shared);
    else
        group->m_Exclusive.erase(exclusive);
}

// Written straight to the debugger device so the report shows even when the
// output devices are already gone.
void BaseResourceManager::ReportLeaks(const ResourceGroup& group) const
{
    Utils::OutputDevice* device = Utils::OutputDeviceDebugger::getInstance();
    const char* typeName = group.m_pDesc->GetTypeName().c_str();
    for (const auto& entry : group.m_Shared) {
        const Utils::String line = Utils::String::Format(
            "ResourceManager : Resource Leak! Shared resource (Type : %s) %s not released. -- refcount: %d\n",
            typeName, entry.first.c_str(), int(entry.second->GetRefCount()));
        device->Log(line.c_str());
    }
    for (const Resource* resource : group.m_Exclusive) {
        const Utils::String line = Utils::String::Format(
            "ResourceManager : Resource Leak! Exclusive resource (Type : %s)  %s not released.\n", typeName,
            resource->GetName().c_str());
        device->Log(line.c_str());
    }
}

// A leaked resource stays alive; without an owner its late release no longer
// calls into this manager, and it no longer points at the deleted descriptor.
void BaseResourceManager::ReleaseGroups()
{
    for (ResourceGroup& group : m_Groups) {
        for (auto& entry : group.m_Shared)
            Orphan(entry.second);
        for (Resource* resource : group.m_Exclusive)
            Orphan(resource);
        delete group.m_pDesc;
    }
    m_Groups.clear();
}

void BaseResourceManager::Orphan(Resource* resource)
{
    resource->m_pOwner = nullptr;
    resource->m_pDesc = nullptr;
}

u32 BaseResourceManager::Shutdown()
{
    for (const ResourceGroup& group : m_Groups)
        ReportLeaks(group);
    ReleaseGroups();
    return RESULT_OK;
}

} // namespace Base
