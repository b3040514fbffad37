#include "Engine/Serializer/core_Level3DLoader.h"

#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Serializer/LevelRecords.h"
#include "Serializer/LoadGuard.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {
const char* const LEVEL3D_FORMAT_NAME = "Level3D";
const char* const LEVEL3D_ROOT_NAME = "Level3D";
} // namespace

Level3DLoader::Level3DLoader() : CU::IObjectLoader("level3d")
{
}

bool Level3DLoader::read(Vfs::DataStream& stream)
{
    const u32 nMagic = stream.GetRemaining() >= 8 ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC) {
        Utils::LogError("Loading Level3D file [%s] failed, not a valid Level3D file.", stream.GetName().c_str());
        return false;
    }
    const u32 nVersion = stream.ReadUInt();
    if (nVersion != VERSION_10001 && nVersion != VERSION_10002 && nVersion != VERSION_20001)
        return false;

    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    if (nVersion == VERSION_20001)
        return ReadObjectChunks(stream, LEVEL3D_FORMAT_NAME, *this);
    NameToObjId names{Utils::String(LEVEL3D_ROOT_NAME)};
    const bool bOldClassNumbers = nVersion == VERSION_10001;
    const bool bIntact = ReadChunks(stream, LEVEL3D_FORMAT_NAME, [](u32 nTag) { return nTag == CHUNK_CONT; },
                                    [this, &names, bOldClassNumbers](u32, Vfs::DataStream& s) {
                                        return ReadLegacyLevelObjects(s, *this, names, bOldClassNumbers);
                                    });
    ConvertLegacyLevel3D(*this, names);
    return bIntact;
}

CU::Component* Level3DLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("Level3D file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    m_pRootObject = nullptr;
    createObjects();
    // Objects no bind attached would be lost.
    std::vector<CU::Component::CreateData*> unbound;
    findUnboundRecords(m_pRootObject, unbound);
    for (const CU::Component::CreateData* const record : unbound)
        record->m_pObject->Release();
    if (SceneManager* const scene = dynamic_cast<SceneManager*>(m_pRootObject))
        scene->collectLights();
    return m_pRootObject;
}

void Level3DLoader::setRootObject(CU::Component::CreateData* record)
{
    m_pRootObject = record ? record->m_pObject : nullptr;
}

} // namespace Core
