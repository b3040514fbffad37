// File names callers hand in before they are joined to a folder: only a name
// that stays inside that folder is plain.
#include <gtest/gtest.h>

#include <string>

#include "Tier0/Utils/util_FileName.h"

namespace {

TEST(FileNameTest, OnlyNamesThatStayInsideTheFolderArePlain)
{
    struct Case
    {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"take.pcmf", true},      {"shot 1.png", true},       {".hidden", true},        {"a.b.c", true},
        {"", false},              {".", false},               {"..", false},            {"../up.pcmf", false},
        {"sub/take.pcmf", false}, {"/tmp/take.pcmf", false},  {"a\\b.pcmf", false},     {"x..y", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.plain, Utils::IsPlainFileName(Utils::String(c.name))) << "[" << c.name << "]";
}

} // namespace
