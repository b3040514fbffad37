// Every command README.md shows, run as written (from the repository root,
// into a fresh folder): the program with short frame counts, each content
// tool, a test program, the benchmarks (a smoke run of the programs this
// test tree builds); the scripts that need root or a whole other build are
// checked to be there, and each program a line runs to be one that the
// README's own build steps before it make. The tools write only into the
// scratch folder the README names (here a folder of the test's own), never
// where they run, so the clone they run in keeps no file of theirs; the
// archive the packing example makes is the one the build ships. The options the README names are
// checked against each program's own usage text, so the README fails this
// test when it drifts.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TestSupport/CommandRun.h"
#include "TestSupport/TempFolders.h"

namespace {

const std::string REPOSITORY = ENGINE_SOURCE_DIR;
const std::string BUILD_TREE = ENGINE_BUILD_DIR;
// Where the README's tool examples write, outside the clone.
const std::string SCRATCH = "/tmp/vozurur-tools";

std::vector<std::string> ReadmeLines()
{
    std::ifstream file(REPOSITORY + "/README.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A shown command: its variable assignments, the cores it is pinned to,
// program and arguments.
struct ShownCommand
{
    std::string text; // as the README shows it
    std::vector<std::pair<std::string, std::string>> environment;
    std::string cores; // the list of "taskset -c LIST" before the program; empty: not pinned
    std::string program;
    std::vector<std::string> arguments;

    bool Has(const std::string& argument) const
    {
        return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
    }
};

// Words split at blanks; single quotes keep a word together, as the shell does.
std::vector<std::string> ShellWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool bQuoted = false, bInWord = false;
    for (const char c : text) {
        if (c == '\'') {
            bQuoted = !bQuoted;
            bInWord = true;
        } else if (!bQuoted && (c == ' ' || c == '\t')) {
            if (bInWord)
                words.push_back(word);
            word.clear();
            bInWord = false;
        } else {
            word += c;
            bInWord = true;
        }
    }
    if (bInWord)
        words.push_back(word);
    return words;
}

// The commands of the README's indented blocks, "&&" chains taken apart: a
// program named by its path, cmake, or any line with variable assignments or
// "taskset -c" before its program. Lines of other indented blocks (sample
// output) start with none of these.
std::vector<ShownCommand> ShownCommands()
{
    std::vector<ShownCommand> commands;
    const std::regex assignment("^([A-Z_]+)=(.*)$");
    for (const std::string& line : ReadmeLines()) {
        if (line.compare(0, 4, "    ") != 0 || line.size() < 5 || line[4] == ' ')
            continue;
        std::string rest = line.substr(4);
        while (!rest.empty()) {
            const size_t at = rest.find(" && ");
            const std::string part = rest.substr(0, at);
            rest = at == std::string::npos ? std::string() : rest.substr(at + 4);
            ShownCommand command;
            command.text = part;
            std::smatch match;
            const std::vector<std::string> words = ShellWords(part);
            for (size_t i = 0; i < words.size(); ++i) {
                const std::string& word = words[i];
                if (command.program.empty() && std::regex_match(word, match, assignment)) {
                    command.environment.emplace_back(match[1], match[2]);
                } else if (command.program.empty() && command.cores.empty() && word == "taskset" &&
                           i + 2 < words.size() && words[i + 1] == "-c") {
                    command.cores = words[i + 2];
                    i += 2;
                } else if (command.program.empty()) {
                    command.program = word;
                } else {
                    command.arguments.push_back(word);
                }
            }
            if (command.program.find('/') != std::string::npos || command.program == "cmake" ||
                command.program == "mkdir" || command.program == "taskset" || !command.environment.empty() ||
                !command.cores.empty())
                commands.push_back(command);
        }
    }
    return commands;
}

std::string Quoted(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool IsExecutable(const std::string& path)
{
    return access(path.c_str(), X_OK) == 0;
}

bool FileHasBytes(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

// The path a shown word means from the repository root: the build trees are
// this build, sources are the repository's.
std::string FromRoot(const std::string& word)
{
    for (const char* tree : {"build/", "build-test/", "build-bench/"})
        if (word.compare(0, strlen(tree), tree) == 0)
            return BUILD_TREE + "/" + word.substr(strlen(tree));
    if (word == "build")
        return BUILD_TREE;
    if (word.compare(0, 8, "Content/") == 0 || word.compare(0, 6, "tools/") == 0)
        return REPOSITORY + "/" + word;
    return word;
}

// Runs the program with the arguments in the folder, under env's options and
// assignments (the extra ones first, then the command's) and pinned as
// shown; standard error joins the output.
TestSupport::CommandRun RunShown(const ShownCommand& command, const std::vector<std::string>& arguments,
                                 const std::string& folder, const std::string& extraEnvironment = "")
{
    std::string line = "cd " + Quoted(folder) + " && env " + extraEnvironment + " ALSOFT_DRIVERS=null";
    for (const auto& assignment : command.environment)
        line += " " + assignment.first + "=" + Quoted(assignment.second);
    if (!command.cores.empty())
        line += " taskset -c " + Quoted(command.cores);
    line += " " + Quoted(FromRoot(command.program));
    for (const std::string& argument : arguments)
        line += " " + Quoted(argument);
    return TestSupport::RunCommand(line + " 2>&1");
}

// The program with a short frame count: five frames, windowed ones on the
// off-screen video driver (its GL driver keeps a few bytes the leak checker
// would report, as in ProgramRunTest).
void RunShownVozurur(const ShownCommand& command, const std::string& folder)
{
    std::vector<std::string> arguments = command.arguments;
    const auto frames = std::find(arguments.begin(), arguments.end(), "--frames");
    if (frames != arguments.end() && frames + 1 != arguments.end())
        *(frames + 1) = "5";
    else if (!command.Has("--help"))
        arguments.insert(arguments.end(), {"--frames", "5"});
    std::string environment = "-u ENGINE_BUNDLE_DIR";
    if (!command.Has("--headless"))
        environment += " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
    const TestSupport::CommandRun run = RunShown(command, arguments, folder, environment);
    ASSERT_EQ(run.status, 0) << run.out;
    if (command.Has("--help")) {
        EXPECT_NE(run.out.find("usage: vozurur"), std::string::npos) << run.out;
        return;
    }
    EXPECT_NE(run.out.find("Aux::Destroy."), std::string::npos) << run.out;
    const auto screenshot = std::find(arguments.begin(), arguments.end(), "--screenshot");
    if (screenshot != arguments.end() && screenshot + 1 != arguments.end()) {
        // In the documents folder, and the run's last line says so.
        const std::string path = std::string(getenv("ENGINE_DOCUMENTS_DIR")) + "/" + *(screenshot + 1);
        EXPECT_TRUE(FileHasBytes(path)) << path;
        const std::string last = "vozurur: the last frame is saved as " + path + "\n";
        const bool bEndsSo =
            run.out.size() >= last.size() && run.out.compare(run.out.size() - last.size(), last.size(), last) == 0;
        EXPECT_TRUE(bEndsSo) << run.out.substr(run.out.size() > 400 ? run.out.size() - 400 : 0);
    }
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool IsEmptyFolder(const std::string& path)
{
    DIR* const folder = opendir(path.c_str());
    if (!folder)
        return false;
    bool bEmpty = true;
    while (const dirent* entry = readdir(folder))
        bEmpty = bEmpty && (std::string(entry->d_name) == "." || std::string(entry->d_name) == "..");
    closedir(folder);
    return bEmpty;
}

bool InScratch(const std::string& word)
{
    return word.compare(0, SCRATCH.size() + 1, SCRATCH + "/") == 0;
}

// A file the tool writes: named in the scratch folder (checked), found in the
// test's stand-in for it.
std::string Written(const std::string& word, const std::string& scratch)
{
    EXPECT_TRUE(InScratch(word)) << word << " is written outside " << SCRATCH;
    return InScratch(word) ? scratch + word.substr(SCRATCH.size()) : word;
}

// A content tool, run in an empty folder: it ends with 0, writes the files it
// was asked for, each in the scratch folder, and leaves nothing where it ran.
void RunShownTool(const ShownCommand& command, const std::string& folder)
{
    const std::string here = folder + "/here", scratch = folder + "/scratch";
    ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scratch.c_str(), 0755), 0);
    std::vector<std::string> arguments;
    for (const std::string& argument : command.arguments)
        arguments.push_back(InScratch(argument) ? scratch + argument.substr(SCRATCH.size()) : FromRoot(argument));
    const TestSupport::CommandRun run = RunShown(command, arguments, here);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(IsEmptyFolder(here)) << "the tool left files where it ran";
    const std::string tool = command.program.substr(command.program.rfind('/') + 1);
    if (tool == "content_dump") {
        const auto png = std::find(command.arguments.begin(), command.arguments.end(), "--png");
        if (command.Has("--classes")) {
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 117) << run.out;
            EXPECT_EQ(run.out.rfind("0 Core.Animatable\n", 0), 0u) << run.out;
        } else if (png != command.arguments.end() && png + 1 != command.arguments.end()) {
            EXPECT_TRUE(FileHasBytes(Written(*(png + 1), scratch))) << *(png + 1);
        } else {
            EXPECT_FALSE(run.out.empty());
        }
        return;
    }
    if (tool == "input_probe") {
        EXPECT_NE(run.out.find("== touch"), std::string::npos) << run.out;
        return;
    }
    // The compilers: every output named (the archive, or each second word of
    // a pair) is written.
    const auto firstFile = std::find_if(command.arguments.begin(), command.arguments.end(), [](const std::string& w) {
        return !w.empty() && w[0] != '-' && !isdigit(static_cast<unsigned char>(w[0]));
    });
    const std::vector<std::string> words(firstFile, command.arguments.end());
    ASSERT_FALSE(words.empty());
    if (tool == "lpkpack") {
        // An archive the game reads: byte for byte the one the build ships.
        const std::string archive = Written(words.back(), scratch);
        const std::string shipped = BUILD_TREE + "/content/" + words.back().substr(words.back().rfind('/') + 1);
        ASSERT_TRUE(FileHasBytes(archive)) << words.back();
        EXPECT_TRUE(FileHasBytes(shipped)) << "the build ships no " << shipped;
        EXPECT_TRUE(FileBytes(archive) == FileBytes(shipped)) << words.back() << " is not the build's " << shipped;
        return;
    }
    for (size_t i = 1; i < words.size(); i += 2)
        EXPECT_TRUE(FileHasBytes(Written(words[i], scratch))) << words[i];
}

// ---- the Benchmarks block ---------------------------------------------------------

// The targets the README's build steps so far have made, by tree as shown ("build-bench").
using BuiltTargets = std::map<std::string, std::set<std::string>>;

// Every benchmark program of the repository (Bench/bench_*.cpp).
std::set<std::string> BenchmarkNames()
{
    std::set<std::string> names;
    if (DIR* const folder = opendir((REPOSITORY + "/Bench").c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.compare(0, 6, "bench_") == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
                names.insert(name.substr(0, name.size() - 4));
        }
        closedir(folder);
    }
    return names;
}

std::string ScriptText(const std::string& path)
{
    std::ifstream script(path);
    return std::string((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
}

// tools/build-benchmarks.sh [NAME...]: the programs named (every one when
// none is) and the packed content, into BUILD_DIR (default build-bench).
void ShownBenchmarkBuild(const ShownCommand& command, BuiltTargets& built)
{
    ASSERT_TRUE(IsExecutable(FromRoot(command.program)));
    const std::string text = ScriptText(FromRoot(command.program));
    std::string tree = "build-bench";
    for (const auto& assignment : command.environment) {
        EXPECT_NE(text.find(assignment.first), std::string::npos) << "the script takes no " << assignment.first;
        if (assignment.first == "BUILD_DIR")
            tree = assignment.second;
    }
    const std::set<std::string> benchmarks = BenchmarkNames();
    std::set<std::string> named(command.arguments.begin(), command.arguments.end());
    for (const std::string& name : named)
        EXPECT_EQ(benchmarks.count(name), 1u) << "no benchmark " << name;
    if (named.empty())
        named = benchmarks;
    built[tree].insert(named.begin(), named.end());
    built[tree].insert("engine_content");
}

// cmake: a configure line (-B TREE) makes a tree, with or without the
// benchmarks; a build line (--build TREE) names its job count and makes its
// targets (every one when none is named).
void ShownCmake(const ShownCommand& command, std::map<std::string, bool>& configured, BuiltTargets& built)
{
    const std::vector<std::string>& words = command.arguments;
    const auto build = std::find(words.begin(), words.end(), "--build");
    if (build == words.end()) {
        const auto tree = std::find(words.begin(), words.end(), "-B");
        ASSERT_TRUE(tree != words.end() && tree + 1 != words.end()) << "a cmake line that makes no tree (-B TREE)";
        configured[*(tree + 1)] = command.Has("-DENGINE_BENCH=ON");
        return;
    }
    ASSERT_NE(build + 1, words.end());
    const std::string tree = *(build + 1);
    ASSERT_EQ(configured.count(tree), 1u) << "no line before makes the tree " << tree;
    // Without a count the build runs as many jobs as it likes (make -j).
    const auto jobs = std::find_if(words.begin(), words.end(),
                                   [](const std::string& w) { return w == "--parallel" || w == "-j"; });
    const std::string count = jobs != words.end() && jobs + 1 != words.end() ? *(jobs + 1) : std::string();
    EXPECT_TRUE(!count.empty() &&
                std::all_of(count.begin(), count.end(), [](char c) { return isdigit(static_cast<unsigned char>(c)); }))
        << "a build without a job count";
    std::set<std::string> targets;
    const auto target = std::find(words.begin(), words.end(), "--target");
    for (auto it = target == words.end() ? words.end() : target + 1; it != words.end() && (*it)[0] != '-'; ++it)
        targets.insert(*it);
    if (targets.empty()) {
        targets.insert("engine_content");
        if (configured[tree]) {
            const std::set<std::string> benchmarks = BenchmarkNames();
            targets.insert(benchmarks.begin(), benchmarks.end());
        }
    }
    built[tree].insert(targets.begin(), targets.end());
}

// The cores of a "taskset -c" list ("0,1", "0-1").
std::set<int> CoreList(const std::string& list)
{
    std::set<int> cores;
    std::string item;
    for (const char c : list + ",") {
        if (c != ',') {
            item += c;
            continue;
        }
        const size_t dash = item.find('-');
        const int first = atoi(item.substr(0, dash).c_str());
        const int last = dash == std::string::npos ? first : atoi(item.substr(dash + 1).c_str());
        for (int core = first; core <= last && core - first < 4096; ++core)
            cores.insert(core);
        item.clear();
    }
    return cores;
}

// A benchmark run: a program the README's steps before it build, with the
// content it reads, pinned to cores every two-core machine has; run from this
// test tree as a smoke run (one repetition), it ends with 0 and prints its ratios.
void RunShownBenchmark(const ShownCommand& command, const BuiltTargets& built, const std::string& folder)
{
    const size_t at = command.program.find("/Bench/");
    const std::string tree = command.program.substr(0, at), name = command.program.substr(at + 7);
    const auto made = built.find(tree);
    EXPECT_TRUE(made != built.end() && made->second.count(name)) << "no line before builds " << name << " in " << tree;
    EXPECT_TRUE(made != built.end() && made->second.count("engine_content"))
        << "no line before builds the packed content (engine_content) in " << tree;
    if (!command.cores.empty()) {
        const std::set<int> cores = CoreList(command.cores);
        EXPECT_EQ(cores.size(), 2u) << "pinned to two cores: " << command.cores;
        EXPECT_TRUE(!cores.empty() && *cores.rbegin() < 2) << "a two-core machine has cores 0 and 1: " << command.cores;
    }
    ASSERT_TRUE(IsExecutable(FromRoot(command.program))) << "the test tree builds the benchmarks the README names";
    std::vector<std::string> arguments;
    for (const std::string& argument : command.arguments)
        arguments.push_back(argument.compare(0, 24, "--benchmark_repetitions=") == 0 ? "--benchmark_repetitions=1"
                                                                                    : argument);
    // The SDL side's GL driver keeps a few bytes in a module it unloads (as
    // in RunShownVozurur): the leak checker stays out of the benchmarks.
    const TestSupport::CommandRun run =
        RunShown(command, arguments, folder, "BENCH_SMOKE=1 ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.out.compare(0, 6, "ratio ") == 0 || run.out.find("\nratio ") != std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("could not run"), std::string::npos) << run.out;
}

// The README's section under the heading, up to the next one.
std::string ReadmeSection(const std::string& heading)
{
    std::string text;
    bool bIn = false;
    for (const std::string& line : ReadmeLines()) {
        if (line.compare(0, 3, "## ") == 0)
            bIn = line == "## " + heading;
        else if (bIn)
            text += line + "\n";
    }
    return text;
}

std::vector<std::string> RegexMatches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

} // namespace

TEST(ReadmeCommands, EveryShownCommandWorksAsWritten)
{
    const std::vector<ShownCommand> commands = ShownCommands();
    ASSERT_GE(commands.size(), 10u) << "the README's command blocks were not found";
    std::map<std::string, int> kinds;
    std::map<std::string, bool> configured; // trees the README's cmake lines make: benchmarks on
    BuiltTargets built;
    for (const ShownCommand& command : commands) {
        SCOPED_TRACE(command.text);
        TestSupport::TempFolder folder("readme");
        const std::string& program = command.program;
        if (program == "tools/build-benchmarks.sh") {
            ShownBenchmarkBuild(command, built);
            ++kinds["benchmark build"];
        } else if (program == "cmake") {
            ShownCmake(command, configured, built);
            ++kinds["cmake"];
        } else if (program.find("/Bench/bench_") != std::string::npos) {
            RunShownBenchmark(command, built, folder.path());
            ++kinds["benchmark"];
        } else if (program == "tools/install-deps.sh" || program == "tools/build.sh") {
            // Root's package installation and a whole release build: there and runnable.
            EXPECT_TRUE(IsExecutable(FromRoot(program)));
            ++kinds["script"];
        } else if (program == "tools/test.sh") {
            // This test runs under it; the variables it is shown with are its own.
            ASSERT_TRUE(IsExecutable(FromRoot(program)));
            std::ifstream script(FromRoot(program));
            const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
            for (const auto& assignment : command.environment)
                EXPECT_NE(text.find(assignment.first), std::string::npos) << assignment.first;
            ++kinds["test command"];
        } else if (program == "mkdir") {
            // The scratch folder the tools write into, outside the clone.
            EXPECT_EQ(command.arguments, (std::vector<std::string>{"-p", SCRATCH}));
            ++kinds["scratch folder"];
        } else if (program == "build/Projects/Vozurur/vozurur") {
            RunShownVozurur(command, folder.path());
            ++kinds["program"];
        } else if (program.compare(0, 12, "build/Tools/") == 0) {
            RunShownTool(command, folder.path());
            ++kinds[program];
        } else if (program.compare(0, 17, "build-test/Tests/") == 0) {
            // Whole, even when this program runs as a shard.
            const TestSupport::CommandRun run = RunShown(command, command.arguments, folder.path(),
                                                         "-u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX");
            EXPECT_EQ(run.status, 0) << run.out;
            EXPECT_NE(run.out.find("[  PASSED  ]"), std::string::npos) << run.out;
            ++kinds["test program"];
        } else {
            ADD_FAILURE() << "the README shows a command this test does not know how to run";
        }
    }
    // What the README must keep showing.
    for (const char* kind : {"script", "test command", "program", "test program", "benchmark build", "benchmark",
                             "scratch folder",
                             "build/Tools/lpkpack",
                             "build/Tools/texmake", "build/Tools/objmake", "build/Tools/dbcmake",
                             "build/Tools/tonemake", "build/Tools/content_dump/content_dump",
                             "build/Tools/input_probe"})
        EXPECT_GT(kinds[kind], 0) << kind;
}

// Options named in the text, each in its program's own usage.
TEST(ReadmeCommands, EveryNamedOptionIsOneTheProgramTakes)
{
    const std::string program = ReadmeSection("The two commands");
    const TestSupport::CommandRun help =
        TestSupport::RunCommand(Quoted(BUILD_TREE + "/Projects/Vozurur/vozurur") + " --help 2>&1");
    for (const std::string& name : RegexMatches(program, std::regex("(--[a-z][a-z-]*)")))
        EXPECT_NE(help.out.find(name), std::string::npos) << "vozurur " << name;

    const std::string tools = ReadmeSection("Tools");
    for (const char* tool : {"lpkpack", "texmake", "objmake", "dbcmake", "tonemake", "content_dump/content_dump",
                             "input_probe", "appinfo_probe"}) {
        const std::string name = std::string(tool).substr(std::string(tool).rfind('/') + 1);
        // The synopsis: the backticked text that starts with the tool's name.
        const std::vector<std::string> synopses = RegexMatches(tools, std::regex("`(" + name + " [^`]*)`"));
        ASSERT_FALSE(synopses.empty()) << name << " has no synopsis";
        const TestSupport::CommandRun usage =
            TestSupport::RunCommand(Quoted(BUILD_TREE + "/Tools/" + tool) + " --no-such-option 2>&1");
        for (const std::string& synopsis : synopses)
            for (const std::string& flag : RegexMatches(synopsis, std::regex("(--[a-z][a-z-]*)")))
                EXPECT_NE(usage.out.find(flag), std::string::npos) << name << " " << flag << "\n" << usage.out;
    }
}

TEST(ReadmeCommands, TheReadmeKeepsNoRecordOfWhatWasBuiltAndOffersNoOptionNobodyReceives)
{
    for (const std::string& line : ReadmeLines()) {
        EXPECT_EQ(line.find("Built so far"), std::string::npos) << line;
        EXPECT_EQ(line.find("(yet)"), std::string::npos) << line;
        // The program hands the application no launch arguments.
        EXPECT_EQ(line.find("-monster"), std::string::npos) << line;
    }
    for (const char* heading : {"The two commands", "What the commands need", "What the program shows", "Keys",
                                "Layout", "Tools", "Folders and variables at run time",
                                "Useful variables of the test command", "Benchmarks", "What it does not do"})
        EXPECT_FALSE(ReadmeSection(heading).empty()) << heading;
}

// A benchmark that cannot set itself up ends with 1 and says why on standard
// error: the stage with no content folder beside its program (as before the
// content is built), the 2D pipeline with no GL driver to be found.
TEST(ReadmeBenchmarks, ABenchmarkThatCannotStartSaysWhyAndEndsWithOne)
{
    const struct
    {
        const char* program;
        bool bAwayFromContent; // run from a copy in a folder of its own
        const char* environment;
        const char* reason; // on standard error
    } CASES[] = {
        {"bench_stage", true, "", "could not run BM_StageVsHandBatch: no stage: no packed content at "},
        {"bench_render_pipeline2d", false, "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json",
         "could not run BM_PipelineVsHandBatch: no headless GL"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.program);
        const std::string built = BUILD_TREE + "/Bench/" + c.program;
        ASSERT_TRUE(IsExecutable(built)) << "the test tree builds the benchmarks the README names";
        TestSupport::TempFolder folder("bench-alone");
        std::string program = built;
        if (c.bAwayFromContent) {
            const std::string bench = folder.path() + "/Bench";
            ASSERT_EQ(mkdir(bench.c_str(), 0755), 0);
            program = bench + "/" + c.program;
            const std::string paths = Quoted(built) + " " + Quoted(program);
            ASSERT_EQ(TestSupport::RunCommand("cp -l " + paths + " 2>/dev/null || cp " + paths).status, 0);
        }
        // Standard error alone reaches the pipe.
        const TestSupport::CommandRun run = TestSupport::RunCommand(
            "cd " + Quoted(folder.path()) + " && env BENCH_SMOKE=1 ASAN_OPTIONS=detect_leaks=0 " + c.environment + " " +
            Quoted(program) + " --benchmark_repetitions=1 2>&1 >/dev/null");
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
    }
}
