#include <gtest/gtest.h>

#include <algorithm>

#include "ImageFixtures.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Image/img_ImageHandlerMgr.h"

using namespace ImageTest;
using ImageLib::Image;

namespace {

// Decodes the file with the codec of the format into a new image with one face.
struct Decoded
{
    u32 result = 0;
    Image* image = nullptr;
    ~Decoded() { Utils::SafeRelease(image); }
    const Image::MipLevel& Level(u32 face = 0, u32 level = 0) const { return image->GetFace(face).m_Levels.at(level); }
};

void Decode(Decoded& out, u32 format, const Bytes& file, i32 faceIndex = 0)
{
    out.image = Image::Create();
    if (faceIndex >= 0)
        out.image->SetFaceCount(1);
    Utils::DataBlob* blob = MakeBlob(file);
    out.result = out.image->Load(blob, format, faceIndex, 0);
    blob->Release();
}

} // namespace

class ImageHandlerMgrTest : public ImageTestBase
{
};

TEST_F(ImageHandlerMgrTest, FirstCodecOfAFormatStays)
{
    ImageLib::TGACodec* late = new ImageLib::TGACodec();
    EXPECT_FALSE(ImageLib::ImageHandlerMgr::AddHandler(Image::FILE_FORMAT_PNG, late));
    delete late;
    ASSERT_NE(ImageLib::ImageHandlerMgr::GetHandler(Image::FILE_FORMAT_PNG), nullptr);
    EXPECT_STREQ(ImageLib::ImageHandlerMgr::GetHandler(Image::FILE_FORMAT_PNG)->GetExtension(), "png");
    EXPECT_STREQ(ImageLib::ImageHandlerMgr::GetHandler(Image::FILE_FORMAT_PVR)->GetExtension(), "pvr");
    EXPECT_STREQ(ImageLib::ImageHandlerMgr::GetHandler(Image::FILE_FORMAT_TGA)->GetExtension(), "tga");
    EXPECT_STREQ(ImageLib::ImageHandlerMgr::GetHandler(Image::FILE_FORMAT_RAW)->GetExtension(), "raw");
    EXPECT_FALSE(ImageLib::ImageHandlerMgr::AddHandler(Image::FILE_FORMAT_DDS, nullptr));
}

TEST_F(ImageHandlerMgrTest, FormatsWithoutCodecFail)
{
    TestSupport::LogCapture log;
    Decoded dds;
    Decode(dds, Image::FILE_FORMAT_DDS, Bytes(16, 0), -1);
    EXPECT_EQ(dds.result, 31u);
    EXPECT_EQ(dds.image->GetFileFormat(), u32(Image::FILE_FORMAT_DDS));
    const u8 pixel[3] = {1, 2, 3};
    EXPECT_EQ(Image::Save(pixel, Image::FILE_FORMAT_BLP, Image::PIXEL_RGB8, {1, 1}, false), nullptr);
    EXPECT_EQ(Image::Save(pixel, Image::FILE_FORMAT_TGA, Image::PIXEL_RGB8, {1, 1}, false), nullptr)
        << "the TGA codec does not save";
}

TEST(Image, NewImageDefaultsAndFaces)
{
    Image* image = Image::Create();
    EXPECT_EQ(image->GetFaceCount(), 0);
    EXPECT_EQ(image->GetPixelFormat(), u32(Image::PIXEL_NONE));
    EXPECT_EQ(image->GetSrcPixelFormat(), u32(Image::PIXEL_NONE));
    EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_2D));
    EXPECT_FALSE(image->IsPremultiplied());
    EXPECT_EQ(image->GetFileFormat(), u32(Image::FILE_FORMAT_NONE));
    image->SetFaceCount(6);
    EXPECT_EQ(image->GetFaceCount(), 6);
    EXPECT_EQ(image->GetFace(5).GetLevelCount(), 0u);
    image->ClearFaces();
    EXPECT_EQ(image->GetFaceCount(), 0);
    image->Release();
}

TEST(Image, LevelSizes)
{
    struct Case { u32 format, width, height; u64 size; } cases[] = {
        {Image::PIXEL_L8, 3, 5, 15},          {Image::PIXEL_LA8, 3, 5, 30},
        {Image::PIXEL_RGB8, 4, 2, 24},        {Image::PIXEL_RGBA8, 4, 2, 32},
        {Image::PIXEL_PVRTC2_RGB, 16, 8, 32}, {Image::PIXEL_PVRTC2_RGBA, 4, 4, 32},
        {Image::PIXEL_PVRTC4_RGB, 8, 8, 32},  {Image::PIXEL_PVRTC4_RGBA, 1, 1, 32},
        {Image::PIXEL_RGBA8, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFE00000001ull * 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Image::LevelSize(c.format, c.width, c.height), c.size) << c.format << " " << c.width;
}

// ---- PNG ----

class PngCodecTest : public ImageTestBase
{
};

TEST_F(PngCodecTest, DecodesEveryColourTypeToEightBitsPremultiplied)
{
    struct Case
    {
        const char* name;
        TestSupport::PngDesc desc;
        u32 pixelFormat;
        Bytes expected;
    };
    auto desc = [](unsigned w, unsigned h, int colorType, int depth, Bytes pixels) {
        TestSupport::PngDesc d;
        d.width = w;
        d.height = h;
        d.colorType = colorType;
        d.bitDepth = depth;
        d.pixels = pixels;
        return d;
    };
    std::vector<Case> cases = {
        {"grey", desc(2, 1, 0, 8, {10, 250}), Image::PIXEL_L8, {10, 250}},
        {"grey 1 bit", desc(3, 1, 0, 1, {0xA0}), Image::PIXEL_L8, {255, 0, 255}},
        {"grey alpha", desc(1, 1, 4, 8, {200, 128}), Image::PIXEL_LA8, {100, 128}},
        {"rgb", desc(2, 1, 2, 8, {1, 2, 3, 4, 5, 6}), Image::PIXEL_RGB8, {1, 2, 3, 4, 5, 6}},
        {"rgba", desc(2, 1, 6, 8, {200, 100, 50, 128, 9, 8, 7, 255}), Image::PIXEL_RGBA8,
         {100, 50, 25, 128, 9, 8, 7, 255}},
        {"rgb 16 bit", desc(1, 1, 2, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), Image::PIXEL_RGB8,
         {0x12, 0x56, 0x9A}},
        {"top row first", desc(1, 2, 0, 8, {1, 2}), Image::PIXEL_L8, {1, 2}},
    };
    TestSupport::PngDesc palette = desc(2, 1, 3, 8, {0, 1});
    palette.palette = {255, 0, 0, 0, 0, 255};
    palette.transparency = {255, 0};
    cases.push_back({"palette with transparency", palette, Image::PIXEL_RGBA8, {255, 0, 0, 255, 0, 0, 0, 0}});
    TestSupport::PngDesc interlaced = desc(3, 3, 0, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    interlaced.interlaced = true;
    cases.push_back({"interlaced", interlaced, Image::PIXEL_L8, {1, 2, 3, 4, 5, 6, 7, 8, 9}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded png;
        Decode(png, Image::FILE_FORMAT_PNG, TestSupport::EncodePng(c.desc));
        ASSERT_EQ(png.result, 0u);
        EXPECT_EQ(png.image->GetPixelFormat(), c.pixelFormat);
        EXPECT_EQ(png.image->GetSrcPixelFormat(), c.pixelFormat);
        EXPECT_TRUE(png.image->IsPremultiplied()) << "every PNG is marked premultiplied";
        EXPECT_EQ(png.Level().m_nWidth, c.desc.width);
        EXPECT_EQ(png.Level().m_nHeight, c.desc.height);
        EXPECT_EQ(png.Level().m_nDepth, 1u);
        EXPECT_EQ(LevelBytes(png.Level()), c.expected);
        EXPECT_TRUE(png.image->IsComplete());
    }
}

TEST_F(PngCodecTest, RefusesDamagedFilesAndKeepsTheFace)
{
    TestSupport::LogCapture log;
    const Bytes good = TestSupport::EncodePng(2, 2, 3, Bytes(12, 7));
    Bytes badCrc = good;
    badCrc[29] ^= 0xFF; // inside IHDR
    const struct { const char* name; Bytes file; } cases[] = {
        {"empty", {}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"not a png", Bytes(64, 'x')},
        {"cut in the pixel data", Bytes(good.begin(), good.end() - 20)},
        {"bad header checksum", badCrc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded png;
        png.image = Image::Create();
        png.image->SetFaceCount(1);
        png.image->GetImageData().m_Faces[0].m_Levels.resize(1);
        png.image->GetImageData().m_Faces[0].m_Levels[0].m_Data = {42};
        Utils::DataBlob* blob = MakeBlob(c.file);
        EXPECT_EQ(png.image->Load(blob, Image::FILE_FORMAT_PNG, 0, 0), 31u);
        blob->Release();
        EXPECT_EQ(LevelBytes(png.Level()), Bytes{42}) << "a failed decode leaves the face alone";
        EXPECT_FALSE(png.image->IsPremultiplied());
    }
}

TEST_F(PngCodecTest, FaceIndex)
{
    TestSupport::LogCapture log;
    const Bytes file = TestSupport::EncodePng(1, 1, 3, {1, 2, 3});
    Decoded missing;
    Decode(missing, Image::FILE_FORMAT_PNG, file, 0);
    Utils::DataBlob* blob = MakeBlob(file);
    EXPECT_EQ(missing.image->Load(blob, Image::FILE_FORMAT_PNG, 1, 0), 31u) << "face 1 was never made";
    blob->Release();

    Decoded own;
    Decode(own, Image::FILE_FORMAT_PNG, file, -1);
    ASSERT_EQ(own.result, 0u);
    EXPECT_EQ(own.image->GetFaceCount(), 1);
    EXPECT_EQ(LevelBytes(own.Level()), (Bytes{1, 2, 3}));
}

TEST_F(PngCodecTest, SaveWritesRgbAndUnpremultipliedRgba)
{
    const u8 rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Utils::DataBlob* saved = Image::Save(rgb, Image::FILE_FORMAT_PNG, Image::PIXEL_RGB8, {2, 2}, false);
    ASSERT_NE(saved, nullptr);
    unsigned w = 0, h = 0;
    Bytes rgba;
    ASSERT_TRUE(TestSupport::DecodePngRgba(Bytes(saved->GetData(), saved->GetData() + saved->GetSize()), w, h, rgba));
    saved->Release();
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(rgba, (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));

    // c * 255 / a, truncated; alpha 0 keeps 0; the caller's pixels stay premultiplied.
    const u8 premultiplied[] = {100, 50, 25, 128, 0, 0, 0, 0, 10, 20, 30, 255};
    saved = Image::Save(premultiplied, Image::FILE_FORMAT_PNG, Image::PIXEL_RGBA8, {3, 1}, true);
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(TestSupport::DecodePngRgba(Bytes(saved->GetData(), saved->GetData() + saved->GetSize()), w, h, rgba));
    saved->Release();
    EXPECT_EQ(rgba, (Bytes{199, 99, 49, 128, 0, 0, 0, 0, 10, 20, 30, 255}));
    EXPECT_EQ(premultiplied[0], 100);
}

TEST_F(PngCodecTest, SaveRefusesOtherPixelFormatsAndEmptySizes)
{
    const u8 pixels[16] = {};
    EXPECT_EQ(Image::Save(pixels, Image::FILE_FORMAT_PNG, Image::PIXEL_L8, {2, 2}, false), nullptr);
    EXPECT_EQ(Image::Save(pixels, Image::FILE_FORMAT_PNG, Image::PIXEL_LA8, {2, 2}, false), nullptr);
    EXPECT_EQ(Image::Save(pixels, Image::FILE_FORMAT_PNG, Image::PIXEL_RGBA8, {0, 2}, false), nullptr);
    EXPECT_EQ(Image::Save(nullptr, Image::FILE_FORMAT_PNG, Image::PIXEL_RGBA8, {2, 2}, false), nullptr);
}

// ---- TGA ----

class TgaCodecTest : public ImageTestBase
{
};

TEST_F(TgaCodecTest, UncompressedRowsAreFlippedAndSwapped)
{
    // File rows bottom-up, BGR: the first file row is the second image row.
    Bytes file = TestSupport::TgaHeader(2, 2, 2, 24);
    const Bytes rows = {0, 0, 255, 0, 255, 0,  // bottom: red, green
                        255, 0, 0, 1, 2, 3};   // top: blue, (3, 2, 1)
    file.insert(file.end(), rows.begin(), rows.end());
    Decoded tga;
    Decode(tga, Image::FILE_FORMAT_TGA, file);
    ASSERT_EQ(tga.result, 0u);
    EXPECT_EQ(tga.image->GetPixelFormat(), u32(Image::PIXEL_RGB8));
    EXPECT_FALSE(tga.image->IsPremultiplied());
    EXPECT_EQ(LevelBytes(tga.Level()), (Bytes{0, 0, 255, 3, 2, 1, 255, 0, 0, 0, 255, 0}));
}

TEST_F(TgaCodecTest, RunLengthImageDecodesTopDownWithRedAndBlueInPlace)
{
    const Bytes pixels = {255, 0, 0, 255, 255, 0, 0, 255,  // top: two red
                          0, 0, 255, 128, 0, 0, 255, 128}; // bottom: two half-transparent blue
    const Bytes file = TestSupport::WriteTga(2, 2, 32, true, pixels);
    EXPECT_LT(file.size(), 18u + 16u) << "the writer packed the runs";
    Decoded tga;
    Decode(tga, Image::FILE_FORMAT_TGA, file);
    ASSERT_EQ(tga.result, 0u);
    EXPECT_EQ(tga.image->GetPixelFormat(), u32(Image::PIXEL_RGBA8));
    EXPECT_EQ(tga.Level().m_nWidth, 2u);
    EXPECT_EQ(tga.Level().m_nHeight, 2u);
    EXPECT_EQ(LevelBytes(tga.Level()), pixels);

    Decoded mixed;
    const Bytes varied = {1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Decode(mixed, Image::FILE_FORMAT_TGA, TestSupport::WriteTga(3, 2, 24, true, varied));
    ASSERT_EQ(mixed.result, 0u);
    EXPECT_EQ(LevelBytes(mixed.Level()), varied);
}

TEST_F(TgaCodecTest, RunLengthPackets)
{
    const struct { const char* name; unsigned width; Bytes packets; Bytes expected; } cases[] = {
        {"0x81 repeats twice, 0x00 writes once", 3, {0x81, 3, 2, 1, 0x00, 6, 5, 4}, {1, 2, 3, 1, 2, 3, 4, 5, 6}},
        {"a repeat is clamped to the pixels left", 2, {0xFF, 3, 2, 1}, {1, 2, 3, 1, 2, 3}},
        {"a literal packet is clamped too", 2, {0x7F, 3, 2, 1, 6, 5, 4}, {1, 2, 3, 4, 5, 6}},
        {"a run spans rows, bottom row first", 1, {0x81, 3, 2, 1}, {1, 2, 3, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned height = c.width == 1 ? 2 : 1;
        Bytes file = TestSupport::TgaHeader(10, c.width, height, 24);
        file.insert(file.end(), c.packets.begin(), c.packets.end());
        Decoded tga;
        Decode(tga, Image::FILE_FORMAT_TGA, file);
        ASSERT_EQ(tga.result, 0u);
        EXPECT_EQ(LevelBytes(tga.Level()), c.expected);
    }
}

// The descriptor's bit 5 puts the first file row at the top, bit 4 runs each
// row from the right: a 2 x 2 file of pixels A B C D (BGR) in file order.
TEST_F(TgaCodecTest, TheDescriptorNamesTheCornerTheRowsStartAt)
{
    const Bytes A = {1, 2, 3}, B = {4, 5, 6}, C = {7, 8, 9}, D = {10, 11, 12}; // RGB of each file pixel
    const struct { const char* name; u8 descriptor; std::vector<Bytes> image; } cases[] = {
        {"bottom-left (0x00)", 0x00, {C, D, A, B}},
        {"bottom-right (0x10)", 0x10, {D, C, B, A}},
        {"top-left (0x20)", 0x20, {A, B, C, D}},
        {"top-right (0x30)", 0x30, {B, A, D, C}},
        {"alpha and interleave bits change nothing (0xC8)", 0xC8, {C, D, A, B}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool runLength : {false, true}) {
            Bytes file = TestSupport::TgaHeader(runLength ? 10 : 2, 2, 2, 24);
            file[17] = c.descriptor;
            if (runLength)
                file.push_back(0x03); // one literal packet of all four pixels
            for (const Bytes* pixel : {&A, &B, &C, &D})
                file.insert(file.end(), pixel->rbegin(), pixel->rend());
            Decoded tga;
            Decode(tga, Image::FILE_FORMAT_TGA, file);
            ASSERT_EQ(tga.result, 0u);
            Bytes expected;
            for (const Bytes& pixel : c.image)
                expected.insert(expected.end(), pixel.begin(), pixel.end());
            EXPECT_EQ(LevelBytes(tga.Level()), expected) << (runLength ? "run-length" : "uncompressed");
        }
    }
}

// Every true-colour form other tools write decodes to the picture that was
// written: both depths, raw and run-length, each origin, with an image id,
// display position fields and an unused colour map before the pixels.
TEST_F(TgaCodecTest, EveryTrueColourLayoutDecodesToTheSamePixels)
{
    const unsigned WIDTH = 5, HEIGHT = 3; // neither symmetric, so a flip shows
    TestSupport::TgaLayout withId;
    withId.id = {'m', 'a', 'd', 'e', ' ', 'b', 'y', ' ', 'a', ' ', 't', 'o', 'o', 'l'};
    withId.xOrigin = 640;
    withId.yOrigin = 0x1234;
    TestSupport::TgaLayout withMap;
    withMap.unusedColourMapEntries = 3;
    withMap.id = {'x'};
    const struct { const char* name; TestSupport::TgaLayout layout; } extras[] = {
        {"plain", {}}, {"image id and display position", withId}, {"unused colour map", withMap}};
    for (const unsigned bits : {24u, 32u}) {
        const unsigned bpp = bits / 8;
        Bytes pixels(WIDTH * HEIGHT * bpp);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = u8(i * 29 + 3);
        // Runs for repeat packets: three pixels in the top row, and two that
        // meet across the end of the second row.
        for (const unsigned copy : {2u, 3u, 10u})
            std::copy_n(&pixels[(copy - 1) * bpp], bpp, &pixels[copy * bpp]);
        for (const auto& extra : extras) {
            for (const unsigned origin : {0u, 1u, 2u, 3u}) {
                for (const bool runLength : {false, true}) {
                    TestSupport::TgaLayout layout = extra.layout;
                    layout.rightOrigin = (origin & 1) != 0;
                    layout.topOrigin = (origin & 2) != 0;
                    SCOPED_TRACE(testing::Message() << bits << " bits, " << extra.name << ", origin "
                                                    << (layout.topOrigin ? "top-" : "bottom-")
                                                    << (layout.rightOrigin ? "right" : "left")
                                                    << (runLength ? ", run-length" : ", uncompressed"));
                    Decoded tga;
                    Decode(tga, Image::FILE_FORMAT_TGA, TestSupport::WriteTga(WIDTH, HEIGHT, bits, runLength, pixels, layout));
                    ASSERT_EQ(tga.result, 0u);
                    EXPECT_EQ(tga.Level().m_nWidth, WIDTH);
                    EXPECT_EQ(tga.Level().m_nHeight, HEIGHT);
                    EXPECT_EQ(LevelBytes(tga.Level()), pixels);
                }
            }
        }
    }
}

TEST_F(TgaCodecTest, RefusesWhatItDoesNotReadAndSaysWhatTheFileIs)
{
    TestSupport::LogCapture log;
    Bytes colourMapped = TestSupport::TgaHeader(1, 1, 1, 8);
    colourMapped[1] = 1;
    Bytes oddMapType = TestSupport::WriteTga(1, 1, 24, false, {1, 2, 3});
    oddMapType[1] = 7;
    Bytes idPastTheEnd = TestSupport::WriteTga(1, 1, 24, false, {1, 2, 3});
    idPastTheEnd[0] = 4;
    TestSupport::TgaLayout bigMap;
    bigMap.unusedColourMapEntries = 2;
    Bytes mapPastTheEnd = TestSupport::WriteTga(1, 1, 24, false, {1, 2, 3}, bigMap);
    mapPastTheEnd[6] = 1; // 258 entries stated
    const Bytes plain = TestSupport::WriteTga(2, 1, 24, false, {1, 2, 3, 4, 5, 6});
    const Bytes rle = TestSupport::WriteTga(4, 1, 24, true, Bytes(12, 9));
    const struct { const char* name; Bytes file; const char* message; } cases[] = {
        {"colour-mapped", colourMapped,
         "TGA : only true-colour images are read; this is a colour-mapped image (image type 1, 8 bits a pixel)."},
        {"grey", TestSupport::TgaHeader(3, 1, 1, 8),
         "TGA : only true-colour images are read; this is a grey image (image type 3, 8 bits a pixel)."},
        {"run-length colour-mapped", TestSupport::TgaHeader(9, 1, 1, 8),
         "TGA : only true-colour images are read; this is a run-length colour-mapped image (image type 9, 8 bits a "
         "pixel)."},
        {"run-length grey", TestSupport::TgaHeader(11, 1, 1, 16),
         "TGA : only true-colour images are read; this is a run-length grey image (image type 11, 16 bits a pixel)."},
        {"no image data", TestSupport::TgaHeader(0, 1, 1, 0),
         "TGA : only true-colour images are read; this is a file without image data (image type 0, 0 bits a pixel)."},
        {"unknown type", TestSupport::TgaHeader(77, 1, 1, 24),
         "TGA : only true-colour images are read; this is an image of an unknown type (image type 77, 24 bits a "
         "pixel)."},
        {"colour map type 7", oddMapType, "TGA : the colour map type 7 is not one TGA defines."},
        {"16 bits", TestSupport::TgaHeader(2, 1, 1, 16),
         "TGA : true-colour images of 16 bits a pixel are not read (only 24 and 32)."},
        {"8 bits", TestSupport::TgaHeader(10, 1, 1, 8),
         "TGA : true-colour images of 8 bits a pixel are not read (only 24 and 32)."},
        {"zero width", TestSupport::TgaHeader(2, 0, 1, 24), "TGA : the image has no pixels (0 x 1)."},
        {"header cut", Bytes(plain.begin(), plain.begin() + 17), "TGA : the header is cut short."},
        {"image id past the end", idPastTheEnd, "TGA : the image id or colour map runs past the end of the file."},
        {"colour map past the end", mapPastTheEnd,
         "TGA : the image id or colour map runs past the end of the file."},
        {"pixels cut", Bytes(plain.begin(), plain.end() - 1), "TGA : the pixel data is cut short."},
        {"run-length data cut", Bytes(rle.begin(), rle.end() - 1), "TGA : the pixel data is cut short."},
        {"huge size, no data", TestSupport::TgaHeader(10, 65535, 65535, 32), "TGA : the pixel data is cut short."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Decoded tga;
        Decode(tga, Image::FILE_FORMAT_TGA, c.file);
        EXPECT_EQ(tga.result, 31u);
        EXPECT_EQ(tga.image->GetFace(0).GetLevelCount(), 0u);
        EXPECT_EQ(tga.image->GetPixelFormat(), u32(Image::PIXEL_NONE));
        EXPECT_TRUE(log.has(c.message)) << "logged: " << (log.lines().empty() ? "nothing" : log.lines().back());
    }
}

// ---- PVR ----

class PvrCodecTest : public ImageTestBase
{
};

namespace {

Bytes Sequence(size_t size, u8 first)
{
    Bytes out(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = u8(first + i);
    return out;
}

} // namespace

TEST_F(PvrCodecTest, TwoDimensionalLevelsHalveInSize)
{
    TestSupport::PvrDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.mipCount = 1;
    desc.surfaces = {Sequence(16 + 4, 1)};
    Decoded pvr;
    Decode(pvr, Image::FILE_FORMAT_PVR, TestSupport::WritePvr(desc), 0);
    ASSERT_EQ(pvr.result, 0u);
    EXPECT_EQ(pvr.image->GetImageKind(), u32(Image::IMAGE_2D));
    EXPECT_EQ(pvr.image->GetFaceCount(), 1);
    EXPECT_EQ(pvr.image->GetPixelFormat(), u32(Image::PIXEL_RGBA8));
    ASSERT_EQ(pvr.image->GetFace(0).GetLevelCount(), 2u);
    EXPECT_EQ(LevelBytes(pvr.Level(0, 0)), Sequence(16, 1));
    EXPECT_EQ(pvr.Level(0, 1).m_nWidth, 1u);
    EXPECT_EQ(LevelBytes(pvr.Level(0, 1)), Sequence(4, 17));
    EXPECT_TRUE(pvr.image->IsComplete());
}

TEST_F(PvrCodecTest, CubeFacesComeFromSurfacesZeroOneThreeTwoFourFive)
{
    TestSupport::PvrDesc desc;
    desc.width = 1;
    desc.height = 1;
    desc.pixelType = 0x15;
    desc.bitsPerPixel = 24;
    desc.alphaMask = 0;
    for (u8 s = 0; s < 6; ++s)
        desc.surfaces.push_back(Bytes(3, u8(10 * s)));
    Decoded pvr;
    Decode(pvr, Image::FILE_FORMAT_PVR, TestSupport::WritePvr(desc), -1);
    ASSERT_EQ(pvr.result, 0u);
    EXPECT_EQ(pvr.image->GetImageKind(), u32(Image::IMAGE_CUBE));
    EXPECT_EQ(pvr.image->GetPixelFormat(), u32(Image::PIXEL_RGB8));
    ASSERT_EQ(pvr.image->GetFaceCount(), 6);
    const u8 surfaceOfFace[6] = {0, 1, 3, 2, 4, 5};
    for (u32 f = 0; f < 6; ++f)
        EXPECT_EQ(LevelBytes(pvr.Level(f)), Bytes(3, u8(10 * surfaceOfFace[f]))) << "face " << f;
    EXPECT_TRUE(pvr.image->IsComplete());
}

TEST_F(PvrCodecTest, CompressedFormatsAndSizes)
{
    const struct { u32 type; u32 alphaMask; u32 width, height; u32 format; size_t size; } cases[] = {
        {0x18, 0, 16, 8, Image::PIXEL_PVRTC2_RGB, 32},
        {0x18, 0xFF000000u, 32, 16, Image::PIXEL_PVRTC2_RGBA, 8 * 4 * 4},
        {0x19, 0, 8, 8, Image::PIXEL_PVRTC4_RGB, 32},
        {0x19, 1, 4, 4, Image::PIXEL_PVRTC4_RGBA, 32},
    };
    for (const auto& c : cases) {
        TestSupport::PvrDesc desc;
        desc.width = c.width;
        desc.height = c.height;
        desc.pixelType = c.type;
        desc.alphaMask = c.alphaMask;
        desc.surfaces = {Sequence(c.size, 0)};
        Decoded pvr;
        Decode(pvr, Image::FILE_FORMAT_PVR, TestSupport::WritePvr(desc), -1);
        ASSERT_EQ(pvr.result, 0u) << c.type;
        EXPECT_EQ(pvr.image->GetPixelFormat(), c.format);
        EXPECT_EQ(pvr.Level().GetDataSize(), c.size);
        EXPECT_TRUE(pvr.image->IsComplete());
    }
}

TEST_F(PvrCodecTest, RefusesDamagedHeadersAndShortData)
{
    TestSupport::LogCapture log;
    TestSupport::PvrDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.surfaces = {Sequence(16, 0)};
    const Bytes good = TestSupport::WritePvr(desc);
    const struct { const char* name; Bytes file; } cases[] = {
        {"short header", Bytes(good.begin(), good.begin() + 51)},
        {"wrong tag", TestSupport::WithU32(good, 44, 0x21525651u)},
        {"two surfaces", TestSupport::WithU32(good, 48, 2)},
        {"unknown pixel type", TestSupport::WithU32(good, 16, 0x13)},
        {"RGBA with 16 bits", TestSupport::WithU32(good, 24, 16)},
        {"data cut", Bytes(good.begin(), good.end() - 1)},
        {"header size past the end", TestSupport::WithU32(good, 0, 0xFFFFFFF0u)},
        {"six surfaces, one there", TestSupport::WithU32(good, 48, 6)},
        {"more levels than the data", TestSupport::WithU32(good, 12, 3)},
        {"absurd mip count", TestSupport::WithU32(good, 12, 40)},
        {"zero width", TestSupport::WithU32(good, 8, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded pvr;
        Decode(pvr, Image::FILE_FORMAT_PVR, c.file, 0);
        EXPECT_EQ(pvr.result, 31u);
        EXPECT_EQ(pvr.image->GetFaceCount(), 1) << "the faces are left as they were";
        EXPECT_EQ(pvr.image->GetPixelFormat(), u32(Image::PIXEL_NONE));
    }
}

// ---- RAWF ----

class RawCodecTest : public ImageTestBase
{
};

TEST_F(RawCodecTest, SavedImageHasTheHeaderAndRoundTrips)
{
    const Bytes pixels = Sequence(24, 1);
    Utils::DataBlob* saved = Image::Save(pixels.data(), Image::FILE_FORMAT_RAW, Image::PIXEL_RGB8, {4, 2}, true);
    ASSERT_NE(saved, nullptr);
    const Bytes file(saved->GetData(), saved->GetData() + saved->GetSize());
    saved->Release();
    ASSERT_EQ(file.size(), 80u + 24u);
    EXPECT_EQ(file, TestSupport::WriteRawf(3, 4, 2, true, pixels)) << "the writer and the codec agree";
    EXPECT_EQ(TestSupport::GetU32(file, 4), 0x10001u);
    EXPECT_EQ(TestSupport::GetU32(file, 24), 24u);

    Decoded raw;
    Decode(raw, Image::FILE_FORMAT_RAW, file);
    ASSERT_EQ(raw.result, 0u);
    EXPECT_EQ(raw.image->GetPixelFormat(), u32(Image::PIXEL_RGB8));
    EXPECT_EQ(raw.image->GetSrcPixelFormat(), u32(Image::PIXEL_RGB8));
    EXPECT_TRUE(raw.image->IsPremultiplied());
    EXPECT_EQ(raw.Level().m_nWidth, 4u);
    EXPECT_EQ(raw.Level().m_nHeight, 2u);
    EXPECT_EQ(LevelBytes(raw.Level()), pixels);

    Decoded rgba;
    Decode(rgba, Image::FILE_FORMAT_RAW, TestSupport::WriteRawf(4, 1, 1, false, {1, 2, 3, 4}));
    ASSERT_EQ(rgba.result, 0u);
    EXPECT_FALSE(rgba.image->IsPremultiplied());
    EXPECT_EQ(LevelBytes(rgba.Level()), (Bytes{1, 2, 3, 4}));
}

TEST_F(RawCodecTest, SaveTakesOnlyRgbAndRgba)
{
    const u8 pixels[4] = {};
    EXPECT_EQ(Image::Save(pixels, Image::FILE_FORMAT_RAW, Image::PIXEL_L8, {2, 2}, false), nullptr)
        << "would read three bytes a pixel from a one-byte-a-pixel buffer";
    EXPECT_EQ(Image::Save(pixels, Image::FILE_FORMAT_RAW, Image::PIXEL_RGBA8, {0, 1}, false), nullptr);
}

TEST_F(RawCodecTest, RefusesDamagedFiles)
{
    TestSupport::LogCapture log;
    const Bytes good = TestSupport::WriteRawf(4, 2, 1, false, Sequence(8, 0));
    const struct { const char* name; Bytes file; } cases[] = {
        {"magic", TestSupport::WithU32(good, 0, 0x46574152u + 1)},
        {"version", TestSupport::WithU32(good, 4, 0x10002)},
        {"header cut", Bytes(good.begin(), good.begin() + 79)},
        {"pixels cut", Bytes(good.begin(), good.end() - 1)},
        {"size larger than the pixels", TestSupport::WithU32(good, 24, 9)},
        {"size smaller than the pixels", TestSupport::WithU32(good, 24, 4)},
        {"huge size", TestSupport::WithU32(good, 12, 0x10000)},
        {"no pixel format", TestSupport::WithU32(good, 8, 13)},
        {"compressed format", TestSupport::WithU32(good, 8, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded raw;
        Decode(raw, Image::FILE_FORMAT_RAW, c.file);
        EXPECT_EQ(raw.result, 31u);
        EXPECT_EQ(raw.image->GetFace(0).GetLevelCount(), 0u);
    }
}

// ---- LoadImageFile ----

class LoadImageFileTest : public ImageTestBase
{
};

TEST_F(LoadImageFileTest, PicksTheCodecByExtensionIgnoringCase)
{
    const Bytes png = TestSupport::EncodePng(1, 1, 4, {200, 100, 50, 128});
    Vfs::DataStream* stream = MakeStream("textures/Logo.PNG", png);
    Image* image = ImageLib::LoadImageFile(stream);
    delete stream;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFileFormat(), u32(Image::FILE_FORMAT_PNG));
    EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), (Bytes{100, 50, 25, 128}));
    image->Release();

    TestSupport::PvrDesc desc;
    desc.width = 1;
    desc.height = 1;
    desc.surfaces = {Bytes(4, 9)};
    stream = MakeStream("a.pvr", TestSupport::WritePvr(desc));
    image = ImageLib::LoadImageFile(stream);
    delete stream;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFileFormat(), u32(Image::FILE_FORMAT_PVR));
    image->Release();
}

TEST_F(LoadImageFileTest, GivesNullWhenTheImageCannotBeDecoded)
{
    TestSupport::LogCapture log;
    const struct { const char* name; Bytes file; } cases[] = {
        {"broken.png", Bytes(40, 1)},
        {"broken.pvr", Bytes(60, 0)},
        {"texture.dds", Bytes(128, 0)},
        {"texture.blp", Bytes(128, 0)},
        {"image.tga", TestSupport::WriteTga(1, 1, 24, false, {1, 2, 3})},
        {"noextension", Bytes(4, 0)},
        {"bad.tex", Bytes(8, 0)},
    };
    for (const auto& c : cases) {
        Vfs::DataStream* stream = MakeStream(c.name, c.file);
        EXPECT_EQ(ImageLib::LoadImageFile(stream), nullptr) << c.name;
        delete stream;
    }
    EXPECT_TRUE(log.contains("LoadImageFile [broken.png]"));
    EXPECT_EQ(ImageLib::LoadImageFile(nullptr), nullptr);
}
