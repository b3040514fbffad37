// content_dump --classes: the engine's class table, one indexed line per entry.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ContentDump.h"
#include "Engine/Classes/core_ClassTable.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(ContentDumpClassesTest, PrintsTheClassTableInIndexOrder)
{
    std::string out, error;
    ASSERT_EQ(ContentDump::Run({"--classes"}, out, error), 0);
    EXPECT_TRUE(error.empty());
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), size_t(Core::CLASS_TABLE_SIZE));
    ASSERT_EQ(lines.size(), 117u);
    EXPECT_EQ(lines[0], "0 Core.Animatable");
    EXPECT_EQ(lines[1], "1 Core.Animation");
    EXPECT_EQ(lines[22], "22 Core.Node");
    EXPECT_EQ(lines[101], "101 Core.AnmNotify_Ske2ParStop");
    EXPECT_EQ(lines[103], "103 Core.Actor");
    EXPECT_EQ(lines[116], "116 Core.CharacterController2D");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("(none)"), std::string::npos) << line;
        // Registered after the sequence, content may name them, but they have no entry.
        for (const char* unlisted : {"Core.BillboardGroup", "Core.SurfaceChain", "Core.Ribbon", "Core.ProjectionVolume"})
            EXPECT_EQ(line.find(unlisted), std::string::npos) << line;
    }
}

TEST(ContentDumpClassesTest, ClassesTakesNoOtherArgument)
{
    std::string out, error;
    EXPECT_EQ(ContentDump::Run({"--classes", "hero.obj"}, out, error), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("content_dump --classes"), std::string::npos);
}

} // namespace
