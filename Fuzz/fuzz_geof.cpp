// LINK: Engine GLRenderDeviceES TestSupport
// A "GEOF" geometry file read from arbitrary bytes; a geometry that loads is
// used as a model would use it: root frame, bind pose, bone offsets and bone
// palettes of every mesh, its subsets' indices, and CPU skinning of its vertices;
// then a model is built on it (without a render device: no buffers, error
// materials) and prepared for drawing.
// Seeded with the fixture writer's files, written into the corpus folder.
#include "FuzzSupport.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Engine/Geometry/core_CpuSkinning.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Geometry/core_Model.h"
#include "TestSupport/GeofWriter.h"

namespace {

void WriteSeed(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes)
{
    const std::string path = folder + "/" + name;
    if (FILE* file = fopen(path.c_str(), "wb")) {
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}

// The first argument that names a folder is the corpus libFuzzer reads next.
void WriteSeeds(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        struct stat info;
        if (argv[i][0] == '-' || stat(argv[i], &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        const std::string folder = argv[i];
        for (const uint32_t version :
             {TestSupport::GEOF_V50, TestSupport::GEOF_V51, TestSupport::GEOF_V52, TestSupport::GEOF_V53})
            WriteSeed(folder, "seed_skinned_" + std::to_string(version & 0xFF),
                      TestSupport::WriteGeof(TestSupport::SampleSkinnedGeof(version)));
        TestSupport::GeofFile rigid = TestSupport::SampleSkinnedGeof();
        rigid.meshes[0].bones = 0;
        rigid.boneTable.clear();
        rigid.buffers[0].format = 0x1 | 0x2 | 0xC | 0x40 | 0x80;
        rigid.buffers[0].indexFormat = 0;
        WriteSeed(folder, "seed_rigid", TestSupport::WriteGeof(rigid));
        WriteSeed(folder, "seed_grid", TestSupport::WriteGeof(TestSupport::SkinnedGridGeof(3, 3, 3, 3)));
        return;
    }
}

void UseMesh(Core::Geometry& geometry, u32 m, const std::vector<Math::Matrix4>& bindPose)
{
    Core::Geometry::MeshData& mesh = geometry.GetMesh(m);
    Core::Geometry::BufferData& buffer = geometry.GetBufferData(mesh.m_nBuffer);
    volatile float sink = 0.0f;
    for (const u32 s : mesh.m_Subsets) {
        const Core::Geometry::Subset& subset = geometry.GetSubset(s);
        for (u32 i = 0; i < subset.m_nIndexCount; ++i)
            sink = buffer.m_PositionsNormals[size_t(buffer.GetIndex(subset.m_nFirstIndex + i)) * 6];
    }
    (void)sink; // the reads are the point: the sanitizer checks each index's vertex
    if (!geometry.BuildBoneOffsets(m))
        return;
    std::vector<Math::Matrix4> palette(mesh.m_nBones);
    for (u32 i = 0; i < mesh.m_nBones; ++i) {
        const u32 frame = mesh.m_pBoneFrames[i];
        palette[i] = bindPose[frame] * mesh.m_BoneOffsets[frame];
    }
    Core::ChooseSkinningMode(mesh.m_nBones, mesh.m_nInfluences, false);
    Core::SkinSource source;
    source.m_pPositionsNormals = buffer.m_PositionsNormals.data();
    source.m_pBlendData = buffer.m_BlendData.data();
    source.m_nVertices = buffer.m_nVertices;
    source.m_nInfluences = buffer.m_nInfluences;
    std::vector<float> skinned(size_t(buffer.m_nVertices) * 6);
    Core::SkinVertices(source, palette.data(), mesh.m_nBones, skinned.data());
    sink = skinned.empty() ? 0.0f : skinned[0];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteSeeds(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz.geo", data, size);
    if (!stream)
        return 0;
    Core::Geometry* geometry = new Core::Geometry("fuzz.geo", nullptr, 0);
    const bool bLoaded = geometry->load(*stream) == RESULT_OK;
    delete stream;
    if (bLoaded) {
        geometry->FindRootFrame();
        const std::vector<Math::Matrix4> bindPose = geometry->ComputeBindPose();
        for (u32 m = 0; m < geometry->GetMeshCount(); ++m)
            UseMesh(*geometry, m, bindPose);
        Core::Model* model = Core::Model::create();
        geometry->AddRef(); // the model takes one over
        model->setGeometry(geometry);
        if (geometry->GetFrameCount() > 0)
            model->addDummy(Utils::String("fuzz"), geometry->GetFrame(geometry->GetFrameCount() - 1).m_Name);
        model->setNeedsUpdate();
        model->prepareRender();
        model->Release();
    }
    geometry->Release();
    return 0;
}
