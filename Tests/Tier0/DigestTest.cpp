#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "TestSupport/TempFolders.h"
#include "Tier0/Compression/util_Compress.h"
#include "Tier0/Compression/util_MD5.h"

TEST(MD5, KnownDigests)
{
    struct Case { std::string input; const char* hex; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetDataMD5(c.input.data(), c.input.size()), c.hex);
        Utils::MD5Context context;
        for (char ch : c.input)
            context.Update(&ch, 1); // byte by byte gives the same digest
        u8 digest[16];
        context.Final(digest);
        EXPECT_EQ(Utils::DigestToHex(digest), c.hex);
    }
}

TEST(MD5, FilesFromTheirPosition)
{
    EXPECT_EQ(Utils::GetFileMD5(nullptr), "");
    const std::string path = TestSupport::DocumentsFolder() + "/empty.bin";
    TestSupport::WriteFile(path, std::string());
    FILE* empty = fopen(path.c_str(), "rb");
    EXPECT_EQ(Utils::GetFileMD5(empty), "d41d8cd98f00b204e9800998ecf8427e");
    fclose(empty);

    // Several 1024-byte chunks, read from an offset, and the file stays usable.
    std::string text(5000, 'q');
    TestSupport::WriteFile(path, "xx" + text);
    FILE* file = fopen(path.c_str(), "rb");
    fseek(file, 2, SEEK_SET);
    EXPECT_EQ(Utils::GetFileMD5(file), Utils::GetDataMD5(text.data(), text.size()));
    EXPECT_EQ(fseek(file, 0, SEEK_SET), 0) << "the file is left open";
    fclose(file);
}

TEST(Compression, RoundTripAndLimits)
{
    std::vector<u8> source(10000);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = u8((i * 7) % 13);
    std::vector<u8> packed(Utils::CompressBound(u32(source.size())));
    u32 packedSize = u32(packed.size());
    ASSERT_TRUE(Utils::Compress(packed.data(), packedSize, source.data(), u32(source.size()), 10));
    EXPECT_LT(packedSize, source.size());

    std::vector<u8> out(source.size());
    u32 outSize = u32(out.size());
    ASSERT_TRUE(Utils::Uncompress(out.data(), outSize, packed.data(), packedSize));
    EXPECT_EQ(outSize, source.size());
    EXPECT_EQ(out, source);

    u32 tooSmall = u32(source.size() - 1);
    EXPECT_FALSE(Utils::Uncompress(out.data(), tooSmall, packed.data(), packedSize));
    u32 cut = u32(out.size());
    EXPECT_FALSE(Utils::Uncompress(out.data(), cut, packed.data(), packedSize - 4)) << "truncated input";
    packed[packedSize / 2] ^= 0xFF;
    u32 damaged = u32(out.size());
    EXPECT_FALSE(Utils::Uncompress(out.data(), damaged, packed.data(), packedSize));

    u32 small = 4;
    EXPECT_FALSE(Utils::Compress(packed.data(), small, source.data(), u32(source.size()), 10));
    u32 badLevel = u32(packed.size());
    EXPECT_FALSE(Utils::Compress(packed.data(), badLevel, source.data(), u32(source.size()), 12));

    EXPECT_EQ(Utils::CompressBound(0), 13u);
    EXPECT_EQ(Utils::CompressBound(0xFFFFFFFFu), 0xFFFFFFFFu) << "saturates instead of wrapping";
}
