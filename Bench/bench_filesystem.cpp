// LINK: Tier0 TestSupport
// Reading every entry of a large archive: the engine side opens each through the
// file system (file reads, inflate, bookkeeping), the floor inflates the same
// stored bytes from memory with plain zlib uncompress into one reused buffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <zlib.h>

#include "BenchRatio.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

const unsigned kEntryCount = 192;
const unsigned kEntrySize = 256 * 1024; // 48 MiB unpacked in all

struct Fixture
{
    std::string folder;
    std::vector<std::string> names;
    std::vector<std::vector<unsigned char>> stored; // each entry's zlib stream
    std::vector<unsigned> unpacked;
    size_t totalUnpacked = 0;
};

// Thirds of noise (stored at level 0), text-like runs, and a small alphabet.
std::vector<unsigned char> MakeEntry(unsigned index, unsigned long long& seed)
{
    std::vector<unsigned char> bytes(kEntrySize);
    static const char kWords[] = "sprite node actor layer frame tween ";
    for (unsigned i = 0; i < kEntrySize; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        switch (index % 3) {
        case 0: bytes[i] = static_cast<unsigned char>(seed); break;
        case 1: bytes[i] = static_cast<unsigned char>(kWords[(i + (seed & 3)) % (sizeof(kWords) - 1)]); break;
        default: bytes[i] = static_cast<unsigned char>('a' + (seed % 6)); break;
        }
    }
    return bytes;
}

const Fixture& GetFixture()
{
    static Fixture fixture = [] {
        const auto start = std::chrono::steady_clock::now();
        Fixture made;
        static const TestSupport::TempFolder s_Folder("bench-vfs"); // removed at exit
        made.folder = s_Folder.path();
        TestSupport::LpkWriter writer;
        unsigned long long seed = 0x9E3779B97F4A7C15ull;
        for (unsigned i = 0; i < kEntryCount; ++i) {
            char name[64];
            snprintf(name, sizeof(name), "bench/entry%03u.bin", i);
            made.names.push_back(name);
            TestSupport::LpkEntry entry;
            entry.name = name;
            entry.data = MakeEntry(i, seed);
            entry.level = i % 3 == 0 ? 0 : 1; // fast to build; reading costs the same
            writer.AddEntry(std::move(entry));
        }
        const std::vector<unsigned char> archive = writer.Build();
        for (unsigned i = 0; i < kEntryCount; ++i) {
            const unsigned offset = TestSupport::LpkDataOffset(archive, i);
            const unsigned size = TestSupport::LpkStoredSize(archive, i);
            made.stored.emplace_back(archive.begin() + offset, archive.begin() + offset + size);
            made.unpacked.push_back(kEntrySize);
            made.totalUnpacked += kEntrySize;
        }
        TestSupport::WriteFile(made.folder + "/bench.lpk", archive);
        setenv("ENGINE_BUNDLE_DIR", made.folder.c_str(), 1);
        Vfs::FileSystem::getInstance()->MountBundlePackages();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fprintf(stderr, "archive: %u entries, %.1f MiB unpacked, %.1f MiB on disk, made in %.2f s\n", kEntryCount,
                made.totalUnpacked / 1048576.0, archive.size() / 1048576.0, seconds);
        return made;
    }();
    return fixture;
}

void BM_FileSystemReadAll(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    for (auto _ : state) {
        for (const std::string& name : fixture.names) {
            Vfs::DataStream* stream = fileSystem->CreateDataReader(name);
            if (!stream) {
                state.SkipWithError("an entry did not open");
                return;
            }
            benchmark::DoNotOptimize(stream->GetData()[0]);
            fileSystem->CloseDataReader(stream);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.totalUnpacked));
}

void BM_ZlibUncompressFromMemory(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    std::vector<unsigned char> out(kEntrySize);
    for (auto _ : state) {
        for (size_t i = 0; i < fixture.stored.size(); ++i) {
            uLongf length = fixture.unpacked[i];
            if (uncompress(out.data(), &length, fixture.stored[i].data(), uLong(fixture.stored[i].size())) != Z_OK) {
                state.SkipWithError("uncompress failed");
                return;
            }
            benchmark::DoNotOptimize(out[0]);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.totalUnpacked));
}

BENCHMARK(BM_FileSystemReadAll)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(1.0));
BENCHMARK(BM_ZlibUncompressFromMemory)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(1.0));

} // namespace

int main(int argc, char** argv)
{
    const int nResult = Bench::RunWithRatios(
        argc, argv, {{"file system / plain uncompress", "BM_FileSystemReadAll", "BM_ZlibUncompressFromMemory"}});
    Vfs::FileSystem::getInstance()->Shutdown();
    if (!GetFixture().folder.empty())
        TestSupport::RemoveTree(GetFixture().folder);
    return nResult;
}
