#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tier0/Utils/util_Utf8.h"

namespace {

struct DecodeCase
{
    const char* name;
    std::string bytes;
    std::vector<char32_t> chars; // what a walk over the bytes reads
};

std::vector<char32_t> Walk(const std::string& bytes)
{
    std::vector<char32_t> chars;
    size_t nPos = 0;
    while (nPos < bytes.size()) {
        const size_t nBefore = nPos;
        chars.push_back(Utils::NextUtf8Char(bytes.data(), bytes.size(), nPos));
        EXPECT_GT(nPos, nBefore) << "every step moves on";
        EXPECT_LE(nPos, bytes.size()) << "and never past the bytes";
    }
    return chars;
}

const char32_t BAD = Utils::UTF8_REPLACEMENT;

TEST(Utf8, WellFormedAndMalformedPiecesReadAsOneCharacterEach)
{
    const DecodeCase cases[] = {
        {"ascii", "az", {'a', 'z'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"stray continuation", "a\x80" "b", {'a', BAD, 'b'}},
        {"bad lead bytes", "\xF8\xFF", {BAD, BAD}},
        {"cut short before a letter", "\xE2\x82" "a", {BAD, 'a'}},
        {"cut short at the end", "a\xF0\x9F", {'a', BAD}},
        {"overlong slash", "\xC0\xAF", {BAD}},
        {"surrogate half", "\xED\xA0\x80", {BAD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {BAD}},
        {"largest character", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.bytes), c.chars);
    }
}

TEST(Utf8, CleaningKeepsGoodTextAndReplacesEachBadPiece)
{
    EXPECT_EQ(Utils::CleanUtf8("ab\xF0\x9F\x98\x80" "c"), "ab\xF0\x9F\x98\x80" "c");
    EXPECT_EQ(Utils::CleanUtf8("a\xFF" "b\xE2\x82"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(Utils::CleanUtf8(""), "");
    std::string out;
    Utils::AppendUtf8(out, 0xD800);
    Utils::AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD") << "no character has these values";
    EXPECT_EQ(Utils::Utf16Units(0xFFFF), 1u);
    EXPECT_EQ(Utils::Utf16Units(0x10000), 2u);
}

} // namespace
