// LINK: Engine GLRenderDeviceES TestSupport
// CPU skinning of one frame of a 5,000-vertex mesh with 24 bones and 4
// influences a vertex, read from a "GEOF" file: the engine's skinning beside a
// hand-written floor over the same arrays (affine 3x4 bones in flat float rows,
// the weight loop unrolled for exactly 4 influences, no slot checks), timed in
// interleaved blocks. Prints the ratio, the time a frame and vertices a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Engine/Geometry/core_CpuSkinning.h"
#include "Engine/Geometry/core_Geometry.h"
#include "TestSupport/GeofWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

const u32 kColumns = 100;
const u32 kRows = 50; // 5,000 vertices
const u32 kBones = 24;
const u32 kInfluences = 4;

struct Fixture
{
    Core::Geometry* geometry = nullptr;
    Core::SkinSource source;
    std::vector<Math::Matrix4> palette;
    std::vector<float> rows; // 12 floats a bone: the upper three rows
    std::vector<float> out;
    std::string why; // empty when the mesh loaded

    Fixture()
    {
        const std::vector<unsigned char> bytes =
            TestSupport::WriteGeof(TestSupport::SkinnedGridGeof(kColumns, kRows, kBones, kInfluences));
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("bench.geo", copy, u32(bytes.size()));
        geometry = new Core::Geometry("bench.geo", nullptr, 0);
        const bool bLoaded = geometry->load(*stream) == RESULT_OK && geometry->BuildBoneOffsets(0);
        delete stream;
        if (!bLoaded) {
            why = "the skinned grid's GEOF file did not load";
            return;
        }

        // A posed skeleton: every bone turned a little about its own axis.
        const Core::Geometry::MeshData& mesh = geometry->GetMesh(0);
        std::vector<Math::Matrix4> world = geometry->ComputeBindPose();
        for (u32 b = 1; b < kBones; ++b)
            world[b] = world[b - 1] * geometry->GetFrame(b).m_LocalTM *
                       Math::Matrix4(Math::Quaternion(0.05f * float(b), Math::Vector3(0.0f, 0.0f, 1.0f)));
        palette.resize(kBones);
        for (u32 i = 0; i < kBones; ++i) {
            const u32 frame = mesh.m_pBoneFrames[i];
            palette[i] = world[frame] * mesh.m_BoneOffsets[frame];
            for (u32 r = 0; r < 3; ++r)
                for (u32 c = 0; c < 4; ++c)
                    rows.push_back(palette[i].m[r][c]);
        }

        const Core::Geometry::BufferData& buffer = geometry->GetBufferData(mesh.m_nBuffer);
        source.m_pPositionsNormals = buffer.m_PositionsNormals.data();
        source.m_pBlendData = buffer.m_BlendData.data();
        source.m_nVertices = buffer.m_nVertices;
        source.m_nInfluences = buffer.m_nInfluences;
        out.resize(size_t(buffer.m_nVertices) * 6);
    }
};

Fixture& GetFixture()
{
    static Fixture s_Fixture;
    return s_Fixture;
}

void EngineSkinning(Fixture& f)
{
    Core::SkinVertices(f.source, f.palette.data(), kBones, f.out.data());
    benchmark::DoNotOptimize(f.out.data());
    benchmark::ClobberMemory();
}

// Floor: the same blend written for this mesh's shape only.
void HandWrittenSkinning(Fixture& f)
{
    const float* const bind = f.source.m_pPositionsNormals;
    const u8* const blend = f.source.m_pBlendData;
    const float* const rows = f.rows.data();
    float* const out = f.out.data();
    const u32 nVertices = f.source.m_nVertices;
    for (u32 v = 0; v < nVertices; ++v) {
        const float* const in = bind + size_t(v) * 6;
        const u8* const record = blend + size_t(v) * 20;
        float weights[4];
        std::memcpy(weights, record + 4, sizeof(weights));
        float p[3] = {0, 0, 0}, n[3] = {0, 0, 0};
        for (int j = 0; j < 4; ++j) {
            const float* const m = rows + size_t(record[j]) * 12;
            const float w = weights[j];
            for (int r = 0; r < 3; ++r) {
                const float* const row = m + r * 4;
                p[r] += w * (row[0] * in[0] + row[1] * in[1] + row[2] * in[2] + row[3]);
                n[r] += w * (row[0] * in[3] + row[1] * in[4] + row[2] * in[5]);
            }
        }
        float* const target = out + size_t(v) * 6;
        std::memcpy(target, p, sizeof(p));
        std::memcpy(target + 3, n, sizeof(n));
    }
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
}

// Both in interleaved blocks of frames; vertices a second from the engine's median frame.
void BM_CpuSkinning(benchmark::State& state)
{
    Fixture& f = GetFixture();
    if (!f.why.empty()) {
        state.SkipWithError(f.why.c_str());
        return;
    }
    Bench::PairOptions options;
    options.blockFrames = 20;
    Bench::RunPair(state, "cpu skinning / hand-written skinning", {[&f](int) { EngineSkinning(f); }},
                   {[&f](int) { HandWrittenSkinning(f); }}, options);
    const double engineSeconds = state.counters["engine_ms"] / 1e3;
    if (engineSeconds > 0.0)
        Bench::SetCount("skinning vertices per second", double(f.source.m_nVertices) / engineSeconds);
}
BENCHMARK(BM_CpuSkinning)->Iterations(Bench::Rounds(300))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = Bench::RunWithRatios(argc, argv);
    GetFixture().geometry->Release();
    return result;
}
