#include "Engine/Serializer/core_GameObjLoader.h"

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_Object.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_LegacyClassId.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Serializer/LoadGuard.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const GAMEOBJ_FORMAT_NAME = "GameObj";
const char* const ROOT_NAME = "Unnamed";

constexpr u32 CHUNK_INFO = MakeChunkTag('I', 'N', 'F', 'O');
constexpr u32 CHUNK_FILS = MakeChunkTag('F', 'I', 'L', 'S');

constexpr u32 INFO_FIXED_BYTES = 4 + 8 + 68; // kind, info bytes, reserved
constexpr u32 MIN_FILE_NAME_BYTES = 4;

// Cutscene command categories of the two oldest versions, for stored values 1 to 29.
constexpr u32 CATEGORY_COUNT = 29;
const u32 CATEGORY_TABLE_A[CATEGORY_COUNT] = {2, 2147483645, 3, 4, 5, 6, 11, 12, 13, 8, 9, 10, 2147483646, 7, 3,
                                              4, 5, 6, 8, 9, 7, 14, 15, 15, 18, 2, 17, 10, 10};
const u32 CATEGORY_TABLE_B[CATEGORY_COUNT] = {2, 2147483645, 3, 4, 5, 6, 11, 12, 13, 8, 9, 1, 2147483646, 7, 3,
                                              4, 5, 6, 8, 9, 7, 14, 15, 16, 18, 2, 17, 10, 19};

void renumberCategory(u32 nVersion, CU::IValueSet& values)
{
    static const u32 s_nCommandClassId = CU::FClass::hashName("Core.CsCommandArgs");
    if (values.get<u32>("ClassID", 0) != s_nCommandClassId)
        return;
    CU::IValue* const stored = values.findValue("CmdCategory");
    u32* const category = stored ? stored->as<u32>() : nullptr;
    if (!category)
        return;
    const u32* const table = nVersion == GameObjLoader::VERSION_10001 ? CATEGORY_TABLE_A : CATEGORY_TABLE_B;
    *category = *category >= 1 && *category <= CATEGORY_COUNT ? table[*category - 1] : 0;
}

} // namespace

GameObjLoader::GameObjLoader() : CU::IObjectLoader("gameobj")
{
}

GameObjLoader::~GameObjLoader()
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const Utils::String& fileName : m_PreloadedFiles)
        registry->Unload(fileName);
}

bool GameObjLoader::read(Vfs::DataStream& stream)
{
    const u32 nMagic = stream.GetRemaining() >= 8 ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC) {
        Utils::LogError("Loading GameObj file [%s] failed, not a valid GameObj file.", stream.GetName().c_str());
        return false;
    }
    const u32 nVersion = stream.ReadUInt();
    if (nVersion < VERSION_10001 || (nVersion > VERSION_10005 && nVersion != VERSION_20001))
        return false;

    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    if (nVersion == VERSION_20001) {
        const ChunkFilter known = [](u32 nTag) {
            return nTag == CHUNK_CONT || nTag == CHUNK_BIND || nTag == CHUNK_INFO || nTag == CHUNK_FILS;
        };
        return ReadChunks(stream, GAMEOBJ_FORMAT_NAME, known,
                          [this](u32 nTag, Vfs::DataStream& s) { return readChunk(VERSION_20001, nTag, s, nullptr); });
    }

    NameToObjId names{Utils::String(ROOT_NAME)};
    const ChunkFilter known = [nVersion](u32 nTag) {
        return nTag == CHUNK_CONT || (nTag == CHUNK_INFO && nVersion >= VERSION_10002) ||
               (nTag == CHUNK_FILS && nVersion == VERSION_10005);
    };
    const bool bIntact = ReadChunks(stream, GAMEOBJ_FORMAT_NAME, known, [this, nVersion, &names](u32 nTag, Vfs::DataStream& s) {
        return readChunk(nVersion, nTag, s, &names);
    });
    ConvertLegacyObjects(*this, nVersion <= VERSION_10004, nVersion <= VERSION_10003, names);
    return bIntact;
}

bool GameObjLoader::readChunk(u32 nVersion, u32 nTag, Vfs::DataStream& stream, NameToObjId* names)
{
    switch (nTag) {
    case CHUNK_CONT:
        return names ? readLegacyObjects(nVersion, stream, *names) : ReadContChunk(stream, *this);
    case CHUNK_BIND:
        return ReadBindChunk(stream, *this);
    case CHUNK_INFO:
        return readInfo(stream);
    case CHUNK_FILS:
        return readFiles(stream);
    default:
        return true;
    }
}

bool GameObjLoader::readLegacyObjects(u32 nVersion, Vfs::DataStream& stream, NameToObjId& names)
{
    return ReadNamedObjects(stream, names, [this, nVersion](u32 nId, u32 nParentId, CU::IValueSet* values) {
        if (nVersion == VERSION_10001) {
            if (const u32* oldClass = values->find<u32>("ObjectID"))
                values->add("ClassID", ConvertLegacyClassId(*oldClass));
        }
        if (nVersion <= VERSION_10002)
            renumberCategory(nVersion, *values);
        addRecord(nId, Utils::String(), values);
        setBind(nId, nParentId, BIND_CHILD);
    });
}

bool GameObjLoader::readInfo(Vfs::DataStream& stream)
{
    Utils::String first;
    Utils::String second;
    if (!ReadStoredString(stream, first) || !ReadStoredString(stream, second) || stream.GetRemaining() < INFO_FIXED_BYTES)
        return false;
    m_Info.m_nKind = stream.ReadUInt();
    m_Info.m_anInfoBytes[0] = stream.ReadUInt();
    m_Info.m_anInfoBytes[1] = stream.ReadUInt();
    stream.Seek(INFO_FIXED_BYTES - 12, 1);
    return true;
}

bool GameObjLoader::readFiles(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_FILE_NAME_BYTES, "file"))
        return false;
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (u32 i = 0; i < nCount; ++i) {
        Utils::String fileName;
        if (!ReadStoredString(stream, fileName))
            return false;
        if (ScopedLoadGuard::IsActive(LOAD_READING, fileName)) {
            Utils::LogError("Loading GameObj file [%s]: preloading [%s] would read it again while it is read; skipped.",
                            getFileName().c_str(), fileName.c_str());
            continue;
        }
        registry->Preload(fileName);
        m_PreloadedFiles.push_back(fileName);
    }
    return true;
}

CU::Component* GameObjLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("GameObj file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    m_PlayParticleCommands.clear();
    m_pRootObject = nullptr;
    createObjects();
    // Files store a track's commands in any order; playing needs them by frame.
    // Before the release below, which leaves records pointing at freed objects.
    for (const RecordMap::value_type& entry : getRecords())
        if (CutSceneSequence* const sequence = dynamic_cast<CutSceneSequence*>(entry.second->m_pObject))
            sequence->SortCommands();
    releaseUnbound();

    // Still to come with the 2D particle and user-interface classes: unless in
    // tool mode (__PTR_GLOBAL->bToolMode), the particle systems that the
    // collected play commands target are stopped here; with info kind 2 or 3
    // the tree's controls are laid out and ticked once.
    return m_pRootObject;
}

void GameObjLoader::setRootObject(CU::Component::CreateData* record)
{
    m_pRootObject = record ? record->m_pObject : nullptr;
}

bool GameObjLoader::bindSpecial(CU::Component::CreateData* record)
{
    if (!record || !record->m_pClass || !record->m_pObject)
        return false;
    if (record->m_nObjectId == 0) {
        // The root's creation reference goes to the caller of createInstance.
        Utils::LogError("GameObj file [%s] binds its root object under another object; bind skipped.",
                        getFileName().c_str());
        return true;
    }
    if (record->m_pClass->isKindOf(GetEngineClassId<Node>())) {
        GameObject* const root = dynamic_cast<GameObject*>(m_pRootObject);
        Node* const node = dynamic_cast<Node*>(record->m_pObject);
        if (root && node && node != root)
            root->registerNamedNode(node);
    }
    if (record->m_pClass->isKindOf(GetEngineClassId<CutSceneTrack>())) {
        // The target is the node stored under the track's "TargetId"; the track
        // itself binds as usual.
        CutSceneTrack* const track = dynamic_cast<CutSceneTrack*>(record->m_pObject);
        if (track && track->getTargetId() != CutSceneTrack::NO_TARGET_ID) {
            const CU::Component::CreateData* const target = findRecord(track->getTargetId());
            Node* const node = target ? dynamic_cast<Node*>(target->m_pObject) : nullptr;
            if (node)
                track->setTarget(node);
            else
                Utils::LogError("GameObj file [%s]: cutscene track [%u] targets object [%u], which is no node; no target.",
                                getFileName().c_str(), record->m_nObjectId, track->getTargetId());
        }
    }
    // "Core.CsCmd_Play2DPar" (collected into m_PlayParticleCommands) joins with
    // the 2D particle classes.
    return false;
}

void GameObjLoader::releaseUnbound()
{
    std::vector<CU::Component::CreateData*> unbound;
    findUnboundRecords(m_pRootObject, unbound);
    for (const CU::Component::CreateData* const record : unbound) {
        Utils::LogError("GameObj file [%s]: object [%u] of class [%s] is bound to nothing; released.",
                        getFileName().c_str(), record->m_nObjectId, record->m_ClassName.c_str());
        record->m_pObject->Release();
    }
}

} // namespace Core
