// objmake's compiler: a window source becomes a "FUIF" 0x20001 file whose
// records the engine's window reader takes, and bad sources are refused with
// the reason.
#include <gtest/gtest.h>

#include <cstring>

#include "ObjMake.h"

namespace {

const char* const GOOD = R"(<Window>
  <Record id="0" class="Core.FuiWindow">
    <String name="Name">w</String>
    <DimInt name="WinSize">300 200</DimInt>
  </Record>
  <Record id="7" class="Core.FuiView">
    <Vector2 name="Pos">1.5 -2</Vector2>
    <Colour name="Color">0.25 0.5 0.75 1</Colour>
    <U8 name="Small">0xff</U8>
    <I16 name="Signed">-32768</I16>
    <Bool name="Flag">true</Bool>
  </Record>
  <Bind object="7" parent="0" kind="child"/>
</Window>)";

uint32_t U32At(const std::vector<unsigned char>& bytes, size_t at)
{
    uint32_t value = 0;
    memcpy(&value, bytes.data() + at, 4);
    return value;
}

bool Holds(const std::vector<unsigned char>& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

} // namespace

TEST(ObjMake, AWindowSourceBecomesAWindowFile)
{
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(ObjMake::Compile(GOOD, "good.wnd.xml", bytes, error)) << error;
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(0x46495546u, U32At(bytes, 0)); // "FUIF"
    EXPECT_EQ(0x20001u, U32At(bytes, 4));
    EXPECT_EQ(0x544E4F43u, U32At(bytes, 8)); // "CONT" first
    EXPECT_EQ(bytes.size(), 16u + U32At(bytes, 12) + 8u + U32At(bytes, 16 + U32At(bytes, 12) + 4));
    EXPECT_TRUE(Holds(bytes, "Core.FuiWindow"));
    EXPECT_TRUE(Holds(bytes, "WinSize"));
    // Vector2 "Pos": type 12 and the two floats.
    const float pos[2] = {1.5f, -2.0f};
    std::vector<unsigned char> stored(12);
    const uint32_t code = 12;
    memcpy(stored.data(), &code, 4);
    memcpy(stored.data() + 4, pos, 8);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end()), bytes.end());
}

TEST(ObjMake, BadSourcesAreRefusedWithTheReason)
{
    const struct
    {
        const char* source;
        const char* reason;
    } CASES[] = {
        {"<Objects/>", "root element must be <Window>"},
        {"not xml", "root element must be <Window>"},
        {"<Window><Record id=\"0\"/></Window>", "has no class"},
        {"<Window><Record id=\"x\" class=\"A\"/></Window>", "is not an id"},
        {"<Window><Record id=\"1\" class=\"A\"/><Record id=\"1\" class=\"B\"/></Window>", "used twice"},
        {"<Window><Record id=\"1\" class=\"A\"><Vector2 name=\"P\">1</Vector2></Record></Window>", "needs 2 numbers"},
        {"<Window><Record id=\"1\" class=\"A\"><U8 name=\"P\">256</U8></Record></Window>", "unsigned number"},
        {"<Window><Record id=\"1\" class=\"A\"><I8 name=\"P\">-129</I8></Record></Window>", "signed number"},
        {"<Window><Record id=\"1\" class=\"A\"><Float name=\"P\">nan</Float></Record></Window>", "not a number"},
        {"<Window><Record id=\"1\" class=\"A\"><Bool name=\"P\">yes</Bool></Record></Window>", "not true or false"},
        {"<Window><Record id=\"1\" class=\"A\"><Blob name=\"P\">1</Blob></Record></Window>", "unknown value type Blob"},
        {"<Window><Record id=\"1\" class=\"A\"><String>x</String></Record></Window>", "has no name"},
        {"<Window><Record id=\"1\" class=\"A\"/><Bind object=\"1\" parent=\"2\"/></Window>", "does not exist"},
        {"<Window><Record id=\"1\" class=\"A\"/><Record id=\"2\" class=\"A\"/>"
         "<Bind object=\"1\" parent=\"2\" kind=\"sibling\"/></Window>", "is not child, component"},
        {"<Window><Thing/></Window>", "unknown element <Thing>"},
    };
    for (const auto& c : CASES) {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_FALSE(ObjMake::Compile(c.source, "bad.wnd.xml", bytes, error)) << c.source;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.source << " -> " << error;
        EXPECT_TRUE(bytes.empty());
    }
}
