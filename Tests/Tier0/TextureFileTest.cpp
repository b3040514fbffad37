#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/Image/img_ImageHandlerMgr.h"
#include "Tier0/Image/img_TextureFile.h"

using namespace ImageTest;
using ImageLib::Image;
using TestSupport::TexfFace;

namespace {

const u32 kPng = Image::FILE_FORMAT_PNG;

// A test-only format: one 1 x 1 grey level whose value is the first byte of the
// file; remembers the parameter and face index of every call.
const u32 kRecordingFormat = 200;

struct RecordingCodec : ImageLib::ImageCodec
{
    const char* GetExtension() const override { return "rec"; }
    Utils::DataBlob* Save(const u8*, u32, const Utils::Dim<u32>&, bool) override { return nullptr; }
    u32 Load(Utils::DataBlob* blob, Image::ImageData& data, i32 faceIndex, u64 param) override
    {
        s_Calls.push_back({faceIndex, param});
        if (faceIndex < 0 || faceIndex >= data.GetFaceCount())
            return RESULT_FAIL;
        Image::MipLevel level;
        level.m_Data = {blob->GetData()[0]};
        level.m_nWidth = 1;
        level.m_nHeight = 1;
        data.m_Faces[size_t(faceIndex)].m_Levels = {level};
        data.SetPixelFormat(Image::PIXEL_L8);
        return RESULT_OK;
    }
    static std::vector<std::pair<i32, u64>> s_Calls;
};
std::vector<std::pair<i32, u64>> RecordingCodec::s_Calls;

class TextureFileTest : public ImageTestBase
{
protected:
    void SetUp() override
    {
        ImageTestBase::SetUp();
        RecordingCodec* codec = new RecordingCodec();
        if (!ImageLib::ImageHandlerMgr::AddHandler(kRecordingFormat, codec))
            delete codec;
        RecordingCodec::s_Calls.clear();
    }

    // Loads the container and keeps the image for the checks.
    Image* Load(const Bytes& file, u64 param = 0)
    {
        Vfs::DataStream* stream = MakeStream("textures/test.tex", file);
        Utils::SafeRelease(m_pImage);
        m_pImage = ImageLib::LoadTexFile(stream, param);
        delete stream;
        return m_pImage;
    }

    void TearDown() override { Utils::SafeRelease(m_pImage); }

    Image* m_pImage = nullptr;
};

Bytes Rgba2x1()
{
    return TestSupport::EncodePng(2, 1, 4, {255, 0, 0, 255, 0, 200, 100, 128});
}

Bytes Grey1x1(u8 value)
{
    TestSupport::PngDesc desc;
    desc.width = 1;
    desc.height = 1;
    desc.colorType = 0;
    desc.pixels = {value};
    return TestSupport::EncodePng(desc);
}

Bytes PvrCube()
{
    TestSupport::PvrDesc desc;
    desc.width = 1;
    desc.height = 1;
    for (u8 s = 0; s < 6; ++s)
        desc.surfaces.push_back(Bytes(4, s));
    return TestSupport::WritePvr(desc);
}

} // namespace

TEST_F(TextureFileTest, PngInVersion3LoadsAsOnePremultipliedFace)
{
    TestSupport::TexfV3Writer writer;
    writer.AddInfo(1, 1, 0xABCD);
    writer.AddData({TexfFace(kPng, Rgba2x1())});
    Image* image = Load(writer.Build());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_2D));
    ASSERT_EQ(image->GetFaceCount(), 1);
    ASSERT_EQ(image->GetFace(0).GetLevelCount(), 1u);
    const Image::MipLevel& level = image->GetFace(0).m_Levels[0];
    EXPECT_EQ(level.m_nWidth, 2u);
    EXPECT_EQ(level.m_nHeight, 1u);
    EXPECT_EQ(image->GetPixelFormat(), u32(Image::PIXEL_RGBA8));
    EXPECT_TRUE(image->IsPremultiplied());
    EXPECT_EQ(LevelBytes(level), (Bytes{255, 0, 0, 255, 0, 100, 50, 128}));
    EXPECT_EQ(image->GetInfo(), 0xABCDu);
    EXPECT_EQ(image->GetFileFormat(), kPng);
}

TEST_F(TextureFileTest, Version1DecodesExactlyTheNamedBytes)
{
    Bytes file = TestSupport::WriteTexfV1(TexfFace(kPng, Rgba2x1()));
    file.insert(file.end(), {1, 2, 3, 4}); // after the embedded file: not read
    Image* image = Load(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_2D));
    EXPECT_EQ(image->GetFaceCount(), 1);
    EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), (Bytes{255, 0, 0, 255, 0, 100, 50, 128}));
}

TEST_F(TextureFileTest, Version3CubeKeepsTheFacesInFileOrder)
{
    TestSupport::TexfV3Writer writer;
    writer.AddInfo(3, 6, 0);
    std::vector<TexfFace> faces;
    for (u8 f = 0; f < 6; ++f)
        faces.push_back(TexfFace(kPng, Grey1x1(u8(f * 10))));
    writer.AddData(faces);
    Image* image = Load(writer.Build());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_CUBE));
    ASSERT_EQ(image->GetFaceCount(), 6);
    for (u32 f = 0; f < 6; ++f)
        EXPECT_EQ(LevelBytes(image->GetFace(f).m_Levels.at(0)), Bytes{u8(f * 10)}) << "face " << f;
}

TEST_F(TextureFileTest, Version3ChunkLayouts)
{
    {
        SCOPED_TRACE("only a DATA chunk");
        TestSupport::TexfV3Writer writer;
        writer.AddData({TexfFace(kPng, Grey1x1(7))});
        Image* image = Load(writer.Build());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_2D));
        EXPECT_EQ(image->GetFaceCount(), 1);
        EXPECT_EQ(image->GetInfo(), 0u);
    }
    {
        SCOPED_TRACE("an unknown chunk before DATA is skipped by its size");
        TestSupport::TexfV3Writer writer;
        writer.AddChunk("MISC", Bytes(13, 0xCC));
        writer.AddInfo(0, 0, 5);
        writer.AddData({TexfFace(kPng, Grey1x1(7))});
        writer.AddChunk("TAIL", {});
        Image* image = Load(writer.Build());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_2D)) << "kind 0 keeps the default";
        EXPECT_EQ(image->GetInfo(), 5u);
        EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), Bytes{7});
    }
    {
        SCOPED_TRACE("a later DATA chunk replaces the image");
        TestSupport::TexfV3Writer writer;
        writer.AddData({TexfFace(kPng, Grey1x1(1))});
        writer.AddData({TexfFace(kPng, Grey1x1(2))});
        Image* image = Load(writer.Build());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), Bytes{2});
    }
}

TEST_F(TextureFileTest, PvrFaceBuildsAllFacesOfTheImage)
{
    TestSupport::TexfV3Writer writer;
    writer.AddData({TexfFace(Image::FILE_FORMAT_PVR, PvrCube())});
    Image* image = Load(writer.Build());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_CUBE));
    ASSERT_EQ(image->GetFaceCount(), 6);
    EXPECT_EQ(LevelBytes(image->GetFace(2).m_Levels[0]), Bytes(4, 3)) << "face 2 holds surface 3";
    EXPECT_EQ(LevelBytes(image->GetFace(3).m_Levels[0]), Bytes(4, 2)) << "face 3 holds surface 2";

    Image* v1 = Load(TestSupport::WriteTexfV1(TexfFace(Image::FILE_FORMAT_PVR, PvrCube())));
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->GetImageKind(), u32(Image::IMAGE_CUBE)) << "the codec's kind wins over the container's";
    EXPECT_EQ(v1->GetFaceCount(), 6);
}

TEST_F(TextureFileTest, EveryCodecThroughAContainer)
{
    const Bytes rgb = {1, 2, 3, 4, 5, 6};
    TestSupport::TexfV3Writer writer;
    writer.AddInfo(1, 2, 0);
    writer.AddData({TexfFace(Image::FILE_FORMAT_TGA, TestSupport::WriteTga(2, 1, 24, true, rgb)),
                    TexfFace(Image::FILE_FORMAT_RAW, TestSupport::WriteRawf(3, 2, 1, false, rgb))});
    Image* image = Load(writer.Build());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetFaceCount(), 2);
    EXPECT_EQ(image->GetPixelFormat(), u32(Image::PIXEL_RGB8));
    EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), rgb);
    EXPECT_EQ(LevelBytes(image->GetFace(1).m_Levels[0]), rgb);
}

TEST_F(TextureFileTest, ParameterAndFaceIndexReachTheCodec)
{
    TestSupport::TexfV3Writer writer;
    writer.AddInfo(0, 3, 0);
    writer.AddData(
        {TexfFace(kRecordingFormat, {1}), TexfFace(kRecordingFormat, {2}), TexfFace(kRecordingFormat, {3})});
    ASSERT_NE(Load(writer.Build(), 0x1234567890ull), nullptr) << "three faces, one parameter";
    const u64 param = 0x1234567890ull;
    const std::vector<std::pair<i32, u64>> expected = {{0, param}, {1, param}, {2, param}};
    EXPECT_EQ(RecordingCodec::s_Calls, expected);
}

TEST_F(TextureFileTest, Version2ReadsTheDirectory)
{
    TestSupport::TexfV2Chunk info;
    info.tag = "INFO";
    info.format = kPng;
    TestSupport::TexfV2Chunk other;
    other.tag = "XTRA";
    other.bytes = {9, 9, 9};
    TestSupport::TexfV2Chunk data;
    data.tag = "DATA";
    data.bytes = Rgba2x1();
    Image* image = Load(TestSupport::WriteTexfV2({info, other, data}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageKind(), u32(Image::IMAGE_2D));
    EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), (Bytes{255, 0, 0, 255, 0, 100, 50, 128}));

    // Two DATA chunks: the second runs to the end, the first decodes its own
    // PNG (libpng stops at IEND); the image of the last one is returned.
    TestSupport::TexfV2Chunk first = data;
    first.bytes = Grey1x1(1);
    TestSupport::TexfV2Chunk second = data;
    second.bytes = Grey1x1(2);
    image = Load(TestSupport::WriteTexfV2({info, first, second}));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(LevelBytes(image->GetFace(0).m_Levels[0]), Bytes{2});
}

TEST_F(TextureFileTest, DamagedContainersGiveNull)
{
    TestSupport::LogCapture log;
    auto v3 = [](auto build) {
        TestSupport::TexfV3Writer writer;
        build(writer);
        return writer.Build();
    };
    const Bytes good1 = TestSupport::WriteTexfV1(TexfFace(kPng, Grey1x1(1)));
    TestSupport::TexfV2Chunk info;
    info.format = kPng;
    TestSupport::TexfV2Chunk data;
    data.tag = "DATA";
    data.bytes = Grey1x1(1);
    const Bytes good2 = TestSupport::WriteTexfV2({info, data});
    const Bytes oneFace = v3([](TestSupport::TexfV3Writer& w) { w.AddData({TexfFace(kPng, Grey1x1(1))}); });
    const Bytes infoOnly = v3([](TestSupport::TexfV3Writer& w) { w.AddInfo(1, 1, 0); });
    const Bytes withTail = v3([](TestSupport::TexfV3Writer& w) {
        w.AddData({TexfFace(kPng, Grey1x1(1))});
        w.AddChunk("MISC", Bytes(4, 0));
    });

    const struct { const char* name; Bytes file; } cases[] = {
        {"wrong magic", TestSupport::WithU32(good1, 0, 0x46584554u + 1)},
        {"version 0x100004", TestSupport::WithU32(good1, 4, 0x100004)},
        {"no version", Bytes(good1.begin(), good1.begin() + 4)},
        {"v1 header cut", Bytes(good1.begin(), good1.begin() + 8 + 59)},
        {"v1 size past the end", TestSupport::WithU32(good1, 8 + 16, u32(good1.size()))},
        {"v1 size 0", TestSupport::WithU32(good1, 8 + 16, 0)},
        {"v1 format without codec", TestSupport::WithU32(good1, 8, Image::FILE_FORMAT_DDS)},
        {"v1 image damaged", TestSupport::WithU32(good1, 8 + 60 + 20, 0)},
        {"v2 count past the end", TestSupport::WithU32(good2, 8, 0x20000000)},
        {"v2 offset outside", TestSupport::WithU32(good2, 12, 0xFFFFFFF0u)},
        {"v2 offset at the last bytes", TestSupport::WithU32(good2, 12, u32(good2.size() - 2))},
        {"v2 DATA before INFO", TestSupport::WriteTexfV2({data, info})},
        {"v2 no DATA", TestSupport::WriteTexfV2({info})},
        {"v3 nothing after the version", Bytes(oneFace.begin(), oneFace.begin() + 8)},
        {"v3 no DATA", infoOnly},
        {"v3 seven faces", v3([](TestSupport::TexfV3Writer& w) {
             w.AddInfo(3, 7, 0);
             w.AddData(std::vector<TexfFace>(7, TexfFace(kPng, Grey1x1(1))));
         })},
        {"v3 INFO cut", Bytes(infoOnly.begin(), infoOnly.begin() + 8 + 8 + 40)},
        {"v3 unknown chunk past the end", Bytes(withTail.begin(), withTail.end() - 2)},
        {"v3 face size past the end", TestSupport::WithU32(oneFace, 8 + 8 + 4, 0x7FFFFFFF)},
        {"v3 face header cut", v3([](TestSupport::TexfV3Writer& w) { w.AddChunk("DATA", {4, 0, 0}); })},
        {"v3 fewer faces than counted", v3([](TestSupport::TexfV3Writer& w) {
             w.AddInfo(1, 2, 0);
             w.AddData({TexfFace(kPng, Grey1x1(1))});
         })},
        {"v3 cube of one face", v3([](TestSupport::TexfV3Writer& w) {
             w.AddInfo(3, 1, 0);
             w.AddData({TexfFace(kPng, Grey1x1(1))});
         })},
        {"v3 unknown kind", v3([](TestSupport::TexfV3Writer& w) {
             w.AddInfo(2, 1, 0);
             w.AddData({TexfFace(kPng, Grey1x1(1))});
         })},
        {"v3 faces of different pixel formats", v3([](TestSupport::TexfV3Writer& w) {
             w.AddInfo(1, 2, 0);
             w.AddData({TexfFace(kPng, Grey1x1(1)), TexfFace(kPng, Rgba2x1())});
         })},
        {"v3 a PNG face over a PVR cube", v3([](TestSupport::TexfV3Writer& w) {
             w.AddInfo(3, 2, 0);
             w.AddData({TexfFace(Image::FILE_FORMAT_PVR, PvrCube()), TexfFace(kPng, Grey1x1(1))});
         })},
        {"v3 undecodable face", v3([](TestSupport::TexfV3Writer& w) { w.AddData({TexfFace(kPng, Bytes(30, 1))}); })},
        {"v3 empty face", v3([](TestSupport::TexfV3Writer& w) { w.AddData({TexfFace(kPng, {})}); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.file), nullptr);
    }
    EXPECT_TRUE(log.contains("LoadTexFile [textures/test.tex]"));
    EXPECT_EQ(ImageLib::LoadTexFile(nullptr, 0), nullptr);
}

TEST_F(TextureFileTest, LoadImageFileReadsTexFiles)
{
    TestSupport::TexfV3Writer writer;
    writer.AddData({TexfFace(kPng, Rgba2x1())});
    Vfs::DataStream* stream = MakeStream("core/white.TEX", writer.Build());
    Image* image = ImageLib::LoadImageFile(stream);
    delete stream;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFace(0).m_Levels[0].m_nWidth, 2u);
    image->Release();
}
