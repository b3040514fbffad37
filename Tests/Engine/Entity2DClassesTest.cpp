// The 2D entities made by class name from stored values: what each descriptor
// reads first, which stored values reach the object and in what order.
#include <gtest/gtest.h>

#include <cstring>

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "SpriteFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ObjFileWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {

using namespace Render2DTest;
using TestSupport::ObjFileWriter;

class Entity2DClassesTest : public SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        Core::RegisterEngineClasses();
    }

    CU::Component* Make(const char* className, CU::IValueSet* values)
    {
        return CU::ComponentService::getInstance()->CreateObject(className, values);
    }

    static CU::FClass* Descriptor(const char* className)
    {
        return CU::ComponentService::getInstance()->FindClass(Utils::String(className));
    }

    static std::vector<std::string> Keys(const char* className)
    {
        std::vector<std::string> keys;
        for (const Utils::String& key : Descriptor(className)->getPropertyKeys())
            keys.push_back(key.c_str());
        return keys;
    }

    // The sprite of a one-object "obj" file holding a sprite over a picture
    // with the values given.
    Core::Sprite* LoadSpriteObj(const char* file, ObjFileWriter::Object sprite)
    {
        ObjFileWriter writer;
        ObjFileWriter::Object root{0, "Core.GameObject", {}};
        root.m_Values.String("Name", "holder");
        sprite.m_nId = 1;
        sprite.m_ClassName = "Core.Sprite";
        writer.Cont({root, sprite}).Binds({{1, 0, ObjFileWriter::BIND_COMPONENT}});
        // The engine's own "obj" reader, not through the registry: suites
        // register their own handler for the extension and the first one stays.
        Core::GameObjHandler handler;
        CU::IObjectLoader* const loader = handler.createLoader();
        const std::vector<uint8_t>& bytes = writer.Bytes();
        u8* const buffer = new u8[bytes.size()];
        std::memcpy(buffer, bytes.data(), bytes.size());
        Vfs::DataStream* const stream = Vfs::DataStream::Create(Utils::String(file), buffer, u32(bytes.size()));
        const bool read = loader && stream && loader->read(*stream);
        delete stream;
        if (loader && !read) {
            loader->Release();
            return nullptr;
        }
        if (!loader)
            return nullptr;
        Core::GameObject* const holder = dynamic_cast<Core::GameObject*>(loader->createInstance());
        loader->Release();
        if (!holder)
            return nullptr;
        m_pRoot->addChild(holder); // the root takes the reference
        return dynamic_cast<Core::Sprite*>(holder->getAttachedObject());
    }
};

TEST_F(Entity2DClassesTest, KeysComeInRegistrationOrderAndOnlySpritesBlend)
{
    EXPECT_EQ((std::vector<std::string>{"InitVisible", "FileName", "EditTxArea", "TextureArea", "AnchorPoint", "Color",
                                        "FlipX", "FlipY", "AnimName", "BlendType", "SrcFunc", "DstFunc"}),
              Keys("Core.Sprite"));
    EXPECT_EQ((std::vector<std::string>{"InitVisible", "Size", "AnchorPoint", "Color"}), Keys("Core.ColorQuad"));
    EXPECT_EQ((std::vector<std::string>{"InitVisible", "TimerType", "FileName", "Progress"}), Keys("Core.ProgressTimer"));
    EXPECT_EQ((std::vector<std::string>{"InitVisible", "FontName", "FontSize", "Label", "LangTag", "AnchorPoint",
                                        "Color", "CaseSensitive"}),
              Keys("Core.TextLabel"));
    EXPECT_EQ((std::vector<std::string>{"InitVisible", "FileName", "FrameSize", "SheetSize"}), Keys("Core.SpriteSheet"));
    EXPECT_EQ((std::vector<std::string>{"InitVisible"}), Keys("Core.Simple2D"));
}

TEST_F(Entity2DClassesTest, ChoiceListsAppendOrReplaceAsEachListDoes)
{
    std::vector<Utils::String> names{Utils::String("kept")};
    Descriptor("Core.Sprite")->findProperty(Utils::String("SrcFunc"))->getChoices(nullptr, names);
    ASSERT_EQ(12u, names.size());
    EXPECT_EQ(Utils::String("kept"), names[0]);
    EXPECT_EQ(Utils::String("SRC_ALPHA_SATURATE"), names[11]);

    names.assign(1, Utils::String("dropped"));
    Descriptor("Core.ProgressTimer")->findProperty(Utils::String("TimerType"))->getChoices(nullptr, names);
    ASSERT_EQ(6u, names.size());
    EXPECT_EQ(Utils::String("Radial CCW"), names[0]);
    names.assign(1, Utils::String("dropped"));
    Descriptor("Core.TextLabel")->findProperty(Utils::String("CaseSensitive"))->getChoices(nullptr, names);
    EXPECT_EQ((std::vector<Utils::String>{Utils::String("None"), Utils::String("Upper"), Utils::String("Lower")}), names);
}

TEST_F(Entity2DClassesTest, CustomFactorsAreKeptOnlyWhenTheBlendTypeComesFirst)
{
    ObjFileWriter::Object typeFirst{};
    typeFirst.m_Values.String("FileName", "img/16x16.tex").U32("BlendType", 2).U32("SrcFunc", 1).U32("DstFunc", 1);
    Core::Sprite* const custom = LoadSpriteObj("custom.obj", typeFirst);
    ASSERT_NE(nullptr, custom);
    EXPECT_EQ(u32(Core::Simple2D::BLEND_TYPE_CUSTOM), custom->getBlendType());
    EXPECT_EQ(1u, custom->getSrcBlend());
    EXPECT_EQ(1u, custom->getDstBlend());

    Core::Sprite* const plain = Keep(Core::Sprite::create(Utils::String("img/16x16.tex"), Utils::URect<int>()));
    ObjFileWriter::Object factorsFirst{};
    factorsFirst.m_Values.String("FileName", "img/16x16.tex").U32("SrcFunc", 1).U32("DstFunc", 1).U32("BlendType", 2);
    Core::Sprite* const reversed = LoadSpriteObj("reversed.obj", factorsFirst);
    ASSERT_NE(nullptr, reversed);
    EXPECT_EQ(u32(Core::Simple2D::BLEND_TYPE_CUSTOM), reversed->getBlendType());
    EXPECT_EQ(plain->getSrcBlend(), reversed->getSrcBlend()) << "factors stored before the type are dropped";
    EXPECT_EQ(plain->getDstBlend(), reversed->getDstBlend());
    EXPECT_NE(1u, reversed->getSrcBlend());
}

TEST_F(Entity2DClassesTest, SpriteRecordsReadTheFileAndTheEditFlagFirst)
{
    CU::IValueSet values;
    values.add<Utils::String>("FileName", Utils::String("img/32x32.tex"));
    values.add<bool>("EditTxArea", true);
    values.add<Utils::URect<int>>("TextureArea", Utils::URect<int>(0, 0, 16, 8));
    values.add<Math::Vector2>("AnchorPoint", Math::Vector2(0.0f, 0.0f));
    Core::Sprite* const sprite = dynamic_cast<Core::Sprite*>(Make("Core.Sprite", &values));
    ASSERT_NE(nullptr, sprite);
    Keep(sprite);
    EXPECT_EQ(Utils::String("img/32x32.tex"), sprite->getFileName());
    EXPECT_TRUE(sprite->getEditTextureArea());
    EXPECT_EQ(Utils::URect<int>(0, 0, 16, 8), sprite->getTextureArea());
    EXPECT_EQ(Math::Vector2(0.0f, 0.0f), sprite->getAnchorPoint()) << "a texture sprite takes the stored anchor";
    CU::FClass* const descriptor = Descriptor("Core.Sprite");
    EXPECT_EQ(Utils::String("tex"), descriptor->findProperty(Utils::String("FileName"))->getUsage(sprite));

    // Adjusting keeps the area of an edited sprite and drops it otherwise.
    CU::IValueSet adjusted;
    adjusted.add<Utils::URect<int>>("TextureArea", Utils::URect<int>(0, 0, 4, 4));
    descriptor->adjustValues(sprite, &adjusted);
    EXPECT_NE(nullptr, adjusted.findValue("TextureArea"));
    Core::Sprite* const unedited = Keep(Core::Sprite::create(Utils::String("img/32x32.tex"), Utils::URect<int>()));
    descriptor->adjustValues(unedited, &adjusted);
    EXPECT_EQ(nullptr, adjusted.findValue("TextureArea"));
}

TEST_F(Entity2DClassesTest, AnimNameStopsOnEmptyAndOtherwiseBecomesTheCurrentName)
{
    Core::Sprite* const sprite = Keep(Core::Sprite::create(Utils::String("img/16x16.tex"), Utils::URect<int>()));
    CU::FClass* const descriptor = Descriptor("Core.Sprite");
    CU::IValueSet values;
    values.add<Utils::String>("AnimName", Utils::String("nowhere"));
    descriptor->applyValues(sprite, &values);
    EXPECT_EQ(Utils::String("nowhere"), sprite->getCurrentAnimationName());
    EXPECT_TRUE(sprite->getRunningAnimations().empty());
    std::vector<Utils::String> names;
    descriptor->findProperty(Utils::String("AnimName"))->getChoices(sprite, names);
    EXPECT_EQ(std::vector<Utils::String>{Utils::String()}, names);
}

TEST_F(Entity2DClassesTest, FactoryClassesApplyNoStoredValuesAndQuadsTruncateTheirSize)
{
    CU::IValueSet hidden;
    hidden.add<Utils::String>("FileName", Utils::String("img/16x16.tex"));
    hidden.add<u32>("TimerType", 2u);
    hidden.add<float>("Progress", 40.0f);
    hidden.add<bool>("InitVisible", false);
    Core::ProgressTimer* const timer = dynamic_cast<Core::ProgressTimer*>(Make("Core.ProgressTimer", &hidden));
    ASSERT_NE(nullptr, timer);
    Keep(timer);
    EXPECT_TRUE(timer->isVisible()) << "the stored InitVisible is not applied";
    EXPECT_EQ(2u, timer->getType());
    EXPECT_FLOAT_EQ(40.0f, timer->getProgress());

    Core::ColorQuad* const quad = dynamic_cast<Core::ColorQuad*>(Make("Core.ColorQuad", nullptr));
    ASSERT_NE(nullptr, quad);
    Keep(quad);
    EXPECT_EQ(Math::Vector2(1.0f, 1.0f), quad->getSize());
    quad->setSize(Math::Vector2(2.9f, 3.9f));
    const CU::TProperty<Utils::Dim<int>>* size = Descriptor("Core.ColorQuad")->findProperty<Utils::Dim<int>>(Utils::String("Size"));
    ASSERT_NE(nullptr, size);
    EXPECT_EQ(Utils::Dim<int>(2, 3), size->getValue(quad));
}

// The cell list as stored: a count, then (x, y, column, row) per cell.
std::vector<u8> Cells(u32 count, std::initializer_list<i32> words)
{
    std::vector<u8> bytes;
    TestSupport::ValueSetWriter::PutU32(bytes, count);
    for (i32 word : words)
        TestSupport::ValueSetWriter::PutU32(bytes, u32(word));
    return bytes;
}

TEST_F(Entity2DClassesTest, SheetCellsArePlacedFromTheGridAndOnlyTheCellsTheRecordHolds)
{
    WritePicture("img/128x64.tex", 128, 64);
    Remount();
    CU::FClass* const descriptor = Descriptor("Core.SpriteSheet");

    CU::Component::CreateData frame;
    frame.m_pValues = new CU::IValueSet();
    frame.m_pValues->add<Utils::String>("FileName", Utils::String("ui/panel.frm"));
    descriptor->createInstance(&frame);
    EXPECT_EQ(nullptr, frame.m_pObject) << "only images make sheets";

    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
        u32 quads;
    };
    const Case cases[] = {
        {"one cell", Cells(1, {2, 1, 3, 0}), 1},
        {"count beyond the bytes", Cells(1000, {2, 1, 3, 0, 0, 0}), 1},
        {"no cells", Cells(0, {}), 0},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        CU::Component::CreateData record;
        record.m_pValues = new CU::IValueSet();
        record.m_pValues->add<Utils::String>("FileName", Utils::String("img/128x64.tex"));
        record.m_pValues->add<Utils::Dim<int>>("SheetSize", Utils::Dim<int>(4, 2));
        record.setExtraBytes(c.bytes.data(), u32(c.bytes.size()));
        descriptor->createInstance(&record);
        Core::SpriteSheet* const sheet = dynamic_cast<Core::SpriteSheet*>(record.m_pObject);
        ASSERT_NE(nullptr, sheet) << c.name;
        Keep(sheet);
        EXPECT_EQ(32, sheet->getGridInfo()->m_nCellWidth) << c.name;
        EXPECT_EQ(c.quads * 4, sheet->getVertexCount()) << c.name;
        if (c.quads == 1) {
            EXPECT_EQ(Math::Vector3(64, 32, 0), sheet->getBoundingBox().getMinimum()) << c.name;
            EXPECT_EQ(Math::Vector3(96, 64, 0), sheet->getBoundingBox().getMaximum()) << c.name;
        }
    }
}

} // namespace
