#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Engine/Geometry/core_Geometry.h"
#include "TestSupport/GeofWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Resource/base_ResourceManager.h"

namespace {

using Core::Geometry;
using TestSupport::GeofFile;
using TestSupport::SampleSkinnedGeof;

const char* const FILE_NAME = "models/test.geo";

struct GeometryRef
{
    explicit GeometryRef(Geometry* g) : p(g) {}
    ~GeometryRef() { p->Release(); }
    Geometry* operator->() const { return p; }
    Geometry& operator*() const { return *p; }
    Geometry* p;
};

// A geometry read straight from the bytes; the load's result goes to pResult.
Geometry* LoadBytes(const std::vector<unsigned char>& bytes, u32* pResult = nullptr)
{
    Geometry* geometry = new Geometry(FILE_NAME, nullptr, Base::RESOURCE_EXCLUSIVE);
    u8* copy = new u8[bytes.size() + 1];
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    Vfs::DataStream* stream = Vfs::DataStream::Create(FILE_NAME, copy, u32(bytes.size()));
    if (!stream) {
        delete[] copy;
        const u32 nResult = geometry->Load(nullptr, 0);
        if (pResult)
            *pResult = nResult;
        return geometry;
    }
    const u32 nResult = geometry->load(*stream);
    delete stream;
    if (pResult)
        *pResult = nResult;
    return geometry;
}

u32 ColourOf(const Geometry::BufferData& buffer, u32 v)
{
    u32 colour = 0;
    std::memcpy(&colour, &buffer.m_ColourTangents[v * 16], 4);
    return colour;
}

float TangentOf(const Geometry::BufferData& buffer, u32 v, u32 c)
{
    float value = 0;
    std::memcpy(&value, &buffer.m_ColourTangents[v * 16 + 4 + 4 * c], 4);
    return value;
}

float WeightOf(const Geometry::BufferData& buffer, u32 v, u32 j)
{
    float weight = 0;
    std::memcpy(&weight, &buffer.m_BlendData[v * buffer.GetBlendStride() + buffer.m_nInfluences + 4 * j], 4);
    return weight;
}

u8 SlotOf(const Geometry::BufferData& buffer, u32 v, u32 j)
{
    return buffer.m_BlendData[v * buffer.GetBlendStride() + j];
}

TEST(Geometry, NewestVersionWidensTheFormatColourAndInfluences)
{
    // Two frames, one mesh with two bones, a format without colour, three influences.
    GeofFile file = SampleSkinnedGeof(TestSupport::GEOF_V53);
    file.meshes[0].influences = 3;
    file.buffers[0].influences = 3;
    for (TestSupport::GeofVertex& v : file.buffers[0].vertices) {
        v.slots = {1, 0, 1};
        v.weights = {0.5f, 0.25f, 0.25f};
        v.tangent[1] = 0.5f;
    }
    u32 nResult = 1;
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file), &nResult));
    ASSERT_EQ(0u, nResult);
    EXPECT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    EXPECT_TRUE(geometry->IsLoadDone());
    ASSERT_EQ(2u, geometry->GetFrameCount());
    ASSERT_EQ(1u, geometry->GetMeshCount());
    ASSERT_EQ(1u, geometry->GetSubsetCount());
    ASSERT_EQ(1u, geometry->GetBufferCount());

    const Geometry::BufferData& buffer = geometry->GetBufferData(0);
    EXPECT_EQ(0x1C7u, buffer.m_nFormat) << "the file's 0x187 with the colour bit";
    EXPECT_EQ(4u, buffer.m_nVertices);
    EXPECT_EQ(4u, buffer.m_nInfluences) << "3 rounded up";
    EXPECT_EQ(6u, buffer.m_nIndices);
    EXPECT_TRUE(buffer.m_b16BitIndices);
    EXPECT_EQ(1u, buffer.m_nTexCoordSets);
    ASSERT_EQ(4u * 16, buffer.m_ColourTangents.size());
    ASSERT_EQ(4u * 20, buffer.m_BlendData.size());
    for (u32 v = 0; v < 4; ++v) {
        EXPECT_EQ(0xFFFFFFFFu, ColourOf(buffer, v)) << v;
        EXPECT_EQ(1.0f, TangentOf(buffer, v, 0)) << v;
        EXPECT_EQ(0.5f, TangentOf(buffer, v, 1)) << v;
        EXPECT_EQ(1, SlotOf(buffer, v, 0));
        EXPECT_EQ(0, SlotOf(buffer, v, 1));
        EXPECT_EQ(1, SlotOf(buffer, v, 2));
        EXPECT_EQ(0, SlotOf(buffer, v, 3)) << "the widened slot";
        EXPECT_EQ(0.5f, WeightOf(buffer, v, 0));
        EXPECT_EQ(0.25f, WeightOf(buffer, v, 2));
        EXPECT_EQ(0.0f, WeightOf(buffer, v, 3)) << "the widened weight";
    }
    EXPECT_EQ(0.5f, buffer.m_PositionsNormals[6]) << "vertex 1's x";
    EXPECT_EQ(1.0f, buffer.m_TexCoords[2]) << "vertex 1's u";
    EXPECT_EQ(3u, buffer.GetIndex(5));

    const Geometry::MeshData& mesh = geometry->GetMesh(0);
    EXPECT_EQ("skin", mesh.m_Name);
    EXPECT_EQ(0u, mesh.m_nOwnerFrame);
    EXPECT_EQ(2u, mesh.m_nBones);
    EXPECT_EQ(4u, mesh.m_nInfluences);
    ASSERT_NE(nullptr, mesh.m_pBoneFrames);
    EXPECT_EQ(0u, mesh.m_pBoneFrames[0]);
    EXPECT_EQ(1u, mesh.m_pBoneFrames[1]);
    EXPECT_EQ(std::vector<u32>{0}, mesh.m_Subsets);
    EXPECT_EQ(6u, geometry->GetSubset(0).m_nIndexCount);

    const Geometry::Frame& bone = geometry->GetFrame(1);
    EXPECT_EQ("bone1", bone.m_Name);
    EXPECT_TRUE(bone.m_bNewNode);
    EXPECT_FALSE(geometry->GetFrame(0).m_bNewNode);
    EXPECT_EQ(0u, bone.m_nParent);
    EXPECT_EQ(1.0f, bone.m_LocalTM.m[1][3]) << "row-major: translation in the last column";
    EXPECT_EQ(1.0f, bone.m_vPosition.y);
    EXPECT_EQ(0u, geometry->FindRootFrame());
}

TEST(Geometry, EveryListedVersionReadsTheSameContent)
{
    GeometryRef reference(LoadBytes(TestSupport::WriteGeof(SampleSkinnedGeof(TestSupport::GEOF_V50))));
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), reference->GetLoadState());
    for (const u32 version : {TestSupport::GEOF_V51, TestSupport::GEOF_V52, TestSupport::GEOF_V53}) {
        GeofFile file = SampleSkinnedGeof(version);
        std::memset(file.meshes[0].block, 0xAB, sizeof(file.meshes[0].block)); // only 0x51 writes it
        GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file)));
        ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState()) << std::hex << version;
        const Geometry::BufferData& a = reference->GetBufferData(0);
        const Geometry::BufferData& b = geometry->GetBufferData(0);
        EXPECT_EQ(a.m_nFormat, b.m_nFormat);
        EXPECT_EQ(a.m_PositionsNormals, b.m_PositionsNormals);
        EXPECT_EQ(a.m_TexCoords, b.m_TexCoords);
        EXPECT_EQ(a.m_ColourTangents, b.m_ColourTangents);
        EXPECT_EQ(a.m_BlendData, b.m_BlendData);
        EXPECT_EQ(a.m_IndexData, b.m_IndexData);
        EXPECT_EQ(reference->GetMesh(0).m_vBoxMax.x, geometry->GetMesh(0).m_vBoxMax.x);
        EXPECT_EQ(reference->GetMesh(0).m_nBones, geometry->GetMesh(0).m_nBones);
        EXPECT_EQ(reference->GetFrame(1).m_LocalTM, geometry->GetFrame(1).m_LocalTM);
        EXPECT_EQ(reference->GetBoneTable(), geometry->GetBoneTable());
    }
}

TEST(Geometry, WrongMagicOrVersionIsRefused)
{
    struct Case
    {
        u32 magic;
        u32 version;
        const char* line;
    } const cases[] = {
        {0x464F4547, 0x40000054, "Geometry File [models/test.geo] Has Wrong Version Number."},
        {0x464F4547, 0x4000004F, "Geometry File [models/test.geo] Has Wrong Version Number."},
        {0x464F4548, 0x40000053, "Geometry File [models/test.geo] Is Not Valid."},
    };
    for (const Case& c : cases) {
        GeofFile file = SampleSkinnedGeof();
        file.magic = c.magic;
        file.version = c.version;
        TestSupport::LogCapture log;
        u32 nResult = 0;
        GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file), &nResult));
        EXPECT_EQ(31u, nResult) << c.line;
        EXPECT_TRUE(log.has(c.line)) << c.line;
        EXPECT_EQ(u32(Base::RESOURCE_LOAD_FAILED), geometry->GetLoadState());
        EXPECT_TRUE(geometry->IsLoadDone());
        EXPECT_EQ(0u, geometry->GetFrameCount());
    }
}

// Each case damages the sample in one way; every one is refused whole.
TEST(Geometry, InconsistentFilesAreRefusedWithNothingKept)
{
    typedef std::function<void(GeofFile&)> Damage;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, Damage> cases[] = {
        {"frame names a missing mesh", [](GeofFile& f) { f.frames[1].meshes = {1}; }},
        {"child link out of range", [](GeofFile& f) { f.frames[1].firstChild = 7; }},
        {"parent link out of range", [](GeofFile& f) { f.frames[1].parent = 2; }},
        {"sibling link to itself", [](GeofFile& f) { f.frames[1].nextSibling = 1; }},
        {"child links in a loop", [](GeofFile& f) { f.frames[1].firstChild = 0; }},
        {"a frame linked twice", [](GeofFile& f) { f.frames[0].nextSibling = 1; }},
        {"mesh names a missing buffer", [](GeofFile& f) { f.meshes[0].buffer = 1; }},
        {"owner-less buffer index 0xFFFFFFFF", [](GeofFile& f) { f.meshes[0].buffer = 0xFFFFFFFFu; }},
        {"mesh names a missing subset", [](GeofFile& f) { f.meshes[0].subsets = {3}; }},
        {"subset runs past the indices", [](GeofFile& f) { f.subsets[0] = {4, 3}; }},
        {"subset range wraps in 32 bits", [](GeofFile& f) { f.subsets[0] = {0xFFFFFFFEu, 4}; }},
        {"index names a missing vertex", [](GeofFile& f) { f.buffers[0].indices[5] = 4; }},
        {"more bones than the bone table", [](GeofFile& f) { f.meshes[0].bones = 3; }},
        {"bone names a missing frame", [](GeofFile& f) { f.boneTable[1] = 2; }},
        {"no bone table at all", [](GeofFile& f) { f.boneTable.clear(); }},
        {"weighted slot past the bones", [](GeofFile& f) { f.buffers[0].vertices[2].slots[1] = 2; }},
        {"mesh and buffer influences differ", [](GeofFile& f) { f.meshes[0].influences = 8; }},
        {"bones over a buffer without blend data", [](GeofFile& f) { f.buffers[0].format &= ~0x100u; }},
        {"box minimum above maximum", [](GeofFile& f) { f.meshes[0].boxMin[0] = 2.0f; }},
        {"box not finite", [nan](GeofFile& f) { f.meshes[0].boxMax[1] = nan; }},
        {"frame matrix not finite", [nan](GeofFile& f) { f.frames[0].local[5] = nan; }},
        {"frame scale not finite", [](GeofFile& f) { f.frames[1].scale[2] = INFINITY; }},
        {"index format neither 0 nor 1", [](GeofFile& f) { f.buffers[0].indexFormat = 2; }},
        {"influences beyond any use", [](GeofFile& f) { f.buffers[0].influences = 1000; }},
        {"frame count the file cannot hold", [](GeofFile& f) { f.frameCount = 0x7FFFFFFF; }},
        {"bone count the file cannot hold", [](GeofFile& f) { f.boneCount = 0xFFFFFFFFu; }},
        {"vertex count the file cannot hold", [](GeofFile& f) { f.buffers[0].vertexCount = 0x10000000; }},
        {"index count the file cannot hold", [](GeofFile& f) { f.buffers[0].indexCount = 0xFFFFFFFFu; }},
        {"mesh count one too many", [](GeofFile& f) { f.meshCount = 2; }},
    };
    for (const auto& c : cases) {
        GeofFile file = SampleSkinnedGeof();
        c.second(file);
        TestSupport::LogCapture log;
        u32 nResult = 0;
        GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file), &nResult));
        EXPECT_EQ(31u, nResult) << c.first;
        EXPECT_TRUE(log.has("Geometry File [models/test.geo] Is Not Valid.")) << c.first;
        EXPECT_EQ(u32(Base::RESOURCE_LOAD_FAILED), geometry->GetLoadState()) << c.first;
        EXPECT_EQ(0u, geometry->GetFrameCount()) << c.first;
        EXPECT_EQ(0u, geometry->GetMeshCount()) << c.first;
        EXPECT_EQ(0u, geometry->GetBufferCount()) << c.first;
        EXPECT_TRUE(geometry->GetBoneTable().empty()) << c.first;
    }
}

TEST(Geometry, EveryTruncationIsRefused)
{
    for (const u32 version : {TestSupport::GEOF_V51, TestSupport::GEOF_V53}) {
        const std::vector<unsigned char> bytes = TestSupport::WriteGeof(SampleSkinnedGeof(version));
        TestSupport::LogCapture log;
        for (size_t size = 0; size < bytes.size(); ++size) {
            u32 nResult = 0;
            GeometryRef geometry(LoadBytes(std::vector<unsigned char>(bytes.begin(), bytes.begin() + size), &nResult));
            ASSERT_EQ(31u, nResult) << "cut at " << size;
            ASSERT_EQ(0u, geometry->GetMeshCount()) << "cut at " << size;
        }
    }
}

TEST(Geometry, UnweightedSlotsPastTheBonesAreReadAsBoneZero)
{
    GeofFile file = SampleSkinnedGeof();
    file.buffers[0].vertices[1].slots = {0, 1, 200, 9};
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file)));
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    const Geometry::BufferData& buffer = geometry->GetBufferData(0);
    EXPECT_EQ(1, SlotOf(buffer, 1, 1));
    EXPECT_EQ(0, SlotOf(buffer, 1, 2));
    EXPECT_EQ(0, SlotOf(buffer, 1, 3));
}

TEST(Geometry, ColourAndThirtyTwoBitIndicesAreKeptAsStored)
{
    GeofFile file = SampleSkinnedGeof(TestSupport::GEOF_V52);
    file.buffers[0].format |= 0x40 | 0x8;
    file.buffers[0].indexFormat = 0;
    file.buffers[0].vertices[2].colour = 0x11223344u;
    file.buffers[0].vertices[2].uv[1][1] = 0.5f;
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file)));
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    const Geometry::BufferData& buffer = geometry->GetBufferData(0);
    EXPECT_EQ(0x11223344u, ColourOf(buffer, 2));
    EXPECT_EQ(2u, buffer.m_nTexCoordSets);
    EXPECT_EQ(0.5f, buffer.m_TexCoords[2 * 4 + 3]);
    EXPECT_FALSE(buffer.m_b16BitIndices);
    EXPECT_EQ(4u, buffer.GetIndexSize());
    EXPECT_EQ(2u, buffer.GetIndex(4));
}

TEST(Geometry, MeshesWithoutBonesOrOwnerGetNoBoneOffsets)
{
    GeofFile file = SampleSkinnedGeof();
    file.frames[0].meshes.clear(); // no frame owns the skinned mesh
    TestSupport::GeofMesh rigid = file.meshes[0];
    rigid.name = "rigid";
    rigid.bones = 0;
    file.meshes.push_back(rigid);
    file.frames[1].meshes = {1};
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file)));
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    EXPECT_EQ(Geometry::NONE, geometry->GetMesh(0).m_nOwnerFrame);
    EXPECT_EQ(1u, geometry->GetMesh(1).m_nOwnerFrame);
    EXPECT_EQ(nullptr, geometry->GetMesh(1).m_pBoneFrames);
    EXPECT_FALSE(geometry->BuildBoneOffsets(0)) << "no owner frame";
    EXPECT_FALSE(geometry->BuildBoneOffsets(1)) << "no bones";
    EXPECT_FALSE(geometry->BuildBoneOffsets(2)) << "no such mesh";
    EXPECT_TRUE(geometry->GetMesh(0).m_BoneOffsets.empty());
    EXPECT_TRUE(geometry->GetMesh(1).m_BoneOffsets.empty());
}

TEST(Geometry, WithoutBoneReferencesNoBoneTableIsRead)
{
    GeofFile file = SampleSkinnedGeof();
    file.meshes[0].bones = 0;
    file.boneTable.clear();
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file)));
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    EXPECT_TRUE(geometry->GetBoneTable().empty());
    EXPECT_EQ(nullptr, geometry->GetMesh(0).m_pBoneFrames);
}

TEST(Geometry, BoneOffsetsMapTheMeshIntoEachFramesBindSpace)
{
    // root, its child "a" (x + 2) and a's sibling "b" (z + 3, rotated); the mesh hangs on "a".
    GeofFile file = SampleSkinnedGeof();
    TestSupport::GeofFrame b = file.frames[1];
    b.name = "b";
    b.parent = 0;
    b.local[7] = 0.0f;
    b.local[11] = 3.0f;
    b.local[0] = 0.0f; // quarter turn about z
    b.local[1] = -1.0f;
    b.local[4] = 1.0f;
    b.local[5] = 0.0f;
    file.frames[1].local[7] = 0.0f;
    file.frames[1].local[3] = 2.0f;
    file.frames[1].nextSibling = 2;
    file.frames[0].meshes.clear();
    file.frames[1].meshes = {0};
    file.frames.push_back(b);
    file.boneTable = {1, 2};
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(file)));
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());

    const std::vector<Math::Matrix4> world = geometry->ComputeBindPose();
    ASSERT_EQ(3u, world.size());
    EXPECT_EQ(Math::Matrix4::getTrans(2, 0, 0), world[1]);
    EXPECT_EQ(3.0f, world[2].m[2][3]);

    ASSERT_TRUE(geometry->BuildBoneOffsets(0));
    const std::vector<Math::Matrix4>& offsets = geometry->GetMesh(0).m_BoneOffsets;
    ASSERT_EQ(3u, offsets.size());
    EXPECT_EQ(Math::Matrix4::IDENTITY, offsets[1]) << "the owner frame itself";
    EXPECT_EQ(Math::Matrix4::getTrans(2, 0, 0), offsets[0]);
    // A point of the mesh, through frame b's offset and then b's bind world, lands where the owner puts it.
    const Math::Vector3 p(0.25f, -0.5f, 1.0f);
    const Math::Vector3 viaB = world[2].transformAffine(offsets[2].transformAffine(p));
    const Math::Vector3 viaOwner = world[1].transformAffine(p);
    EXPECT_NEAR(viaOwner.x, viaB.x, 1e-5f);
    EXPECT_NEAR(viaOwner.y, viaB.y, 1e-5f);
    EXPECT_NEAR(viaOwner.z, viaB.z, 1e-5f);

    const Math::Matrix4* first = offsets.data();
    ASSERT_TRUE(geometry->BuildBoneOffsets(0));
    EXPECT_EQ(first, geometry->GetMesh(0).m_BoneOffsets.data()) << "built once";
}

TEST(Geometry, UnloadEmptiesTheGeometry)
{
    GeometryRef geometry(LoadBytes(TestSupport::WriteGeof(SampleSkinnedGeof())));
    ASSERT_TRUE(geometry->BuildBoneOffsets(0));
    EXPECT_EQ(0u, geometry->unload());
    EXPECT_EQ(0u, geometry->GetFrameCount());
    EXPECT_EQ(0u, geometry->GetMeshCount());
    EXPECT_EQ(0u, geometry->GetSubsetCount());
    EXPECT_EQ(0u, geometry->GetBufferCount());
    EXPECT_TRUE(geometry->GetBoneTable().empty());
    EXPECT_FALSE(geometry->IsLoadDone());
    EXPECT_EQ(u32(Base::RESOURCE_NOT_LOADED), geometry->GetLoadState());
    EXPECT_EQ(Geometry::NONE, geometry->FindRootFrame());
}

TEST(Geometry, LoadedThroughTheEngineResourceManager)
{
    Base::BaseResourceManager manager;
    manager.Initialize(Vfs::FileSystem::getInstance());
    manager.RegisterResourceDesc(new Core::GeomResourceDesc());
    GeofFile broken = SampleSkinnedGeof();
    broken.version = 0x40000054;
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"models/hero.geo", TestSupport::WriteGeof(SampleSkinnedGeof())},
        {"models/broken.geo", TestSupport::WriteGeof(broken)}});

    Geometry* shared = Core::LoadGeometry(&manager, "models/hero.geo", true);
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ("models/hero.geo", shared->GetName());
    EXPECT_EQ(2u, shared->GetFrameCount());
    Geometry* again = Core::LoadGeometry(&manager, "models/hero.geo", true);
    EXPECT_EQ(shared, again);
    Geometry* own = Core::LoadGeometry(&manager, "models/hero.geo", false);
    EXPECT_NE(shared, own);
    {
        TestSupport::LogCapture log;
        EXPECT_EQ(nullptr, Core::LoadGeometry(&manager, "models/broken.geo", true));
        EXPECT_TRUE(log.has("Geometry File [models/broken.geo] Has Wrong Version Number."));
        EXPECT_EQ(nullptr, Core::LoadGeometry(&manager, "models/missing.geo", true));
    }
    EXPECT_EQ(nullptr, Core::LoadGeometry(nullptr, "models/hero.geo", true));
    own->Release();
    again->Release();
    shared->Release();
    manager.Shutdown();
    Vfs::FileSystem::getInstance()->UnmountAll();
}

} // namespace
