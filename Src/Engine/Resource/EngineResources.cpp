#include "Engine/Resource/core_EngineResources.h"

#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Resource/base_ResourceManager.h"

namespace Core {

Base::BaseResourceManager* GetResourceManager()
{
    Root* const root = Root::getInstance();
    if (!root->pResourceManager) {
        static Base::BaseResourceManager s_Manager;
        root->pResourceManager = &s_Manager;
    }
    return root->pResourceManager;
}

Base::BaseResourceManager* FindResourceManager()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root ? root->pResourceManager : nullptr;
}

u32 InitResourceManager(Base::BaseResourceManager* manager, Vfs::FileSystem* fileSystem)
{
    if (!manager)
        return RESULT_FAIL;
    manager->Initialize(fileSystem);
    manager->RegisterResourceDesc(new GeomResourceDesc());
    manager->RegisterResourceDesc(new AnimationDataDesc());
    return RESULT_OK;
}

} // namespace Core
