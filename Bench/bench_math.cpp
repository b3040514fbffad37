// LINK: Tier0
// Matrix4 products and affine point transforms through the math library (with
// its checks on), beside the same loops written by hand on plain float arrays.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchRatio.h"
#include "Tier0/Math/math_Matrix4.h"

namespace {

const size_t kMatrices = 1024;
const size_t kPoints = 100000;

std::vector<Math::Matrix4> MakeMatrices()
{
    std::vector<Math::Matrix4> matrices(kMatrices);
    for (size_t i = 0; i < kMatrices; ++i) {
        Math::Quaternion q;
        q.fromAngleAxis(0.001f * float(i), Math::Vector3(0.0f, 0.6f, 0.8f));
        matrices[i].makeTransform(Math::Vector3(float(i), 1.0f, -2.0f), Math::Vector3(1.0f, 1.0001f, 1.0f), q);
    }
    return matrices;
}

std::vector<Math::Vector3> MakePoints()
{
    std::vector<Math::Vector3> points(kPoints);
    for (size_t i = 0; i < kPoints; ++i)
        points[i] = Math::Vector3(float(i % 100), float(i % 37) * 0.5f, float(i % 11) - 5.0f);
    return points;
}

void BM_Matrix4Product(benchmark::State& state)
{
    const std::vector<Math::Matrix4> matrices = MakeMatrices();
    for (auto _ : state) {
        Math::Matrix4 accumulated;
        for (const Math::Matrix4& m : matrices)
            accumulated = accumulated * m;
        benchmark::DoNotOptimize(accumulated);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kMatrices));
}
BENCHMARK(BM_Matrix4Product);

// Floor: the same row-major products on bare arrays.
void BM_RawMatrixProduct(benchmark::State& state)
{
    const std::vector<Math::Matrix4> source = MakeMatrices();
    std::vector<float> matrices(kMatrices * 16);
    for (size_t i = 0; i < kMatrices; ++i)
        for (int e = 0; e < 16; ++e)
            matrices[i * 16 + e] = source[i].ptr()[e];
    for (auto _ : state) {
        float accumulated[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (size_t i = 0; i < kMatrices; ++i) {
            const float* b = &matrices[i * 16];
            float r[16];
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col)
                    r[row * 4 + col] = accumulated[row * 4 + 0] * b[0 * 4 + col] + accumulated[row * 4 + 1] * b[1 * 4 + col] +
                                       accumulated[row * 4 + 2] * b[2 * 4 + col] + accumulated[row * 4 + 3] * b[3 * 4 + col];
            for (int e = 0; e < 16; ++e)
                accumulated[e] = r[e];
        }
        benchmark::DoNotOptimize(accumulated);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kMatrices));
}
BENCHMARK(BM_RawMatrixProduct);

void BM_Matrix4TransformPoints(benchmark::State& state)
{
    const Math::Matrix4 m = MakeMatrices()[17];
    const std::vector<Math::Vector3> points = MakePoints();
    std::vector<Math::Vector3> out(kPoints);
    for (auto _ : state) {
        for (size_t i = 0; i < kPoints; ++i)
            out[i] = m.transformAffine(points[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPoints));
}
BENCHMARK(BM_Matrix4TransformPoints);

void BM_Matrix4TransformPointRun(benchmark::State& state)
{
    const Math::Matrix4 m = MakeMatrices()[17];
    const std::vector<Math::Vector3> points = MakePoints();
    std::vector<Math::Vector3> out(kPoints);
    for (auto _ : state) {
        m.transformAffine(points.data(), out.data(), kPoints);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPoints));
}
BENCHMARK(BM_Matrix4TransformPointRun);

// Floor: the upper 3x4 part applied to packed xyz floats.
void BM_RawTransformPoints(benchmark::State& state)
{
    const Math::Matrix4 source = MakeMatrices()[17];
    float m[12];
    for (int e = 0; e < 12; ++e)
        m[e] = source.ptr()[e];
    const std::vector<Math::Vector3> sourcePoints = MakePoints();
    std::vector<float> points(kPoints * 3);
    for (size_t i = 0; i < kPoints; ++i) {
        points[i * 3 + 0] = sourcePoints[i].x;
        points[i * 3 + 1] = sourcePoints[i].y;
        points[i * 3 + 2] = sourcePoints[i].z;
    }
    std::vector<float> out(kPoints * 3);
    for (auto _ : state) {
        for (size_t i = 0; i < kPoints; ++i) {
            const float x = points[i * 3 + 0], y = points[i * 3 + 1], z = points[i * 3 + 2];
            out[i * 3 + 0] = m[0] * x + m[1] * y + m[2] * z + m[3];
            out[i * 3 + 1] = m[4] * x + m[5] * y + m[6] * z + m[7];
            out[i * 3 + 2] = m[8] * x + m[9] * y + m[10] * z + m[11];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPoints));
}
BENCHMARK(BM_RawTransformPoints);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(argc, argv,
                                {{"matrix product", "BM_Matrix4Product", "BM_RawMatrixProduct"},
                                 {"one point transformed per call", "BM_Matrix4TransformPoints", "BM_RawTransformPoints"},
                                 {"point run transformed", "BM_Matrix4TransformPointRun", "BM_RawTransformPoints"}});
}
