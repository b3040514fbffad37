#include "Engine/Serializer/core_ModelLoader.h"

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Geometry/core_SkeletonAnimation.h"
#include "Engine/Resource/core_EngineResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Serializer/LoadGuard.h"
#include "Serializer/NotifyRecords.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const MODEL_FORMAT_NAME = "Model";

constexpr u32 CHUNK_GEOM = MakeChunkTag('G', 'E', 'O', 'M');
constexpr u32 CHUNK_MATS = MakeChunkTag('M', 'A', 'T', 'S');
constexpr u32 MODEL_CHUNK_ANMS = MakeChunkTag('A', 'N', 'M', 'S');
constexpr u32 CHUNK_DUMM = MakeChunkTag('D', 'U', 'M', 'M');
constexpr u32 CHUNK_NOTI = MakeChunkTag('N', 'O', 'T', 'I');
constexpr u32 CHUNK_BBI1 = MakeChunkTag('B', 'B', 'I', '1');

// Smallest stored items, for checking counts against the bytes left.
constexpr u32 MIN_NAME_BYTES = 4;                 // an empty string's count
constexpr u32 MIN_MESH_BYTES = 4;                 // its name count
constexpr u32 MIN_ANIM_BYTES_100004 = 4 + 4 + 16; // two names, three floats, a reserved word
constexpr u32 MIN_ANIM_BYTES_200001 = 4 + 4 + 12; // two names, three floats
constexpr u32 MIN_ANIM_BYTES_200002 = 4 + 12;     // a name, three floats
constexpr u32 DUMMY_EXTRA_BYTES = 40;
constexpr u32 MIN_DUMMY_BYTES = 12 + DUMMY_EXTRA_BYTES;
constexpr u32 MIN_BILLBOARD_BYTES = 8 + 12 + 4 + 16;

void UnloadMaterials(const Model::MaterialLists& lists)
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const std::vector<Utils::String>& names : lists)
        for (const Utils::String& name : names)
            registry->Unload(name);
}

void UnloadDummyFiles(const std::vector<ModelLoader::SDummyData>& dummies)
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const ModelLoader::SDummyData& dummy : dummies)
        if (dummy.m_bPreloaded)
            registry->Unload(dummy.m_File);
}

// A file the registry would read right now again (this very model, through
// its own dummy) is not preloaded, which would recurse without end.
bool PreloadFile(const Utils::String& fileName, const Utils::String& ownFile)
{
    if (fileName.empty())
        return false;
    if (ScopedLoadGuard::IsActive(LOAD_READING, fileName)) {
        Utils::LogError("Loading Model file [%s]: [%s] is being read already on this thread; not preloaded.",
                        ownFile.c_str(), fileName.c_str());
        return false;
    }
    CU::LoaderRegistry::getInstance()->Preload(fileName);
    return true;
}

} // namespace

ModelLoader::ModelLoader() : CU::IObjectLoader("model")
{
}

ModelLoader::~ModelLoader()
{
    UnloadMaterials(m_Materials);
    UnloadDummyFiles(m_Dummies);
    for (SAnimNotifyData* record : m_Notifies)
        delete record;
    Utils::SafeRelease(m_pGeometry);
    Utils::SafeRelease(m_pAnimationData);
}

bool ModelLoader::read(Vfs::DataStream& stream)
{
    const u32 nMagic = HasBytes(stream, 8) ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC) {
        Utils::Log("Loading Model file [%s] failed, not a valid Model file.", stream.GetName().c_str());
        return false;
    }
    const u32 nVersion = stream.ReadUInt();
    if (nVersion != VERSION_100004 && nVersion != VERSION_200001 && nVersion != VERSION_200002)
        return false;

    const ScopedLoadGuard reading(LOAD_READING, getFileName());
    if (nVersion == VERSION_100004) {
        if (readVersion1(stream) && !stream.HasOverrun())
            return true;
        Utils::LogError("Loading Model file [%s] failed, not a valid Model file.", stream.GetName().c_str());
        return false;
    }
    const ChunkFilter known = [](u32 nTag) {
        return nTag == CHUNK_GEOM || nTag == CHUNK_MATS || nTag == MODEL_CHUNK_ANMS || nTag == CHUNK_DUMM ||
               nTag == CHUNK_NOTI || nTag == CHUNK_NOT2 || nTag == CHUNK_BBI1;
    };
    return ReadChunks(stream, MODEL_FORMAT_NAME, known,
                      [this, nVersion](u32 nTag, Vfs::DataStream& s) { return readChunk(nVersion, nTag, s); });
}

bool ModelLoader::readVersion1(Vfs::DataStream& stream)
{
    if (!readGeometry(stream) || !readMaterials(stream) || !HasBytes(stream, 4))
        return false;
    stream.ReadUInt(); // reserved
    return readAnimations(VERSION_100004, stream);
}

bool ModelLoader::readChunk(u32 nVersion, u32 nTag, Vfs::DataStream& stream)
{
    switch (nTag) {
    case CHUNK_GEOM:
        return readGeometry(stream);
    case CHUNK_MATS:
        return readMaterials(stream);
    case MODEL_CHUNK_ANMS:
        return readAnimations(nVersion, stream);
    case CHUNK_DUMM:
        return readDummies(stream);
    case CHUNK_NOTI:
        return readNotifies(stream, false);
    case CHUNK_NOT2:
        return readNotifies(stream, true);
    case CHUNK_BBI1:
        return readBillboards(stream);
    default:
        return true;
    }
}

bool ModelLoader::readGeometry(Vfs::DataStream& stream)
{
    Utils::String fileName;
    if (!ReadStoredString(stream, fileName))
        return false;
    Geometry* const geometry = LoadGeometry(FindResourceManager(), fileName, true);
    Utils::SafeRelease(m_pGeometry);
    m_pGeometry = geometry;
    return true;
}

bool ModelLoader::readMaterials(Vfs::DataStream& stream)
{
    u32 nMeshes = 0;
    if (!ReadCount(stream, nMeshes) || !IsCountPlausible(stream, nMeshes, MIN_MESH_BYTES, "mesh"))
        return false;
    Model::MaterialLists lists(nMeshes);
    for (std::vector<Utils::String>& names : lists) {
        u32 nNames = 0;
        if (!ReadCount(stream, nNames) || !IsCountPlausible(stream, nNames, MIN_NAME_BYTES, "material name"))
            return false;
        names.resize(nNames);
        for (Utils::String& name : names)
            if (!ReadStoredString(stream, name))
                return false;
    }
    // Preloaded only once the whole block read, so the destructor's unloads balance.
    for (const std::vector<Utils::String>& names : lists)
        for (const Utils::String& name : names)
            CU::LoaderRegistry::getInstance()->Preload(name);
    UnloadMaterials(m_Materials);
    m_Materials.swap(lists);
    return true;
}

bool ModelLoader::readAnimations(u32 nVersion, Vfs::DataStream& stream)
{
    Utils::String dataFile;
    if (nVersion == VERSION_200002 && !ReadStoredString(stream, dataFile))
        return false;
    const u32 nItemBytes = nVersion == VERSION_100004   ? MIN_ANIM_BYTES_100004
                           : nVersion == VERSION_200001 ? MIN_ANIM_BYTES_200001
                                                        : MIN_ANIM_BYTES_200002;
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, nItemBytes, "animation"))
        return false;
    std::vector<SAnimData> anims(nCount);
    for (SAnimData& anim : anims) {
        if (!ReadStoredString(stream, anim.m_Name))
            return false;
        if (nVersion != VERSION_200002 && !ReadStoredString(stream, dataFile))
            return false; // each entry names a file; the last one counts
        if (!HasBytes(stream, nVersion == VERSION_100004 ? 16 : 12))
            return false;
        anim.m_fStartTime = stream.ReadFloat();
        anim.m_fEndTime = stream.ReadFloat();
        anim.m_fSpeed = stream.ReadFloat();
        if (nVersion == VERSION_100004)
            stream.ReadUInt(); // reserved
    }
    m_Anims.swap(anims);
    if (!dataFile.empty() && !m_Anims.empty())
        setAnimationFile(dataFile);
    return true;
}

void ModelLoader::setAnimationFile(const Utils::String& fileName)
{
    AnimationData* const data = LoadAnimationData(FindResourceManager(), fileName, true);
    Utils::SafeRelease(m_pAnimationData);
    m_pAnimationData = data;
}

bool ModelLoader::readDummies(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_DUMMY_BYTES, "dummy"))
        return false;
    std::vector<SDummyData> dummies(nCount);
    for (SDummyData& dummy : dummies) {
        if (!ReadStoredString(stream, dummy.m_Name) || !ReadStoredString(stream, dummy.m_NodeName) ||
            !ReadStoredString(stream, dummy.m_File) || !HasBytes(stream, DUMMY_EXTRA_BYTES))
            return false;
        stream.Seek(DUMMY_EXTRA_BYTES, 1);
    }
    for (SDummyData& dummy : dummies)
        dummy.m_bPreloaded = PreloadFile(dummy.m_File, getFileName());
    UnloadDummyFiles(m_Dummies);
    m_Dummies.swap(dummies);
    return true;
}

bool ModelLoader::readNotifies(Vfs::DataStream& stream, bool bWithPitch)
{
    return ReadNotifyRecords(stream, bWithPitch, [this](std::unique_ptr<SAnimNotifyData> record) {
        m_Notifies.push_back(record.release());
    });
}

bool ModelLoader::readBillboards(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, MIN_BILLBOARD_BYTES, "billboard"))
        return false;
    std::vector<Model::BBDef> billboards(nCount);
    for (Model::BBDef& billboard : billboards) {
        if (!ReadStoredString(stream, billboard.m_MaterialName) || !ReadStoredString(stream, billboard.m_NodeName) ||
            !HasBytes(stream, 32))
            return false;
        billboard.m_vOffset.x = stream.ReadFloat();
        billboard.m_vOffset.y = stream.ReadFloat();
        billboard.m_vOffset.z = stream.ReadFloat();
        billboard.m_fSize = stream.ReadFloat();
        billboard.m_Colour.r = stream.ReadFloat();
        billboard.m_Colour.g = stream.ReadFloat();
        billboard.m_Colour.b = stream.ReadFloat();
        billboard.m_Colour.a = stream.ReadFloat();
    }
    m_Billboards.swap(billboards);
    return true;
}

CU::Component* ModelLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("Model file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    Model* const model = Model::create();
    buildInstance(model);
    return model;
}

void ModelLoader::buildInstance(CU::Component* target)
{
    Model* const model = dynamic_cast<Model*>(target);
    if (!model || !m_pGeometry)
        return;
    m_pGeometry->AddRef();
    model->setGeometry(m_pGeometry, &m_Materials);
    if (m_pAnimationData) {
        m_pAnimationData->AddRef();
        model->setAnimationData(m_pAnimationData);
    }

    for (const SAnimData& entry : m_Anims) {
        SkeletonAnimation* const animation = SkeletonAnimation::create(model, entry.m_fStartTime, entry.m_fEndTime);
        animation->setSpeed(entry.m_fSpeed);
        animation->setName(entry.m_Name);
        if (!model->addAnimation(animation))
            animation->Release(); // a second animation of that name
    }
    if (!m_Anims.empty())
        model->createAnimTransition();

    for (const SAnimNotifyData* record : m_Notifies) {
        AnimationNotify* const notify = CreateAnimationNotify(*record, model);
        if (!notify)
            continue;
        Animation* const animation = model->getAnimation(record->m_AnimName);
        if (animation)
            animation->addNotify(notify);
        else
            notify->Release();
    }

    for (const SDummyData& dummy : m_Dummies) {
        model->addDummy(dummy.m_Name, dummy.m_NodeName);
        model->setDummyFile(dummy.m_Name, dummy.m_File);
        attachDummyFile(*model, dummy);
    }

    for (const Model::BBDef& billboard : m_Billboards)
        model->addBillboard(billboard);
    model->onLoadedFrom(this);
}

void ModelLoader::attachDummyFile(Model& model, const SDummyData& dummy) const
{
    const Utils::String extension = dummy.m_File.Extension();
    if (dummy.m_File.empty() || (extension != "mdl" && extension != "ptl3"))
        return;
    Node* const node = Node::create(nullptr, Utils::String());
    // Both kinds come from their file's loader: a model, or the wrapper over a
    // 3D particle file's systems.
    if (CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(dummy.m_File)) {
        CU::Component* const created = loader->createInstance();
        loader->Release();
        if (Entity* const entity = dynamic_cast<Entity*>(created))
            node->attachObject(entity);
        else if (created)
            created->Release();
    }
    if (Node* const dummyNode = model.getDummyNode(dummy.m_Name))
        dummyNode->addChild(node);
    else
        node->Release();
}

} // namespace Core
