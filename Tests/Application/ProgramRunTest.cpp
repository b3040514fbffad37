// The program `vozurur` run as a process, the way the README starts it:
// headless with a screenshot, windowed on SDL's off-screen video driver,
// without any display, and with a launch option of the platform's loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestSupport/CommandRun.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_Settings.h"

namespace {

struct Outcome
{
    int status = -1;
    std::vector<std::string> lines;

    // Index of the first line equal to the text at or after `from`, or -1.
    int Find(const std::string& text, int from = 0) const
    {
        for (size_t i = size_t(std::max(from, 0)); i < lines.size(); ++i) {
            if (lines[i] == text)
                return int(i);
        }
        return -1;
    }
    int Count(const std::string& text) const { return int(std::count(lines.begin(), lines.end(), text)); }
    bool Contains(const std::string& fragment) const
    {
        for (const std::string& line : lines) {
            if (line.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }
};

// Runs the program with the arguments under the environment assignments
// (after unsetting the variables named), the bundle folder left to the
// program (content/ beside it).
Outcome RunVozurur(const std::string& arguments, const std::string& environment, const std::string& unset = "")
{
    std::string unsets = "-u ENGINE_BUNDLE_DIR";
    std::string name;
    for (const char c : unset + " ") {
        if (c != ' ') {
            name += c;
        } else if (!name.empty()) {
            unsets += " -u " + name;
            name.clear();
        }
    }
    const std::string command = "env " + unsets + " ALSOFT_DRIVERS=null " + environment + " " + VOZURUR_PROGRAM +
                                " " + arguments + " 2>&1";
    const TestSupport::CommandRun output = TestSupport::RunCommand(command);
    Outcome run;
    run.status = output.status;
    std::string line;
    for (const char c : output.out) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        run.lines.push_back(line);
    return run;
}

std::string Documents()
{
    return getenv("ENGINE_DOCUMENTS_DIR");
}

uint32_t PixelAt(const TestSupport::Bytes& rgba, unsigned width, unsigned x, unsigned y)
{
    const size_t at = (size_t(y) * width + x) * 4;
    return uint32_t(rgba[at]) | uint32_t(rgba[at + 1]) << 8 | uint32_t(rgba[at + 2]) << 16;
}

// Each channel within 2 of the expected (r, g, b).
bool Near(uint32_t pixel, int r, int g, int b)
{
    return std::abs(int(pixel & 0xFF) - r) <= 2 && std::abs(int((pixel >> 8) & 0xFF) - g) <= 2 &&
           std::abs(int((pixel >> 16) & 0xFF) - b) <= 2;
}

} // namespace

TEST(ProgramRun, HeadlessRunLogsTheStartUpInOrderAndSavesTheScene)
{
    const Outcome run = RunVozurur("--headless --frames 60 --screenshot shot.png", "");
    ASSERT_EQ(0, run.status);

    // The root's start-up lines in order, then the project, then the shutdown.
    int at = 0;
    for (const char* line : {"Initialize RenderDevice...", "Initialize RenderDevice Succeed",
                             "Initialize Default RenderContext..", "Initialize Default RenderContext OK!",
                             "Initialize ResourcePool OK", "Engine started with 64bit",
                             "Loading game project file [vozurur.proj] done!", "Aux::Destroy.",
                             "Shutdown Render Device", "Root::Destroy()."}) {
        const int found = run.Find(line, at);
        EXPECT_GE(found, at) << "missing or out of order: " << line;
        at = std::max(found, at);
    }
    EXPECT_EQ(1, run.Count("Aux::Destroy."));
    EXPECT_EQ(1, run.Count("Aux::Animator using a fixed 1/60 s step."));
    // Everything the start-up loads is shipped, the fallback material and the
    // shared death models too.
    for (const std::string& line : run.lines)
        EXPECT_EQ(line.find("failed, file does not exist"), std::string::npos) << "a shipped file is missing: " << line;

    std::ifstream file(Documents() + "/shot.png", std::ios::binary);
    ASSERT_TRUE(file.good());
    const TestSupport::Bytes png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    unsigned width = 0;
    unsigned height = 0;
    TestSupport::Bytes rgba;
    ASSERT_TRUE(TestSupport::DecodePngRgba(png, width, height, rgba));
    ASSERT_EQ(1024u, width);
    ASSERT_EQ(768u, height);
    // The title's sky (0.12, 0.18, 0.35) above its hills, in the middle and in a corner.
    EXPECT_TRUE(Near(PixelAt(rgba, width, 512, 384), 31, 46, 89)) << std::hex << PixelAt(rgba, width, 512, 384);
    EXPECT_TRUE(Near(PixelAt(rgba, width, 2, 2), 31, 46, 89)) << std::hex << PixelAt(rgba, width, 2, 2);
}

TEST(ProgramRun, TheGameStartsOnItsTitleSceneAndSavesANewGameInTheDocumentsFolder)
{
    const Outcome run = RunVozurur("--headless --frames 120", "ENGINE_NETWORK_REACHABLE=0");
    ASSERT_EQ(0, run.status);
    int at = 0;
    for (const char* line : {"Loading game project file [vozurur.proj] done!",
                             "Now loading scene [main] from gameproject file [vozurur.proj]...",
                             "Window [ui/main/MainWindow.wnd] load okay.", "Aux::Destroy."}) {
        const int found = run.Find(line, at);
        EXPECT_GE(found, at) << "missing or out of order: " << line;
        at = std::max(found, at);
    }
    EXPECT_FALSE(run.Contains("LanguagePack::SetFile")) << "the language table is shipped";

    Utils::Settings saved;
    saved.setFileName("vozurur.dat");
    ASSERT_EQ(0u, saved.Load());
    for (const char* key : {"PlayerLevel", "CurrentExp", "CurrentHP", "Golds", "Stars", "ReliveCoin", "arm", "armor",
                            "shoes", "ring", "necklace", "w1", "first"})
        EXPECT_TRUE(saved.HasKey(key)) << key;
    EXPECT_EQ(5, saved.GetInt("ReliveCoin", 0)) << "a new game's relive coins";
}

TEST(ProgramRun, PlatformOptionsDoNotReachTheApplication)
{
    // "-vfslog" belongs to the platform's loop: the file system logs nothing.
    const Outcome run = RunVozurur("-vfslog --headless --frames 2", "");
    ASSERT_EQ(0, run.status);
    EXPECT_FALSE(run.Contains("CreateDataReader [core/core.txa] : opened"));
    EXPECT_FALSE(run.Contains(": closed."));
    EXPECT_TRUE(run.Contains("Loading game project file [vozurur.proj] done!"));
}

TEST(ProgramRun, WindowedRunEndsOnTheQuitItPostsAfterItsFrames)
{
    // The GL driver that the off-screen video driver loads keeps a few bytes
    // in a module it unloads: the leak checker stays out of this run.
    const Outcome run = RunVozurur("--frames 5", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(1, run.Count("Aux::Destroy."));
    EXPECT_TRUE(run.Contains("Aux::Animator using"));
    EXPECT_GE(run.Find("Root::Destroy()."), 0);
}

TEST(ProgramRun, WithoutADisplayNothingStartsAndTheProgramSaysHowToRunHeadless)
{
    const Outcome run = RunVozurur("", "SDL_VIDEODRIVER=no-such-driver");
    EXPECT_EQ(2, run.status);
    // The log tells of the display, not of an engine that failed.
    EXPECT_GE(run.Find("Aux: no display, so the game is not started."), 0);
    for (const char* line : {"Initialize RenderDevice...", "Initialize Default RenderContext Failed",
                             "the engine did not start", "Aux::Animator using", "Loading game project file",
                             "Aux::Destroy."})
        EXPECT_FALSE(run.Contains(line)) << line;
    EXPECT_TRUE(run.Contains("--headless --frames"));
}

TEST(ProgramRun, TheLastLineNamesWhereTheScreenshotWentOrThatItWasNotSaved)
{
    const Outcome saved = RunVozurur("--headless --frames 2 --screenshot shot.png", "");
    EXPECT_EQ(0, saved.status);
    ASSERT_FALSE(saved.lines.empty());
    EXPECT_EQ(saved.lines.back(), "vozurur: the last frame is saved as " + Documents() + "/shot.png");

    // A documents folder that cannot be made (a file is in its place).
    const std::string blocked = Documents() + "/not-a-folder";
    std::ofstream(blocked) << "a file";
    const Outcome refused =
        RunVozurur("--headless --frames 2 --screenshot shot.png", "ENGINE_DOCUMENTS_DIR=" + blocked);
    EXPECT_EQ(1, refused.status);
    ASSERT_FALSE(refused.lines.empty());
    EXPECT_EQ(refused.lines.back(), "vozurur: the last frame could not be saved as " + blocked + "/shot.png");
}

TEST(ProgramRun, WithNoDisplayAtAllSdlsOwnFallbackCountsAsNone)
{
    // With no display SDL falls back to its off-screen driver; unasked for, a
    // window there would show nobody anything while the game ran on.
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = RunVozurur("", "", "DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(2, run.status);
    EXPECT_TRUE(run.Contains("no display to open a window on")) << "the log and the program both say so";
    EXPECT_TRUE(run.Contains("--headless --frames 60 --screenshot shot.png"));
    EXPECT_FALSE(run.Contains("Loading game project file"));
}

TEST(ProgramRun, BadOptionsAreUsageErrors)
{
    const struct
    {
        const char* arguments;
        const char* message;
    } CASES[] = {
        {"--frames", "--frames needs a number"},
        {"--frames 0", "--frames needs a number"},
        {"--frames -3", "--frames needs a number"},
        {"--frames 12x", "--frames needs a number"},
        {"--screenshot ../x.png", "--screenshot needs a file name"},
        {"--screenshot", "--screenshot needs a file name"},
        // Only PNG is written: a name asking for another format is refused
        // before anything starts, not answered with PNG bytes under its name.
        {"--headless --frames 2 --screenshot x.jpg", "--screenshot saves a PNG picture: name it NAME.png, not x.jpg"},
        {"--headless --frames 2 --screenshot x.png.bmp", "name it NAME.png, not x.png.bmp"},
        {"--headless --frames 2 --screenshot png", "name it NAME.png, not png"},
        {"--headless --frames 2 --screenshot .png", "name it NAME.png, not .png"},
        {"--fullscreen", "unknown option --fullscreen"},
    };
    for (const auto& c : CASES) {
        const Outcome run = RunVozurur(c.arguments, "");
        EXPECT_EQ(64, run.status) << c.arguments;
        EXPECT_TRUE(run.Contains(c.message)) << c.arguments;
        EXPECT_FALSE(run.Contains("Loading game project file")) << c.arguments << ": nothing starts";
    }
    for (const char* name : {"x.jpg", "x.png.bmp", "png", ".png"})
        EXPECT_NE(0, access((Documents() + "/" + name).c_str(), F_OK)) << name << " was written";
}

TEST(ProgramRun, AScreenshotNameEndingInPngInAnyCaseIsSavedAsPng)
{
    const Outcome run = RunVozurur("--headless --frames 2 --screenshot Shot.PNG", "");
    EXPECT_EQ(0, run.status);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "vozurur: the last frame is saved as " + Documents() + "/Shot.PNG");
    std::ifstream file(Documents() + "/Shot.PNG", std::ios::binary);
    std::string signature(8, '\0');
    file.read(&signature[0], 8);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), signature);
}
