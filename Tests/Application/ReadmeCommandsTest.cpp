// Every command README.md shows, run as written (from the repository root,
// into a fresh folder): the program with short frame counts, each content
// tool, a test program; the scripts that need root or a whole other build are
// checked to be there. The options the README names are checked against each
// program's own usage text, so the README fails this test when it drifts.
#include <gtest/gtest.h>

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
#include <string>
#include <vector>

#include "TestSupport/CommandRun.h"
#include "TestSupport/TempFolders.h"

namespace {

const std::string REPOSITORY = ENGINE_SOURCE_DIR;
const std::string BUILD_TREE = ENGINE_BUILD_DIR;

std::vector<std::string> ReadmeLines()
{
    std::ifstream file(REPOSITORY + "/README.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A shown command: its variable assignments, program and arguments.
struct ShownCommand
{
    std::string text; // as the README shows it
    std::vector<std::pair<std::string, std::string>> environment;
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

// The commands of the README's indented blocks, "&&" chains taken apart.
// Lines of other indented blocks (sample output) start with no command.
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
            for (const std::string& word : ShellWords(part)) {
                if (command.program.empty() && std::regex_match(word, match, assignment))
                    command.environment.emplace_back(match[1], match[2]);
                else if (command.program.empty())
                    command.program = word;
                else
                    command.arguments.push_back(word);
            }
            if (command.program.find('/') != std::string::npos)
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
    for (const char* tree : {"build/", "build-test/"})
        if (word.compare(0, strlen(tree), tree) == 0)
            return BUILD_TREE + "/" + word.substr(strlen(tree));
    if (word == "build")
        return BUILD_TREE;
    if (word.compare(0, 8, "Content/") == 0 || word.compare(0, 6, "tools/") == 0)
        return REPOSITORY + "/" + word;
    return word;
}

// Runs the program with the arguments in the folder, under env's options and
// assignments (the extra ones first, then the command's); standard error
// joins the output.
TestSupport::CommandRun RunShown(const ShownCommand& command, const std::vector<std::string>& arguments,
                                 const std::string& folder, const std::string& extraEnvironment = "")
{
    std::string line = "cd " + Quoted(folder) + " && env " + extraEnvironment + " ALSOFT_DRIVERS=null";
    for (const auto& assignment : command.environment)
        line += " " + assignment.first + "=" + Quoted(assignment.second);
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
    if (screenshot != arguments.end() && screenshot + 1 != arguments.end())
        EXPECT_TRUE(FileHasBytes(std::string(getenv("ENGINE_DOCUMENTS_DIR")) + "/" + *(screenshot + 1)));
}

// A content tool: it ends with 0 and writes the files it was asked for.
void RunShownTool(const ShownCommand& command, const std::string& folder)
{
    std::vector<std::string> arguments;
    for (const std::string& argument : command.arguments)
        arguments.push_back(FromRoot(argument));
    const TestSupport::CommandRun run = RunShown(command, arguments, folder);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string tool = command.program.substr(command.program.rfind('/') + 1);
    if (tool == "content_dump") {
        if (command.Has("--classes")) {
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 117) << run.out;
            EXPECT_EQ(run.out.rfind("0 Core.Animatable\n", 0), 0u) << run.out;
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
        EXPECT_TRUE(FileHasBytes(folder + "/" + words.back())) << words.back();
        return;
    }
    for (size_t i = 1; i < words.size(); i += 2)
        EXPECT_TRUE(FileHasBytes(folder + "/" + words[i])) << words[i];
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
    for (const ShownCommand& command : commands) {
        SCOPED_TRACE(command.text);
        TestSupport::TempFolder folder("readme");
        const std::string& program = command.program;
        if (program == "tools/install-deps.sh" || program == "tools/build.sh") {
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
    for (const char* kind : {"script", "test command", "program", "test program", "build/Tools/lpkpack",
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
    for (const char* heading : {"The two commands", "What the program shows", "Keys", "Layout", "Tools",
                                "Folders and variables at run time", "Useful variables of the test command",
                                "What it does not do"})
        EXPECT_FALSE(ReadmeSection(heading).empty()) << heading;
}
