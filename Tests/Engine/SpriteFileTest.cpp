// Sprite files: what the chunked and the XML forms store, the sprites built
// from them (base image, animations with their anchors, notifies), damaged
// and foreign files, and what a sprite does with a file that is no sprite.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Component/cu_ComponentService.h"
#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnmNotify_Sound.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_SpriteLoader.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "SpriteFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/SprtWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

using namespace Render2DTest;
using Core::SpriteLoader;
using TestSupport::SprtAnim;
using TestSupport::SprtFrame;
using TestSupport::SprtNotify;
using TestSupport::SprtXmlItem;

const uint32_t CHUNKED = 0x10000003;
const char* const FRAME_IMAGES[2] = {"img/8x8.tex", "img/16x16.tex"};

// Eight frames at a quarter of a second, each with its own anchor.
SprtAnim EightFrames(const std::string& name, float anchorBase)
{
    SprtAnim anim;
    anim.name = name;
    anim.interval = 0.25f;
    for (int i = 0; i < 8; ++i) {
        SprtFrame frame;
        frame.image = FRAME_IMAGES[i % 2];
        frame.anchor[0] = anchorBase + 0.01f * float(i);
        frame.anchor[1] = 1.0f - anchorBase;
        anim.frames.push_back(frame);
    }
    return anim;
}

SprtNotify Notify(uint32_t type, const std::string& anim, float time)
{
    SprtNotify notify;
    notify.type = type;
    notify.anim = anim;
    notify.time = time;
    return notify;
}

SprtXmlItem XmlBase(const std::string& image, const std::string& anchor)
{
    SprtXmlItem item;
    item.kind = SprtXmlItem::BASE;
    item.baseImage = image;
    item.anchorText = anchor;
    return item;
}

SprtXmlItem XmlAnimation(const SprtAnim& anim)
{
    SprtXmlItem item;
    item.kind = SprtXmlItem::ANIMATION;
    item.anim = anim;
    return item;
}

// A loader whose object is an entity but no sprite.
class QuadLoader : public CU::IObjectLoader
{
public:
    QuadLoader() : CU::IObjectLoader("quad") {}
    bool read(Vfs::DataStream&) override { return true; }
    CU::Component* createInstance() override { return Core::ColorQuad::create(Math::ColourValue::White, 1.0f, 1.0f); }
};

class QuadHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override { return new QuadLoader(); }
};

class SpriteFileTest : public SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers();
    }

    TestSupport::ScopedFileHandlers m_Handlers;

    static Utils::RefPtr<SpriteLoader> Read(const std::vector<unsigned char>& bytes, const char* name = "test.sprt")
    {
        Utils::RefPtr<SpriteLoader> loader(new SpriteLoader());
        loader->setFileName(name);
        u8* const copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* const stream = Vfs::DataStream::Create(name, copy, u32(bytes.size()));
        loader->read(*stream);
        delete stream;
        return loader;
    }

    Core::Sprite* Build(SpriteLoader& loader) { return Keep(static_cast<Core::Sprite*>(loader.createInstance())); }

    void WriteSprite(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        TestSupport::WriteFile(m_Folder + "/" + name, bytes);
        Remount();
    }

    static Core::SpriteAnim* Anim(Core::Sprite* sprite, const char* name)
    {
        return dynamic_cast<Core::SpriteAnim*>(sprite->getAnimation(Utils::String(name)));
    }

    // Every frame takes its anchor from the function of its index.
    template <class AnchorOf> static void ExpectAnchors(Core::SpriteAnim* anim, AnchorOf anchorOf, const char* what)
    {
        ASSERT_NE(nullptr, anim) << what;
        const std::vector<Core::SpriteAnim::FRAME>& frames = anim->getFrames();
        for (size_t i = 0; i < frames.size(); ++i) {
            const Math::Vector2 expected = anchorOf(i);
            EXPECT_FLOAT_EQ(expected.x, frames[i].m_AnchorPoint.x) << what << " frame " << i;
            EXPECT_FLOAT_EQ(expected.y, frames[i].m_AnchorPoint.y) << what << " frame " << i;
        }
    }
};

TEST_F(SpriteFileTest, ChunkedFileGivesAnimationsWithTheirAnchorsAndItsSoundAndNativeNotifies)
{
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float baseX = unit(random), baseY = unit(random);
    SCOPED_TRACE("base anchor " + std::to_string(baseX) + ", " + std::to_string(baseY));

    SprtNotify sound = Notify(1, "walk", 0.5f);
    sound.sound = "sfx/step.wav";
    sound.volume = 0.75f;
    sound.pitch = 1.5f;
    const std::vector<unsigned char> bytes = TestSupport::WriteSprt(
        CHUNKED, {{"BASE", TestSupport::SprtBase("img/32x32.tex", baseX, baseY)},
                  {"JUNK", {1, 2, 3, 4, 5, 6, 7}},
                  {"ANMS", TestSupport::SprtAnims({EightFrames("walk", 0.1f), EightFrames("run", 0.3f)})},
                  {"NOT2", TestSupport::SprtNotifies({sound, Notify(2, "run", 1.25f), Notify(7, "walk", 0.0f)})}});
    WriteSprite("hero.sprt", bytes);

    TestSupport::LogCapture log;
    Core::Sprite* const sprite = Keep(Core::Sprite::create(Utils::String("hero.sprt"), Utils::URect<int>()));
    ASSERT_NE(nullptr, sprite);
    EXPECT_FALSE(log.contains("hero.sprt"));
    EXPECT_EQ(Utils::String("hero.sprt"), sprite->getFileName());
    ASSERT_NE(nullptr, sprite->getBaseImage());
    EXPECT_EQ(Utils::String("img/32x32.tex"), sprite->getBaseImage()->m_FileName);
    EXPECT_EQ(Math::Vector2(baseX, baseY), sprite->getBaseAnchorPoint());
    EXPECT_EQ(Math::ColourValue::White, sprite->getColor());

    std::vector<Utils::String> names;
    sprite->getAnimationNames(names);
    EXPECT_EQ((std::vector<Utils::String>{Utils::String("run"), Utils::String("walk")}), names);
    for (const char* name : {"walk", "run"}) {
        Core::SpriteAnim* const anim = Anim(sprite, name);
        ASSERT_NE(nullptr, anim) << name;
        EXPECT_FLOAT_EQ(2.0f, anim->getLength()) << name;
        EXPECT_FLOAT_EQ(0.25f, anim->getFPS()) << name;
        ASSERT_EQ(8u, anim->getFrames().size()) << name;
        EXPECT_EQ(Utils::String("img/16x16.tex"), anim->getFrames()[1].m_pImage->m_FileName) << name;
        // The frames keep their own anchors, whatever the base anchor is.
        const float first = std::string(name) == "walk" ? 0.1f : 0.3f;
        ExpectAnchors(anim, [first](size_t i) { return Math::Vector2(first + 0.01f * float(i), 1.0f - first); }, name);
    }

    const std::vector<Core::AnimationNotify*>& walkNotifies = Anim(sprite, "walk")->getNotifies();
    ASSERT_EQ(1u, walkNotifies.size()) << "type 7 makes nothing";
    const Core::AnmNotify_Sound* const step = dynamic_cast<const Core::AnmNotify_Sound*>(walkNotifies[0]);
    ASSERT_NE(nullptr, step);
    EXPECT_EQ(Utils::String("sfx/step.wav"), step->getSoundFile());
    EXPECT_FLOAT_EQ(0.75f, step->getSoundVolume());
    EXPECT_FLOAT_EQ(1.5f, step->getSoundPitch());
    EXPECT_FLOAT_EQ(0.5f, step->getTime());
    const std::vector<Core::AnimationNotify*>& runNotifies = Anim(sprite, "run")->getNotifies();
    ASSERT_EQ(1u, runNotifies.size());
    EXPECT_EQ(u32(Core::AnimationNotify::TYPE_NATIVE_CODE), runNotifies[0]->getType());
    EXPECT_FLOAT_EQ(1.25f, runNotifies[0]->getTime());

    // The loader keeps the file as read: the unknown chunk and type 7 leave nothing.
    Utils::RefPtr<SpriteLoader> loader = Read(bytes);
    ASSERT_EQ(2u, loader->getAnimations().size());
    EXPECT_TRUE(loader->getAnimations()[0]->m_bHasAnchors);
    ASSERT_EQ(2u, loader->getNotifies().size());
    EXPECT_EQ(1, loader->getNotifies()[0]->m_nType);
    EXPECT_EQ(2, loader->getNotifies()[1]->m_nType);
}

TEST_F(SpriteFileTest, XmlFramesTakeTheBaseAnchorWhereverBaseStands)
{
    SprtAnim walk;
    walk.name = "walk";
    walk.interval = 0.25f;
    walk.frames.assign(8, SprtFrame{"img/8x8.tex", {0.9f, 0.9f}}); // XML stores no frame anchors
    SprtAnim idle;
    idle.name = "idle";
    idle.writeInterval = false;
    idle.frames = {SprtFrame{"img/16x16.tex", {}}, SprtFrame{"img/8x8.tex", {}}};
    const std::vector<SprtXmlItem> items = {XmlAnimation(walk), XmlAnimation(idle), XmlBase("img/32x32.tex", "0.25,0.75")};

    for (const char* version : {"268435457", "268435458"}) {
        SCOPED_TRACE(version);
        WriteSprite("hero.sprt", TestSupport::WriteSprtXml(version, items));
        Core::Sprite* const sprite = Keep(Core::Sprite::create(Utils::String("hero.sprt"), Utils::URect<int>()));
        ASSERT_NE(nullptr, sprite);
        EXPECT_EQ(Utils::String("img/32x32.tex"), sprite->getBaseImage()->m_FileName);
        EXPECT_EQ(Math::Vector2(0.25f, 0.75f), sprite->getBaseAnchorPoint());
        EXPECT_FLOAT_EQ(2.0f, Anim(sprite, "walk")->getLength());
        EXPECT_FLOAT_EQ(1.0f, Anim(sprite, "idle")->getFPS()) << "no FPS: a second a frame";
        EXPECT_FLOAT_EQ(2.0f, Anim(sprite, "idle")->getLength());
        for (const char* name : {"walk", "idle"})
            ExpectAnchors(Anim(sprite, name), [](size_t) { return Math::Vector2(0.25f, 0.75f); }, name);
    }
}

TEST_F(SpriteFileTest, XmlBaseElementsReadAsTheFormSays)
{
    struct Case
    {
        const char* what;
        std::vector<SprtXmlItem> items;
        const char* image;
        Math::Vector2 anchor;
    };
    SprtXmlItem noFile = XmlBase("", "0.1,0.2");
    noFile.writeFile = false;
    const Case cases[] = {
        {"a later Base sets the name anew", {XmlBase("img/8x8.tex", "0.1,0.2"), noFile}, "", {0.1f, 0.2f}},
        {"no anchor keeps the one before", {XmlBase("img/8x8.tex", "0.1,0.2"), XmlBase("img/8x8.tex", "")}, "img/8x8.tex", {0.1f, 0.2f}},
        {"an unparsable anchor keeps it too", {XmlBase("img/8x8.tex", "left,top")}, "img/8x8.tex", {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        Utils::RefPtr<SpriteLoader> loader = Read(TestSupport::WriteSprtXml("268435457", c.items));
        EXPECT_EQ(Utils::String(c.image), loader->getBaseImage()) << c.what;
        EXPECT_EQ(c.anchor, loader->getBaseAnchorPoint()) << c.what;
    }
}

TEST_F(SpriteFileTest, RefusedFilesLogTheirLineAndLeaveTheLoaderEmpty)
{
    const std::vector<unsigned char> animations = TestSupport::SprtAnims({EightFrames("walk", 0.1f)});
    std::vector<unsigned char> cut = TestSupport::WriteSprt(
        CHUNKED, {{"BASE", TestSupport::SprtBase("img/8x8.tex", 0.0f, 1.0f)}, {"ANMS", animations}});
    cut.resize(cut.size() - 5);
    std::vector<unsigned char> huge = TestSupport::WriteSprt(CHUNKED, {{"ANMS", {0xFF, 0xFF, 0xFF, 0x7F}}});
    const std::string text = "<Sprite Version=\"0x10000001\"><Base><File>img/8x8.tex</File></Base></Sprite>";
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* line;      // the whole line, else empty
        const char* fragment;  // part of a line, else empty
        const char* baseImage; // what stays
    };
    const Case cases[] = {
        {"another chunked version", TestSupport::WriteSprt(0x10000002, {{"BASE", TestSupport::SprtBase("img/8x8.tex", 0, 0)}}),
         "Loading Sprite file [test.sprt] failed, not a valid Sprite file.", "", ""},
        {"no XML", {'n', 'o', 't', ' ', 'x', 'm', 'l', '!', '!'}, "Loading sprite file [test.sprt] failed, not a valid sprite file.", "", ""},
        {"shorter than a header", {'<', 'a'}, "Loading sprite file [test.sprt] failed, not a valid sprite file.", "", ""},
        {"a version written in hex reads as 0", std::vector<unsigned char>(text.begin(), text.end()), "", "", ""},
        {"a chunk cut short keeps what came before", cut, "", "not a valid Sprite file: chunk 0x534D4E41", "img/8x8.tex"},
        {"a count beyond the bytes", huge, "", "animation count 2147483647", ""},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        Utils::RefPtr<SpriteLoader> loader = Read(c.bytes);
        if (*c.line) {
            EXPECT_TRUE(log.has(c.line)) << c.what;
        }
        if (*c.fragment) {
            EXPECT_TRUE(log.contains(c.fragment)) << c.what;
        }
        if (!*c.line && !*c.fragment) {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        }
        EXPECT_EQ(Utils::String(c.baseImage), loader->getBaseImage()) << c.what;
        EXPECT_TRUE(loader->getAnimations().empty()) << c.what;
        EXPECT_TRUE(loader->getNotifies().empty()) << c.what;
    }
}

TEST_F(SpriteFileTest, ReplacedSurplusAndRefusedAnimationsAreReleased)
{
    // A second "ANMS" replaces three entries by one; the sanitizer's leak
    // check sees the three go.
    SprtAnim empty;
    empty.name = "empty";
    SprtAnim again = EightFrames("walk", 0.4f);
    const std::vector<unsigned char> bytes = TestSupport::WriteSprt(
        CHUNKED, {{"ANMS", TestSupport::SprtAnims({EightFrames("a", 0.1f), EightFrames("b", 0.1f), EightFrames("c", 0.1f)})},
                  {"ANMS", TestSupport::SprtAnims({EightFrames("walk", 0.2f), empty, again})},
                  {"NOT2", TestSupport::SprtNotifies({Notify(2, "walk", 0.0f), Notify(2, "nowhere", 0.0f)})}});
    Utils::RefPtr<SpriteLoader> loader = Read(bytes);
    ASSERT_EQ(3u, loader->getAnimations().size());
    EXPECT_EQ(Utils::String("walk"), loader->getAnimations()[0]->m_Name);

    TestSupport::LogCapture log;
    Core::Sprite* const first = Build(*loader);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(log.has("SpriteAnim::alloc: Empty frames passed."));
    std::vector<Utils::String> names;
    first->getAnimationNames(names);
    EXPECT_EQ(std::vector<Utils::String>{Utils::String("walk")}, names);
    // The first of two animations of one name stays; the second is released.
    ExpectAnchors(Anim(first, "walk"), [](size_t i) { return Math::Vector2(0.2f + 0.01f * float(i), 0.8f); }, "walk");
    EXPECT_EQ(1u, Anim(first, "walk")->getNotifies().size()) << "a notify on no animation is released";

    // A second build gets its own animations and notifies.
    Core::Sprite* const second = Build(*loader);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(Anim(first, "walk"), Anim(second, "walk"));
    ASSERT_EQ(1u, Anim(second, "walk")->getNotifies().size());
    EXPECT_NE(Anim(first, "walk")->getNotifies()[0], Anim(second, "walk")->getNotifies()[0]);
}

TEST_F(SpriteFileTest, AFileThatGivesNoSpriteIsReleasedAndTheSpriteFallsBack)
{
    QuadHandler quads;
    m_Handlers.Add("tquad", &quads);
    WriteSprite("thing.tquad", {1});
    WriteSprite("hero.sprt", TestSupport::WriteSprt(CHUNKED, {{"BASE", TestSupport::SprtBase("img/8x8.tex", 0, 0)}}));
    TestSupport::LogCapture log;

    // The quad the loader makes is released, not taken as the sprite.
    EXPECT_EQ(nullptr, Core::Sprite::create(Utils::String("thing.tquad"), Utils::URect<int>()));
    EXPECT_TRUE(log.has("Sprite::create: [thing.tquad] gives no sprite."));

    // A sprite record naming such a file makes an empty sprite showing the missing image.
    CU::IValueSet values;
    values.add<Utils::String>("FileName", Utils::String("thing.tquad"));
    Core::Sprite* const recorded =
        dynamic_cast<Core::Sprite*>(CU::ComponentService::getInstance()->CreateObject("Core.Sprite", &values));
    ASSERT_NE(nullptr, recorded);
    Keep(recorded);
    ASSERT_NE(nullptr, recorded->getBaseImage());
    EXPECT_EQ(Utils::String("core/image_missing.tex"), recorded->getBaseImage()->m_FileName);

    // Reloading from such a file goes as for a file without loader: the
    // sprite keeps its image and no name it does not show.
    Core::Sprite* const sprite = Keep(Core::Sprite::create(Utils::String("hero.sprt"), Utils::URect<int>()));
    ASSERT_NE(nullptr, sprite);
    log.clear();
    EXPECT_TRUE(sprite->setFileName(Utils::String("thing.tquad")));
    EXPECT_TRUE(log.has("Sprite::setFileName: [thing.tquad] is no sprite file."));
    EXPECT_EQ(Utils::String("hero.sprt"), sprite->getFileName());
    EXPECT_EQ(Utils::String("img/8x8.tex"), sprite->getBaseImage()->m_FileName);

    // The sprite loader fills sprites only.
    CU::IObjectLoader* const loaded = CU::LoaderRegistry::getInstance()->Load(Utils::String("hero.sprt"));
    Utils::RefPtr<SpriteLoader> loader(dynamic_cast<SpriteLoader*>(loaded));
    ASSERT_NE(nullptr, loader.get());
    Core::ColorQuad* const quad = Keep(Core::ColorQuad::create(Math::ColourValue::White, 1.0f, 1.0f));
    const Utils::String quadFile = quad->getFileName();
    log.clear();
    loader->buildInstance(quad);
    EXPECT_TRUE(log.has("Sprite file [hero.sprt] builds sprites only; the object is left as it was."));
    EXPECT_EQ(quadFile, quad->getFileName());
}

} // namespace
