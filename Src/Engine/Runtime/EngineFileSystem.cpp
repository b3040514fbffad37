#include "Engine/Runtime/core_EngineFileSystem.h"

#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

Vfs::FileSystem* GetFileSystem()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root ? root->pFileSystem : nullptr;
}

} // namespace Core
