// lpkpack: packs a folder into an "LPK2" archive the engine mounts.
//
//   lpkpack [--prefix NAME/] [--level 1-9] [--skip-suffix .EXT]... FOLDER [FOLDER...] ARCHIVE.lpk
//
// Every regular file below each FOLDER is stored under its path relative to
// that FOLDER ('/' separated), after the prefix; hidden files and folders
// (".name") and files ending in a skipped suffix (sources the build turns into
// files of another folder) are left out, and a name met twice is an error.
// Names are sorted, so the same folders always pack the same bytes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tier0/FileSystem/vfs_LpkArchiveWriter.h"

namespace fs = std::filesystem;

namespace {

int Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--prefix NAME/] [--level 1-9] [--skip-suffix .EXT]... FOLDER [FOLDER...] ARCHIVE.lpk\n"
                 "Packs every file below the folders into an LPK2 archive, named by its path\n"
                 "relative to its folder after the prefix.\n",
                 program);
    return 2;
}

bool IsHidden(const fs::path& relative)
{
    for (const fs::path& part : relative)
        if (!part.empty() && part.native()[0] == '.')
            return true;
    return false;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsSkipped(const fs::path& relative, const std::vector<std::string>& suffixes)
{
    const std::string name = relative.filename().string();
    for (const std::string& suffix : suffixes)
        if (EndsWith(name, suffix))
            return true;
    return false;
}

bool ReadFile(const fs::path& path, std::vector<u8>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv)
{
    std::string prefix;
    int level = 9;
    std::vector<std::string> skippedSuffixes;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--prefix" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (argument == "--skip-suffix" && i + 1 < argc) {
            skippedSuffixes.push_back(argv[++i]);
        } else if (argument == "--level" && i + 1 < argc) {
            level = std::atoi(argv[++i]);
            if (level < 1 || level > 9)
                return Usage(argv[0]);
        } else if (argument == "-h" || argument == "--help") {
            Usage(argv[0]);
            return 0;
        } else if (!argument.empty() && argument[0] == '-') {
            return Usage(argv[0]);
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2)
        return Usage(argv[0]);
    const std::string archive = positional.back();
    positional.pop_back();

    std::vector<std::string> names;
    std::vector<fs::path> paths;
    for (const std::string& folderName : positional) {
        const fs::path folder = folderName;
        std::error_code failure;
        if (!fs::is_directory(folder, failure)) {
            std::fprintf(stderr, "lpkpack: [%s] is not a folder\n", folder.c_str());
            return 1;
        }
        for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
            if (!it->is_regular_file(failure))
                continue;
            const fs::path relative = fs::relative(it->path(), folder, failure);
            if (failure || IsHidden(relative) || IsSkipped(relative, skippedSuffixes))
                continue;
            names.push_back(prefix + relative.generic_string());
            paths.push_back(it->path());
        }
        if (failure) {
            std::fprintf(stderr, "lpkpack: cannot list [%s]: %s\n", folder.c_str(), failure.message().c_str());
            return 1;
        }
    }
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&names](size_t a, size_t b) { return names[a] < names[b]; });
    for (size_t i = 1; i < order.size(); ++i) {
        if (names[order[i]] == names[order[i - 1]]) {
            std::fprintf(stderr, "lpkpack: [%s] comes from two folders\n", names[order[i]].c_str());
            return 1;
        }
    }

    Vfs::LpkArchiveWriter writer(level);
    std::string error;
    for (const size_t index : order) {
        std::vector<u8> data;
        if (!ReadFile(paths[index], data)) {
            std::fprintf(stderr, "lpkpack: cannot read [%s]\n", paths[index].c_str());
            return 1;
        }
        if (!writer.AddFile(names[index], data, error)) {
            std::fprintf(stderr, "lpkpack: %s\n", error.c_str());
            return 1;
        }
    }
    if (!writer.WriteTo(archive, error)) {
        std::fprintf(stderr, "lpkpack: %s\n", error.c_str());
        return 1;
    }
    std::printf("lpkpack: %zu files into [%s]\n", writer.GetFileCount(), archive.c_str());
    return 0;
}
