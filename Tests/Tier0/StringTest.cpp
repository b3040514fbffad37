#include <gtest/gtest.h>

#include "TestSupport/AssertRecorder.h"
#include "Tier0/Utils/util_String.h"

using Utils::String;
using Utils::StringUtil;

TEST(String, ConstructionFromNullAndEmpty)
{
    EXPECT_EQ(String(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(String::FromCStr(nullptr), "");
    EXPECT_EQ(String::FromCStr(""), "");
    EXPECT_EQ(String::FromStdString(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(String::FromStdString(std::string("\0cd", 3)), "");
    EXPECT_TRUE(String::Empty().empty());
}

TEST(String, FormatAndCase)
{
    EXPECT_EQ(String::Format("%s-%d-%ld", "a", 7, 9L), "a-7-9");
    const String longText = String::Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(longText.size(), 4095u);
    EXPECT_EQ(String("abc-\xc3\xa9").ToUpper(), "ABC-\xc3\xa9");
    EXPECT_EQ(String("AbC-\xc3\x89").ToLower(), "abc-\xc3\x89");
}

TEST(String, ExtensionAndNoExtension)
{
    const struct { const char* text; const char* extension; const char* stem; } cases[] = {
        {"core/strings.xml", "xml", "core/strings"},
        {"a.b.tex", "tex", "a.b"},
        {"name.", "", "name"},
        {"name", "", "name"},
        {"dir.x/file", "x/file", "dir"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String(c.text).Extension('.'), c.extension) << c.text;
        EXPECT_EQ(String(c.text).NoExtension(), c.stem) << c.text;
    }
}

TEST(StringUtil, IntegerParsing)
{
    const struct { const char* text; int base; bool ok; int32_t value; } cases[] = {
        {"12", 10, true, 12},       {"12 ", 10, false, 12},   {"ff", 16, true, 255},
        {"0x1A", 16, true, 26},     {" -7", 10, true, -7},    {"101", 2, true, 5},
        {"z", 36, true, 35},        {"12abc", 10, false, 12}, {"-", 10, false, 0},
        {"4294967295", 10, true, -1},
    };
    for (const auto& c : cases) {
        int32_t out = 0;
        EXPECT_EQ(StringUtil::ToInt32(c.text, out, c.base), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(StringUtil, EmptyTextLeavesOutputUntouched)
{
    int32_t i = 99;
    uint32_t u = 98;
    int64_t l = 97;
    uint64_t ul = 96;
    float f = 95.0f;
    EXPECT_FALSE(StringUtil::ToInt32("", i, 10));
    EXPECT_FALSE(StringUtil::ToUInt32("", u, 10));
    EXPECT_FALSE(StringUtil::ToInt64("", l, 10));
    EXPECT_FALSE(StringUtil::ToUInt64("", ul, 10));
    EXPECT_FALSE(StringUtil::ToFloat("", f));
    EXPECT_EQ(i, 99);
    EXPECT_EQ(u, 98u);
    EXPECT_EQ(l, 97);
    EXPECT_EQ(ul, 96u);
    EXPECT_EQ(f, 95.0f);
}

TEST(StringUtil, WideAndFloatParsing)
{
    uint64_t big = 0;
    EXPECT_TRUE(StringUtil::ToUInt64("18446744073709551615", big, 10));
    EXPECT_EQ(big, UINT64_MAX);
    uint32_t low = 0;
    EXPECT_TRUE(StringUtil::ToUInt32("4294967297", low, 10));
    EXPECT_EQ(low, 1u) << "32-bit variants keep the low bits";
    float f = 0;
    EXPECT_TRUE(StringUtil::ToFloat("1.5", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_FALSE(StringUtil::ToFloat("1.5f", f));
    EXPECT_EQ(f, 1.5f);
}

TEST(StringUtil, BadBaseIsReported)
{
    TestSupport::AssertRecorder asserts;
    int32_t out = 0;
    EXPECT_FALSE(StringUtil::ToInt32("12", out, 1));
    uint64_t wide = 0;
    EXPECT_FALSE(StringUtil::ToUInt64("12", wide, 37));
    ASSERT_EQ(asserts.count(), 2u);
    EXPECT_EQ(asserts.reports()[0].condition, "(base > 1 && base <= 36)");
    EXPECT_EQ(asserts.reports()[0].function, "ToInt32");
    EXPECT_EQ(asserts.reports()[0].file, "Src/Tier0/Utils/StringUtil");
}

TEST(StringUtil, Split)
{
    const struct { const char* text; const char* separators; std::vector<String> pieces; } cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"a;b,c", ",;", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
    };
    for (const auto& c : cases) {
        std::vector<String> out{"stale"};
        StringUtil::Split(c.text, c.separators, out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(ParamMap, TypedAccess)
{
    Utils::ParamMap params;
    Utils::SetParam(params, "name", "hero");
    Utils::SetParamInt(params, "count", -3);
    Utils::SetParamLong(params, "time", 1234567890123L);
    Utils::SetParam(params, "two", "2");
    Utils::SetParam(params, "zero", "0");
    Utils::SetParam(params, "yes", "yes");

    EXPECT_EQ(Utils::GetParam(params, "name", "x"), "hero");
    EXPECT_EQ(Utils::GetParam(params, "missing", "x"), "x");
    EXPECT_EQ(Utils::GetParam(params, "count", ""), "-3");
    EXPECT_EQ(Utils::GetParam(params, "time", ""), "1234567890123");
    EXPECT_TRUE(Utils::GetParamBool(params, "two", false));
    EXPECT_FALSE(Utils::GetParamBool(params, "zero", true));
    EXPECT_TRUE(Utils::GetParamBool(params, "yes", true));
    EXPECT_FALSE(Utils::GetParamBool(params, "yes", false));
    EXPECT_EQ(Utils::GetParamUInt(params, "two", 7), 2u);
    EXPECT_EQ(Utils::GetParamUInt(params, "name", 7), 7u);
    EXPECT_EQ(Utils::GetParamUInt(params, "missing", 7), 7u);
}

TEST(Paths, DocumentPathUsesConfiguredFolder)
{
    const String folder = getenv("ENGINE_DOCUMENTS_DIR");
    EXPECT_EQ(Utils::GetDocumentPath("save.dat"), folder + "/save.dat");

    const std::string nested = folder + "/a/b";
    setenv("ENGINE_DOCUMENTS_DIR", nested.c_str(), 1);
    EXPECT_EQ(Utils::GetDocumentPath("x"), nested + "/x");
    FILE* created = fopen((nested + "/x").c_str(), "w");
    EXPECT_NE(created, nullptr) << "the folder is created on first use";
    if (created)
        fclose(created);
    setenv("ENGINE_DOCUMENTS_DIR", folder.c_str(), 1);
}
