// LINK: Engine GLRenderDeviceES TestSupport
// CPU skinning of one frame of a 5,000-vertex mesh with 24 bones and 4
// influences a vertex, read from a "GEOF" file: the engine's skinning beside a
// hand-written floor over the same arrays (affine 3x4 bones in flat float rows,
// the weight loop unrolled for exactly 4 influences, no slot checks). Prints
// the time a frame, vertices a second and the ratio of the two.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

    Fixture()
    {
        const std::vector<unsigned char> bytes =
            TestSupport::WriteGeof(TestSupport::SkinnedGridGeof(kColumns, kRows, kBones, kInfluences));
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("bench.geo", copy, u32(bytes.size()));
        geometry = new Core::Geometry("bench.geo", nullptr, 0);
        if (geometry->load(*stream) != RESULT_OK || !geometry->BuildBoneOffsets(0))
            std::abort();
        delete stream;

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

void BM_EngineCpuSkinning(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state) {
        Core::SkinVertices(f.source, f.palette.data(), kBones, f.out.data());
        benchmark::DoNotOptimize(f.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * f.source.m_nVertices);
}
BENCHMARK(BM_EngineCpuSkinning)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Floor: the same blend written for this mesh's shape only.
void BM_HandWrittenSkinning(benchmark::State& state)
{
    Fixture& f = GetFixture();
    const float* const bind = f.source.m_pPositionsNormals;
    const u8* const blend = f.source.m_pBlendData;
    const float* const rows = f.rows.data();
    float* const out = f.out.data();
    const u32 nVertices = f.source.m_nVertices;
    for (auto _ : state) {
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
    state.SetItemsProcessed(int64_t(state.iterations()) * nVertices);
}
BENCHMARK(BM_HandWrittenSkinning)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Keeps each side's fastest repetition (the least disturbed on a busy machine)
// and prints the frame time, vertices a second and the ratio once both ran.
class SkinningReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            const std::string name = run.run_name.function_name;
            const auto found = m_Fastest.find(name);
            if (found == m_Fastest.end() || seconds < found->second)
                m_Fastest[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto engine = m_Fastest.find("BM_EngineCpuSkinning");
        const auto floor = m_Fastest.find("BM_HandWrittenSkinning");
        if (engine == m_Fastest.end() || floor == m_Fastest.end() || floor->second <= 0.0)
            return;
        const double vertices = double(kColumns * kRows);
        printf("skinning frame microseconds = %.2f\n", engine->second * 1e6);
        printf("skinning vertices per second = %.0f\n", vertices / engine->second);
        printf("hand-written frame microseconds = %.2f\n", floor->second * 1e6);
        printf("hand-written vertices per second = %.0f\n", vertices / floor->second);
        printf("ratio cpu skinning / hand-written skinning = %.3f\n", engine->second / floor->second);
    }

private:
    std::map<std::string, double> m_Fastest;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SkinningReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    GetFixture().geometry->Release();
    return 0;
}
