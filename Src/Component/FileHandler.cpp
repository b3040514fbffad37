#include "Component/cu_FileHandler.h"

#include "Component/cu_ObjectLoader.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace CU {

IObjectLoader* IFileHandler::load(const Utils::String& fileName)
{
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    Vfs::DataStream* stream = fileSystem->CreateDataReader(fileName, getOpenMode());
    if (!stream) {
        Utils::LogError("Loading file [%s] failed, file does not exist.", fileName.c_str());
        return nullptr;
    }
    IObjectLoader* loader = createLoader();
    if (loader) {
        loader->setFileName(fileName);
        loader->read(*stream);
    }
    fileSystem->CloseDataReader(stream);
    return loader;
}

IObjectLoader* IFileHandler::createLoader()
{
    return nullptr;
}

} // namespace CU
