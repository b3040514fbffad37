#include "Engine/Serializer/core_Level2DLoader.h"

#include <algorithm>

#include "Component/cu_Class.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Serializer/LevelRecords.h"
#include "Serializer/LoadGuard.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {
const char* const FORMAT_NAME = "TiledMap";
const char* const ROOT_NAME = "Level2D";
constexpr u32 CHUNK_EXTA = MakeChunkTag('E', 'X', 'T', 'A');
} // namespace

Level2DLoader::Level2DLoader() : CU::IObjectLoader("level2d")
{
}

bool Level2DLoader::read(Vfs::DataStream& stream)
{
    const u32 nMagic = stream.GetRemaining() >= 8 ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC) {
        Utils::LogError("Loading TiledMap file [%s] failed, not a valid TiledMap file.", stream.GetName().c_str());
        return false;
    }
    const u32 nVersion = stream.ReadUInt();
    if (nVersion != VERSION_10002 && nVersion != VERSION_10003 && nVersion != VERSION_20001)
        return false;

    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    if (nVersion == VERSION_20001) {
        const ChunkFilter known = [](u32 nTag) {
            return nTag == CHUNK_CONT || nTag == CHUNK_BIND || nTag == CHUNK_EXTA;
        };
        return ReadChunks(stream, FORMAT_NAME, known,
                          [this](u32 nTag, Vfs::DataStream& s) { return readChunk(nTag, s, nullptr); });
    }
    NameToObjId names{Utils::String(ROOT_NAME)};
    const ChunkFilter known = [](u32 nTag) { return nTag == CHUNK_CONT || nTag == CHUNK_EXTA; };
    const bool bIntact = ReadChunks(stream, FORMAT_NAME, known,
                                    [this, &names](u32 nTag, Vfs::DataStream& s) { return readChunk(nTag, s, &names); });
    ConvertLegacyTiledMap(*this, nVersion == VERSION_10002, names);
    return bIntact;
}

bool Level2DLoader::readChunk(u32 nTag, Vfs::DataStream& stream, NameToObjId* names)
{
    switch (nTag) {
    case CHUNK_CONT:
        return names ? ReadLegacyLevelObjects(stream, *this, *names, false) : ReadContChunk(stream, *this);
    case CHUNK_BIND:
        return ReadBindChunk(stream, *this);
    case CHUNK_EXTA:
        return ReadExtraBytesChunk(stream, *this, names);
    default:
        return true;
    }
}

CU::Component* Level2DLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("TiledMap file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    m_Layers.clear();
    m_pRootObject = nullptr;
    createObjects();

    std::stable_sort(m_Layers.begin(), m_Layers.end(), [](const SLayerData& a, const SLayerData& b) {
        return a.m_nLayerIndex < b.m_nLayerIndex;
    });
    // Found while every object lives: a layer refused below goes with its nodes.
    const std::vector<CU::Component*> unbound = findUnbound();
    TiledMap* const map = dynamic_cast<TiledMap*>(m_pRootObject);
    if (!map && !m_Layers.empty())
        Utils::LogError("TiledMap file [%s]: object 0 is no tiled map; its %u layers are dropped.",
                        getFileName().c_str(), u32(m_Layers.size()));
    for (const SLayerData& entry : m_Layers) {
        TiledMapLayer* const layer = static_cast<TiledMapLayer*>(entry.m_pLayer);
        if (!map || !map->AddLayer(layer, TiledMap::APPEND))
            layer->Release();
    }
    for (CU::Component* const object : unbound)
        object->Release();
    return m_pRootObject;
}

void Level2DLoader::setRootObject(CU::Component::CreateData* record)
{
    m_pRootObject = record ? record->m_pObject : nullptr;
}

bool Level2DLoader::bindSpecial(CU::Component::CreateData* record)
{
    if (!record || !record->m_pObject)
        return false;
    if (record->m_nObjectId == 0) {
        // The root's creation reference goes to the caller of createInstance.
        Utils::LogError("TiledMap file [%s] binds its root object under another object; bind skipped.",
                        getFileName().c_str());
        return true;
    }
    TiledMapLayer* const layer = dynamic_cast<TiledMapLayer*>(record->m_pObject);
    if (!layer)
        return false;
    for (const SLayerData& entry : m_Layers) {
        if (entry.m_pLayer == layer) {
            // Its one creation reference is listed once.
            Utils::LogError("TiledMap file [%s] binds layer [%u] twice; the second bind is skipped.",
                            getFileName().c_str(), record->m_nObjectId);
            return true;
        }
    }
    const u32* const index = record->m_pValues ? record->m_pValues->find<u32>("LayerIndex") : nullptr;
    if (!index)
        Utils::LogError("TiledMap file [%s]: layer [%u] stores no \"LayerIndex\"; it goes last.", getFileName().c_str(),
                        record->m_nObjectId);
    m_Layers.push_back(SLayerData{index ? *index : TiledMapLayer::NO_INDEX, layer});
    return true;
}

std::vector<CU::Component*> Level2DLoader::findUnbound() const
{
    std::vector<CU::Component::CreateData*> records;
    findUnboundRecords(m_pRootObject, records);
    std::vector<CU::Component*> unbound;
    for (const CU::Component::CreateData* const record : records) {
        // Layers go to the map (or are released without one): not touched here.
        bool bListed = false;
        for (const SLayerData& layer : m_Layers)
            bListed = bListed || layer.m_pLayer == record->m_pObject;
        if (bListed)
            continue;
        Utils::LogError("TiledMap file [%s]: object [%u] of class [%s] is bound to nothing; released.",
                        getFileName().c_str(), record->m_nObjectId, record->m_ClassName.c_str());
        unbound.push_back(record->m_pObject);
    }
    return unbound;
}

} // namespace Core
