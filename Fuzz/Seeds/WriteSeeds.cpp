// Writes a seed corpus for the fuzz targets whose format the test writers can
// make: a few well-formed files each, so that a short run starts past the magic
// and version checks instead of guessing them. Each seed starts with the byte
// the target reads as its mode, where it has one (0: the rest is the file).
//   WriteSeeds <corpus folder>   ->   <corpus folder>/<target>/seed-<n>
#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport/AnmfWriter.h"
#include "TestSupport/AppInfoReplies.h"
#include "TestSupport/CaptureFileWriter.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/MatfWriter.h"
#include "TestSupport/MdlfWriter.h"
#include "TestSupport/Mp3Writer.h"
#include "TestSupport/OggWriter.h"
#include "TestSupport/NetFrames.h"
#include "TestSupport/Ptl3Writer.h"
#include "TestSupport/SetfFile.h"
#include "TestSupport/SprtWriter.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/TexfWriter.h"
#include "TestSupport/ValueSetWriter.h"
#include "TestSupport/WavWriter.h"
#include "TestSupport/WndFileWriter.h"
#include "TestSupport/XmlContentWriters.h"

namespace {

typedef std::vector<unsigned char> Bytes;

const unsigned FILE_FORMAT_PNG = 4;
const unsigned FILE_FORMAT_TGA = 7;

Bytes WithMode(unsigned char mode, const Bytes& file)
{
    Bytes seed(1, mode);
    seed.insert(seed.end(), file.begin(), file.end());
    return seed;
}

// A text file behind its mode byte.
Bytes Text(unsigned char mode, const std::string& text)
{
    return WithMode(mode, Bytes(text.begin(), text.end()));
}

// A network stream behind the two bytes that seed its reads.
Bytes NetStream(unsigned short seed, const std::string& stream)
{
    Bytes bytes = {static_cast<unsigned char>(seed & 0xFF), static_cast<unsigned char>(seed >> 8)};
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

Bytes Pixels(unsigned count, unsigned channels)
{
    Bytes pixels(count * channels);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 37 + 11);
    return pixels;
}

Bytes Anmf()
{
    TestSupport::AnmfFile file;
    TestSupport::AnmfTrack track;
    track.name = "root";
    track.positions = {{0.0f, 0, 0, 0}, {0.5f, 1, 2, 3}, {1.0f, -1, 0, 2}};
    track.orientations = {{0.0f, 1, 0, 0, 0}, {1.0f, 0.7071f, 0, 0, 0.7071f}};
    track.scales = {{0.0f, 1, 1, 1}};
    file.tracks.push_back(track);
    track.name = "arm";
    track.orientations.clear();
    file.tracks.push_back(track);
    return TestSupport::WriteAnmf(file);
}

Bytes Matf()
{
    TestSupport::MatfFile file;
    file.effect = "lit";
    file.flags = 0x2;
    TestSupport::MatfParam power;
    power.name = "u_lightingPower";
    power.values[0] = 2.0f;
    file.params = {power};
    TestSupport::MatfAnim panner;
    panner.type = 1;
    file.anims = {panner};
    return TestSupport::WriteMatf(file);
}

Bytes Mdlf()
{
    TestSupport::MdlfNotify notify;
    notify.anim = "walk";
    notify.sound = "s.wav";
    return TestSupport::WriteMdlf(0x200002, {{"GEOM", TestSupport::MdlfGeom("m.geo")},
                                            {"DUMM", TestSupport::MdlfDummies({{"hand", "root", ""}})},
                                            {"NOT2", TestSupport::MdlfNotifies({notify}, true)}});
}

Bytes Dbc()
{
    TestSupport::DbcWriter writer({"id", "name", "scale"});
    writer.AddRow({1, "en", 1.5f}).AddRow({2, "fr", 0.25f}).AddRow({7, "en", -3.0f});
    return writer.Bytes();
}

Bytes Lpk()
{
    TestSupport::LpkWriter writer;
    TestSupport::LpkEntry packed;
    packed.name = "data/packed.txt";
    packed.data = Bytes(300, 'a');
    packed.level = 9;
    writer.AddEntry(packed);
    TestSupport::LpkEntry stored;
    stored.name = "stored.bin";
    stored.data = Pixels(40, 1);
    stored.level = 0;
    writer.AddEntry(stored);
    return writer.Build();
}

Bytes ValueSet()
{
    TestSupport::ValueSetWriter writer;
    writer.String("Name", "hero").Bool("Visible", true).Float("Speed", 2.5f).I32("Count", -4).U64("Big", 1ull << 40);
    writer.Floats("Pos", 12, {1.0f, 2.0f});
    Bytes bytes = writer.Bytes();
    const unsigned char binds[] = {1, 2, 0, 2, 4, 1, 4, 5, 2};
    bytes.insert(bytes.end(), binds, binds + sizeof(binds));
    return bytes;
}

Bytes Settings()
{
    return TestSupport::WriteSetfEntries(
        {TestSupport::MakeSetfEntry("volume", "0.5"), TestSupport::MakeSetfEntry("level", "12")});
}

Bytes Pvr()
{
    TestSupport::PvrDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.mipCount = 1;
    desc.surfaces.push_back(Pixels(5, 4)); // 2x2 and 1x1 levels
    return TestSupport::WritePvr(desc);
}

Bytes Sprt()
{
    TestSupport::SprtAnim walk;
    walk.name = "walk";
    walk.interval = 0.25f;
    walk.frames = {{"a.tex", {0.1f, 0.2f}}, {"b.tex", {0.3f, 0.4f}}};
    TestSupport::SprtNotify step;
    step.anim = "walk";
    step.sound = "step.wav";
    return TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("base.tex", 0.5f, 0.5f)},
                                               {"ANMS", TestSupport::SprtAnims({walk})},
                                               {"NOT2", TestSupport::SprtNotifies({step})}});
}

Bytes SprtXml()
{
    TestSupport::SprtXmlItem animation;
    animation.kind = TestSupport::SprtXmlItem::ANIMATION;
    animation.anim.name = "walk";
    animation.anim.frames = {{"a.tex", {}}, {"b.tex", {}}};
    TestSupport::SprtXmlItem base;
    base.baseImage = "base.tex";
    return TestSupport::WriteSprtXml("268435458", {animation, base});
}

struct Target
{
    const char* name;
    std::vector<Bytes> seeds;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const Bytes png = TestSupport::EncodePng(2, 2, 4, Pixels(4, 4));
    const Bytes tga = TestSupport::WriteTga(2, 2, 32, false, Pixels(4, 4));
    const Bytes tgaPacked = TestSupport::WriteTga(3, 1, 24, true, Pixels(3, 3));
    // The header forms other tools write: each origin, an image id, display
    // position fields, an unused colour map.
    TestSupport::TgaLayout topLeftWithId;
    topLeftWithId.topOrigin = true;
    topLeftWithId.id = {'s', 'e', 'e', 'd'};
    topLeftWithId.xOrigin = 12;
    topLeftWithId.yOrigin = 300;
    TestSupport::TgaLayout topRightWithMap;
    topRightWithMap.topOrigin = true;
    topRightWithMap.rightOrigin = true;
    topRightWithMap.unusedColourMapEntries = 2;
    TestSupport::TgaLayout bottomRight;
    bottomRight.rightOrigin = true;
    const std::vector<Bytes> tgaLayouts = {
        TestSupport::WriteTga(3, 2, 24, true, Pixels(6, 3), topLeftWithId),
        TestSupport::WriteTga(2, 2, 32, false, Pixels(4, 4), topRightWithMap),
        TestSupport::WriteTga(3, 2, 32, true, Pixels(6, 4), bottomRight),
    };
    TestSupport::TexfV3Writer texf3;
    texf3.AddInfo(1, 1, 0);
    texf3.AddData({TestSupport::TexfFace(FILE_FORMAT_PNG, png)});

    const Bytes wav = TestSupport::WritePcmWav(2, 22050, 16, TestSupport::PatternBytes(200));
    const Bytes wavOdd = TestSupport::WriteWav({{"LIST", TestSupport::PatternBytes(5, 2)},
                                                {"data", TestSupport::PatternBytes(64, 3)},
                                                {"fmt ", TestSupport::WavFmtBody(0xFFFE, 2, 8000, 8, 40)}});
    const Bytes ogg = TestSupport::EncodeOggVorbis(TestSupport::SineTone(3000, 2, 8000, 440.0, 0.5), 2, 8000);
    const Bytes mp3 = TestSupport::EncodeMp3(TestSupport::SineTone(4000, 2, 16000, 440.0, 0.5), 2, 16000, 32);
    TestSupport::CaptureFileLayout pcmfLying;
    pcmfLying.statedSize = 11;

    const std::vector<Target> targets = {
        {"fuzz_anmf", {Anmf()}},
        {"fuzz_dbc", {Dbc()}},
        {"fuzz_lpkarchive", {WithMode(0, Lpk())}},
        {"fuzz_valueset", {ValueSet()}},
        {"fuzz_settings",
         {WithMode(0, Settings()), WithMode(0, TestSupport::WriteSetfXml(TestSupport::SETF_VERSION_XML_2,
                                                                         "<settings><a>1</a></settings>"))}},
        {"fuzz_png", {WithMode(0, png)}},
        {"fuzz_tga",
         {WithMode(0, tga), WithMode(0, tgaPacked), WithMode(0, tgaLayouts[0]), WithMode(0, tgaLayouts[1]),
          WithMode(0, tgaLayouts[2]),
          // Built headers: run-length, top-left, an id and a colour map of the
          // next bytes' length; raw, top-right, 32 bits.
          Bytes{0x80 | 0x20 | 0x02 | 0x01, 2, 2, 3, 1, 'i', 'd', '!', 1, 2, 3, 0x83, 9, 8, 7},
          Bytes{0x30 | 0x04 | 0x01, 1, 2, 1, 2, 3, 4, 5, 6, 7, 8}}},
        {"fuzz_pvr", {WithMode(0, Pvr())}},
        {"fuzz_rawf", {WithMode(0, TestSupport::WriteRawf(3, 2, 1, false, Pixels(2, 3)))}},
        {"fuzz_texf",
         {WithMode(0, TestSupport::WriteTexfV1(TestSupport::TexfFace(FILE_FORMAT_PNG, png))),
          WithMode(0, TestSupport::WriteTexfV1(TestSupport::TexfFace(FILE_FORMAT_TGA, tga))),
          WithMode(0, texf3.Build())}},
        {"fuzz_txa",
         {Text(0, "<atlas texture=\"sheet.tex\" max_width=\"64\"><p name=\"a\" rect=\"1,2,3,4\" rotated=\"1\"/></atlas>"),
          Text(0, "<list><p name=\"a\"/><p name=\"a\"/></list>")}},
        {"fuzz_wnd", {WithMode(0, TestSupport::WriteSampleWndFile()), WithMode(1, Bytes{0}), Bytes(1, 17),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10001)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10002)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10003)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10004)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10005)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10006)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10007)),
                      WithMode(0, TestSupport::WriteSampleLegacyWndFile(0x10008))}},
        {"fuzz_mat", {WithMode(0, Matf()), Bytes(1, 1), Bytes(1, 3), Bytes(1, 5), Bytes(1, 7)}},
        {"fuzz_mdl", {WithMode(0, Mdlf()), Bytes(1, 1), Bytes(1, 3), Bytes(1, 5)}},
        {"fuzz_sprt", {WithMode(0, Sprt()), Bytes(1, 1), Bytes(1, 3)}},
        {"fuzz_sprtxml", {WithMode(0, SprtXml()), Bytes(1, 1), Bytes(1, 3)}},
        // The target's own samples of the five older versions (their class ids need the engine).
        {"fuzz_legacyobj", {Bytes(1, 1), Bytes(1, 3), Bytes(1, 5), Bytes(1, 7), Bytes(1, 9)}},
        {"fuzz_ske2", {WithMode(0, TestSupport::WriteSke2(TestSupport::SampleSke2())), Bytes(1, 1)}},
        {"fuzz_ptl2", {WithMode(0, TestSupport::WritePtl2(TestSupport::SamplePtl2())), Bytes(1, 1)}},
        {"fuzz_tmap", {WithMode(0, TestSupport::WriteSampleTiledMap(0x20001)), Bytes(1, 1), Bytes(1, 3), Bytes(1, 5)}},
        {"fuzz_bmap", {WithMode(0, TestSupport::WriteSampleLevel3D(0x10001)), Bytes(1, 1), Bytes(1, 3), Bytes(1, 5)}},
        {"fuzz_ptl3", {WithMode(0, TestSupport::WriteSamplePtl3(0x20002)), Bytes(1, 1), Bytes(1, 3), Bytes(1, 5)}},
        // The reply as it stands for two devices, the sample to mutate, a deep nest.
        {"fuzz_appinfo",
         {Text(0x11, TestSupport::SampleAppInfoReply()), Text(0x0E, TestSupport::SampleAppInfoReply()),
          Bytes(1, 0x31), Text(0x40, std::string(1, char(70)) + "<app><url>u</url></app>")}},
        // The script byte, then the banner settings a line each, then offer-wall commands.
        {"fuzz_adsettings",
         {Text(0x15, "admob,iad\n1\n6\n1,0,49\n0,0,0\n\ngame,action\nDirectVideo\nOffersWall"),
          Text(0x0A, "\n1\n0\n1,101,200\n1,101,200"),
          Text(0x36, "tapjoy,admob,iad,admob\n1\n7\n1,2\n\n\n\nDirectVideo")}},
        {"fuzz_wav", {WithMode(0, wav), WithMode(0, wavOdd), Bytes(1, 1), Bytes(1, 3), Bytes(1, 5), Bytes(1, 7)}},
        {"fuzz_pcmf",
         {WithMode(0, TestSupport::WriteCaptureFile(TestSupport::CaptureFileLayout(), TestSupport::PatternBytes(64))),
          WithMode(0, TestSupport::WriteCaptureFile(pcmfLying, TestSupport::PatternBytes(10))), Bytes(1, 1),
          Bytes(1, 3), Bytes(1, 5)}},
        {"fuzz_ogg", {WithMode(0, ogg), Bytes(1, 1), Bytes(1, 3)}},
        {"fuzz_oggstream", {WithMode(0, ogg), Bytes(1, 1), Bytes(1, 3)}},
        {"fuzz_mp3music", {WithMode(0, mp3), Bytes(1, 1), Bytes(1, 3)}},
        // Two seed bytes for the reads, then the stream.
        {"fuzz_netframes",
         {NetStream(1, TestSupport::NetFrame(7, "") + TestSupport::NetFrame(9, "hello") +
                           TestSupport::NetFrame(11, "ab")),
          NetStream(2, TestSupport::NetFrame(3, std::string(300, 'x')) + TestSupport::NetFrameWithLength(1, 2, ""))}},
        {"fuzz_nettext", {NetStream(1, std::string("hi\0there\0par", 13))}},
        // Limit 5: the box's text, an insert, a replace inside a pair, a backspace, the return key.
        {"fuzz_textentry",
         {Text(5, std::string("\x04\x07" "ab\xF0\x9F\x98\x80" "c" "\x00\x01" "d" "\x01\x03\x00\x01x\x02\x03", 19)),
          Text(0, std::string("\x00\x03\xE2\x82\xFF\x02\x02", 7))}},
    };
    for (const Target& target : targets) {
        for (size_t i = 0; i < target.seeds.size(); ++i)
            TestSupport::WriteFile(folder + "/" + target.name + "/seed-" + std::to_string(i), target.seeds[i]);
    }
    return 0;
}
