// The conversion of legacy window records, on records made by hand: each case
// files records with a "ClassID" as the legacy readers leave them, converts and
// reads the records and binds back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_FuiLoader.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "TestSupport/LogCapture.h"

using Core::FuiLoader;
typedef CU::Component::CreateData Record;

namespace {

constexpr u32 NO_OBJECT = 0xFFFFFFFF;
constexpr u32 FIRST_NEW_ID = 100; // the name map's counter when the conversion starts

class LegacyConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        reset();
    }
    void TearDown() override { m_pLoader->Release(); }

    void reset()
    {
        if (m_pLoader)
            m_pLoader->Release();
        m_pLoader = new FuiLoader();
        m_pLoader->setFileName(Utils::String("old.wnd"));
        m_Names = Core::NameToObjId(Utils::String("window"));
        m_Names.m_nNextId = FIRST_NEW_ID;
    }

    // A record as a legacy reader files it: its values and the "ClassID" of the
    // class name (none for null), linked as a child when a parent is given.
    CU::IValueSet& add(u32 id, const char* className, u32 parent = NO_OBJECT)
    {
        CU::IValueSet* const values = new CU::IValueSet();
        if (className)
            values->add("ClassID", CU::FClass::hashName(className));
        m_pLoader->addRecord(id, Utils::String(), values);
        m_pLoader->setBind(id, parent, CU::IObjectLoader::BIND_CHILD);
        return *values;
    }
    // The old image, bar and label controls share these.
    static CU::IValueSet& placed(CU::IValueSet& values, const char* name)
    {
        values.add("Name", Utils::String(name));
        values.add("Pos", Math::Vector2(10.0f, 20.0f));
        values.add("Rot", 90.0f);
        values.add("Scl", Math::Vector2(2.0f, 3.0f));
        return values;
    }
    static CU::IValueSet& buttonText(CU::IValueSet& values)
    {
        values.add("CustomSnd", Utils::String("click.wav"));
        values.add("AnchorPoint", Math::Vector2(0.25f, 0.75f));
        values.add("Color", Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
        values.add("FontName", Utils::String("font.ttf"));
        values.add("FontSize", 14u);
        values.add("Label", Utils::String("Go"));
        values.add("LangTag", Utils::String("go_tag"));
        return values;
    }

    void convert(bool bCutScenes = true) { FuiLoader::ConvertLegacyObjects(*m_pLoader, bCutScenes, m_Names); }

    Record* record(u32 id) const { return m_pLoader->findRecord(id); }
    std::string className(u32 id) const
    {
        const Record* const found = record(id);
        return found ? std::string(found->m_ClassName) : std::string("<none>");
    }
    template <class T> const T* value(u32 id, const char* key) const
    {
        const Record* const found = record(id);
        return found && found->m_pValues ? found->m_pValues->find<T>(key) : nullptr;
    }
    // The ids of the records bound to the parent with the kind, in bind order.
    std::vector<u32> bound(u32 parent, u32 kind) const
    {
        std::vector<Record*> records;
        if (kind == CU::IObjectLoader::BIND_CHILD)
            m_pLoader->getChildRecords(parent, records);
        else
            m_pLoader->getComponentRecords(parent, records);
        std::vector<u32> ids;
        for (const Record* const found : records)
            ids.push_back(found->m_nObjectId);
        return ids;
    }
    std::vector<u32> components(u32 parent) const { return bound(parent, CU::IObjectLoader::BIND_COMPONENT); }
    std::vector<u32> children(u32 parent) const { return bound(parent, CU::IObjectLoader::BIND_CHILD); }

    FuiLoader* m_pLoader = nullptr;
    Core::NameToObjId m_Names{Utils::String("window")};
    TestSupport::LogCapture m_Log;
};

TEST_F(LegacyConversion, AnImageBecomesANodeThatKeepsItsIdAndHoldsTheEntity)
{
    add(1, "Core.FuiWindowLayer");
    CU::IValueSet& image = placed(add(5, "Core.FuiImage", 1), "img");
    image.add("InitVisible", false);
    image.add("ImageType", 3u);
    image.add("RenderType", 2u);
    image.add("AccurateHit", true);
    convert();

    // The node takes the image's id, so the image's old link now places the node.
    EXPECT_EQ(className(5), "Core.Node");
    EXPECT_EQ(children(1), std::vector<u32>{5});
    ASSERT_NE(value<Utils::String>(5, "Name"), nullptr);
    EXPECT_EQ(*value<Utils::String>(5, "Name"), "img");
    EXPECT_EQ(*value<u32>(5, "Layer"), 0u);
    EXPECT_FALSE(*value<bool>(5, "InitVisible"));
    EXPECT_EQ(*value<Math::Vector3>(5, "Position"), Math::Vector3(10.0f, 20.0f, 0.0f));
    const Math::Quaternion& turn = *value<Math::Quaternion>(5, "Orientation");
    EXPECT_NEAR(turn.w, 0.70710678f, 1e-5f);
    EXPECT_NEAR(turn.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turn.y, 0.0f, 1e-6f);
    EXPECT_NEAR(turn.z, 0.70710678f, 1e-5f);
    EXPECT_EQ(*value<Math::Vector3>(5, "Scale"), Math::Vector3(2.0f, 3.0f, 1.0f));

    // New records take the counter in the order they are made: the image, its
    // material, the node's responder.
    EXPECT_EQ(components(5), (std::vector<u32>{FIRST_NEW_ID, FIRST_NEW_ID + 2}));
    EXPECT_EQ(className(FIRST_NEW_ID), "Core.ColorQuad");
    EXPECT_TRUE(*value<bool>(FIRST_NEW_ID, "InitVisible")) << "the node carries the visibility";
    EXPECT_EQ(components(FIRST_NEW_ID), std::vector<u32>{FIRST_NEW_ID + 1});
    EXPECT_EQ(className(FIRST_NEW_ID + 1), "Core.Material2D");
    EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID + 1, "MaterialName"), "GrayScale");
    EXPECT_EQ(className(FIRST_NEW_ID + 2), "Core.FuiResponder");
    EXPECT_TRUE(*value<bool>(FIRST_NEW_ID + 2, "AccurateHit"));
    EXPECT_EQ(m_Names.m_nNextId, FIRST_NEW_ID + 3);
    EXPECT_TRUE(m_Log.lines().empty());
}

TEST_F(LegacyConversion, ImageTypeChoosesTheEntityAndRenderTypeTheMaterial)
{
    struct Case
    {
        u32 imageType;
        u32 renderType; // NO_OBJECT: no value
        const char* entity;
        const char* material; // "" no values; null no material
        std::vector<const char*> materialKeys;
    };
    const Case cases[] = {
        {1, NO_OBJECT, "Core.Sprite", nullptr, {}},
        {2, 0, "Core.Sprite", nullptr, {}},
        {2, 1, "Core.Sprite", "Mask", {"MaterialName", "MaskMap"}},
        {3, 3, "Core.ColorQuad", "Embossed", {"MaterialName"}},
        {4, 4, "Core.Skeleton2D", "UVNoise", {"MaterialName", "NoiseMap", "Param"}},
        {5, 2, "Core.ParticleSystem2D", "GrayScale", {"MaterialName"}},
        // Unknown image types keep the retired class: the node is made all the same.
        {0, 7, "Core.FuiImage", "", {}},
        {6, NO_OBJECT, "Core.FuiImage", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image type " << c.imageType << ", render type " << c.renderType);
        reset();
        CU::IValueSet& image = placed(add(5, "Core.FuiImage"), "img");
        image.add("ImageType", c.imageType);
        if (c.renderType != NO_OBJECT)
            image.add("RenderType", c.renderType);
        image.add("MaskMap", Utils::String("mask.png"));
        image.add("UVNoiseMap", Utils::String("noise.png"));
        image.add("UVNoiseSpeed", Math::Vector2(1.0f, 2.0f));
        image.add("UVNoisePower", Math::Vector3(3.0f, 4.0f, 9.0f));
        convert();
        EXPECT_EQ(className(5), "Core.Node");
        EXPECT_EQ(className(FIRST_NEW_ID), c.entity);
        if (!c.material) {
            EXPECT_TRUE(components(FIRST_NEW_ID).empty());
            continue;
        }
        ASSERT_EQ(components(FIRST_NEW_ID), std::vector<u32>{FIRST_NEW_ID + 1});
        const Record* const material = record(FIRST_NEW_ID + 1);
        EXPECT_EQ(material->m_ClassName, "Core.Material2D");
        ASSERT_EQ(material->m_pValues->size(), c.materialKeys.size());
        for (u32 i = 0; i < material->m_pValues->size(); ++i)
            EXPECT_EQ(material->m_pValues->at(i)->getName(), c.materialKeys[i]);
        if (!c.materialKeys.empty()) {
            EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID + 1, "MaterialName"), c.material);
        }
        if (c.renderType == 1) {
            EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID + 1, "MaskMap"), "mask.png");
        }
        if (c.renderType == 4) {
            EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID + 1, "NoiseMap"), "noise.png");
            EXPECT_EQ(*value<Math::Vector4>(FIRST_NEW_ID + 1, "Param"), Math::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
        }
    }
}

TEST_F(LegacyConversion, AnImageWithoutVisibilityGivesAVisibleNodeAndAnEntityWithoutTheValue)
{
    CU::IValueSet& image = placed(add(5, "Core.FuiImage"), "img");
    image.add("ImageType", 1u);
    convert();
    EXPECT_TRUE(*value<bool>(5, "InitVisible"));
    EXPECT_EQ(value<bool>(FIRST_NEW_ID, "InitVisible"), nullptr);
}

TEST_F(LegacyConversion, ProgressBarsAndTextLabelsAreWrappedTooWithTheirOwnValues)
{
    CU::IValueSet& bar = placed(add(5, "Core.FuiProgressBar"), "bar");
    bar.add("BarType", 2u);
    bar.add("BarImage", Utils::String("bar.png"));
    CU::IValueSet& label = placed(add(6, "Core.FuiTextLabel"), "text");
    label.add("EffectType", 2u);
    label.add("OutlineColor", Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f)); // no thickness
    label.add("RenderType", 3u);
    CU::IValueSet& field = add(7, "Core.FuiTextField");
    field.add("EffectType", 1u);
    field.add("ShadowColor", Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    field.add("ShadowOffset", Math::Vector2(2.0f, -2.0f));
    convert();

    EXPECT_EQ(className(5), "Core.Node");
    EXPECT_EQ(className(FIRST_NEW_ID), "Core.ProgressTimer");
    EXPECT_EQ(*value<u32>(FIRST_NEW_ID, "TimerType"), 2u);
    EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID, "FileName"), "bar.png");

    // The label's effect and material are components of the label itself.
    EXPECT_EQ(className(6), "Core.Node");
    EXPECT_EQ(className(FIRST_NEW_ID + 1), "Core.TextLabel");
    EXPECT_EQ(components(FIRST_NEW_ID + 1), (std::vector<u32>{FIRST_NEW_ID + 2, FIRST_NEW_ID + 3}));
    EXPECT_EQ(className(FIRST_NEW_ID + 2), "Core.OutlinedTE");
    ASSERT_EQ(record(FIRST_NEW_ID + 2)->m_pValues->size(), 1u) << "the thickness keeps the effect's default";
    EXPECT_EQ(*value<Math::ColourValue>(FIRST_NEW_ID + 2, "Color"), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID + 3, "MaterialName"), "Embossed");

    // A text field keeps its id and class; its effect is its own component.
    EXPECT_EQ(className(7), "Core.FuiTextField");
    EXPECT_EQ(components(7), std::vector<u32>{FIRST_NEW_ID + 4});
    EXPECT_EQ(className(FIRST_NEW_ID + 4), "Core.ShadowedTE");
    EXPECT_EQ(*value<Math::Vector2>(FIRST_NEW_ID + 4, "Offset"), Math::Vector2(2.0f, -2.0f));
}

TEST_F(LegacyConversion, ButtonsSplitTheirTextIntoALabelAndGetAResponder)
{
    CU::IValueSet& simple = buttonText(add(5, "Core.FuiButton"));
    simple.add("ButtonType", 0u);
    simple.add("TextAnchor", Math::Vector2(0.0f, 1.0f)); // carried already: wins
    simple.add("EffectType", 2u);
    simple.add("OutlineColor", Math::ColourValue(1.0f, 1.0f, 0.0f, 1.0f));
    simple.add("OutlineThickness", 3);
    simple.add("AccurateHit", true);
    buttonText(add(6, "Core.FuiButton")).add("ButtonType", 1u);
    CU::IValueSet& object = add(7, "Core.FuiButton");
    object.add("ButtonType", 2u);
    object.add("CustomSnd", Utils::String("obj.wav"));
    CU::IValueSet& unknown = add(8, "Core.FuiButton");
    unknown.add("ButtonType", 5u);
    unknown.add("CustomSnd", Utils::String("five.wav"));
    convert();

    EXPECT_EQ(className(5), "Core.FuiSimpleButton");
    EXPECT_EQ(*value<Math::Vector2>(5, "AnchorPoint"), Math::Vector2(0.5f, 0.5f));
    EXPECT_EQ(*value<Math::Vector2>(5, "TextAnchor"), Math::Vector2(0.0f, 1.0f));
    EXPECT_EQ(components(5), (std::vector<u32>{FIRST_NEW_ID, FIRST_NEW_ID + 2}));
    const u32 text = FIRST_NEW_ID;
    EXPECT_EQ(className(text), "Core.TextLabel");
    const char* const keys[] = {"FontName", "FontSize", "Label", "LangTag", "AnchorPoint", "Color"};
    ASSERT_EQ(record(text)->m_pValues->size(), 6u);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(record(text)->m_pValues->at(i)->getName(), keys[i]);
    EXPECT_EQ(*value<u32>(text, "FontSize"), 14u);
    EXPECT_EQ(*value<Math::Vector2>(text, "AnchorPoint"), Math::Vector2(0.0f, 1.0f));
    EXPECT_EQ(*value<Math::ColourValue>(text, "Color"), Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    // The effect belongs to the button's text, not to the button.
    EXPECT_EQ(components(text), std::vector<u32>{FIRST_NEW_ID + 1});
    EXPECT_EQ(className(FIRST_NEW_ID + 1), "Core.OutlinedTE");
    EXPECT_EQ(*value<i32>(FIRST_NEW_ID + 1, "Thickness"), 3);
    const u32 responder = FIRST_NEW_ID + 2;
    EXPECT_EQ(className(responder), "Core.FuiResponder");
    EXPECT_EQ(*value<u32>(responder, "ResponderType"), 0u);
    EXPECT_TRUE(*value<bool>(responder, "AccurateHit"));
    EXPECT_EQ(*value<Utils::String>(responder, "SoundFile"), "click.wav");

    EXPECT_EQ(className(6), "Core.FuiSpriteButton");
    EXPECT_EQ(components(6), (std::vector<u32>{FIRST_NEW_ID + 3, FIRST_NEW_ID + 4}));
    EXPECT_EQ(*value<Math::Vector2>(FIRST_NEW_ID + 3, "AnchorPoint"), Math::Vector2(0.25f, 0.75f));
    EXPECT_FALSE(*value<bool>(FIRST_NEW_ID + 4, "AccurateHit"));

    // Object buttons have no text; unknown types stay abstract yet get their responder.
    EXPECT_EQ(className(7), "Core.FuiObjButton");
    EXPECT_EQ(components(7), std::vector<u32>{FIRST_NEW_ID + 5});
    EXPECT_EQ(className(8), "Core.FuiButton");
    EXPECT_EQ(components(8), std::vector<u32>{FIRST_NEW_ID + 6});
    EXPECT_EQ(*value<Utils::String>(FIRST_NEW_ID + 6, "SoundFile"), "five.wav");
}

TEST_F(LegacyConversion, ARecordMissingOrMistypingARequiredValueIsLeftAsItWasAndLogged)
{
    struct Case
    {
        const char* what;
        const char* className;
        const char* key;       // the value dropped or replaced
        CU::IValue* mistyped;  // null: dropped
        const char* staysAs;
    };
    const Case cases[] = {
        {"image without a turn", "Core.FuiImage", "Rot", nullptr, "Core.FuiImage"},
        {"image with a text position", "Core.FuiImage", "Pos", CU::MakeValue("Pos", "10,20"), "Core.FuiImage"},
        {"image with an integer scale", "Core.FuiImage", "Scl", CU::MakeValue("Scl", 0x40000000u), "Core.FuiImage"},
        {"image with a text image type", "Core.FuiImage", "ImageType", CU::MakeValue("ImageType", "3"), "Core.FuiImage"},
        {"mask image without a mask", "Core.FuiImage", "MaskMap", nullptr, "Core.FuiImage"},
        {"bar with a numeric picture", "Core.FuiProgressBar", "BarImage", CU::MakeValue("BarImage", 7u), "Core.FuiProgressBar"},
        {"label without a name", "Core.FuiTextLabel", "Name", nullptr, "Core.FuiTextLabel"},
        {"button without its sound", "Core.FuiButton", "CustomSnd", nullptr, "Core.FuiButton"},
        {"button with a float font size", "Core.FuiButton", "FontSize", CU::MakeValue("FontSize", 12.5f), "Core.FuiButton"},
        {"button with a negative type", "Core.FuiButton", "ButtonType", CU::MakeValue("ButtonType", -1), "Core.FuiButton"},
        {"command with a text category", "Core.CsCommandArgs", "CmdCategory", CU::MakeValue("CmdCategory", "2"), "Core.CsCommandArgs"},
        {"track with a numeric target", "Core.CutSceneTrack", "TargetName", CU::MakeValue("TargetName", 4u), "Core.CutSceneTrack"},
        {"record without a class", nullptr, "ClassID", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        m_Log.clear();
        CU::IValueSet& values = buttonText(placed(add(5, c.className), "thing"));
        values.add("ImageType", 1u);
        values.add("RenderType", 1u);
        values.add("MaskMap", Utils::String("mask.png"));
        values.add("BarType", 1u);
        values.add("BarImage", Utils::String("bar.png"));
        values.add("ButtonType", 0u);
        values.add("CmdCategory", 2u);
        values.add("TargetName", Utils::String(""));
        // Replaced values go first: lookups find the first of a name.
        values.remove(c.key);
        if (c.mistyped) {
            CU::IValueSet* const reordered = new CU::IValueSet();
            reordered->add(c.mistyped);
            for (const CU::IValue* const v : values.values())
                reordered->add(v->clone());
            delete record(5)->m_pValues;
            record(5)->m_pValues = reordered;
        }
        convert();
        EXPECT_EQ(className(5), c.staysAs);
        EXPECT_EQ(m_Names.m_nNextId, FIRST_NEW_ID) << "no record was made";
        EXPECT_TRUE(components(5).empty());
        EXPECT_TRUE(m_Log.contains("legacy object [5]")) << c.what;
        EXPECT_TRUE(m_Log.contains(std::string("no usable [") + c.key + "]"));
    }
}

TEST_F(LegacyConversion, OldValuesOfKindredTypesAreTakenByValue)
{
    // A three-component position, a double turn and an i32 image type carry their meaning over.
    CU::IValueSet& image = add(5, "Core.FuiImage");
    image.add("Name", Utils::String("img"));
    image.add("Pos", Math::Vector3(1.0f, 2.0f, 3.0f));
    image.add("Rot", 180.0);
    image.add("Scl", Utils::Point<float>{4.0f, 5.0f});
    image.add("ImageType", i32(2));
    convert();
    EXPECT_EQ(*value<Math::Vector3>(5, "Position"), Math::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_NEAR(value<Math::Quaternion>(5, "Orientation")->z, 1.0f, 1e-6f);
    EXPECT_EQ(*value<Math::Vector3>(5, "Scale"), Math::Vector3(4.0f, 5.0f, 1.0f));
    EXPECT_EQ(className(FIRST_NEW_ID), "Core.Sprite");
}

TEST_F(LegacyConversion, LevelObjectsBecomeGameObjectsOnlyForObjFiles)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a/hero.obj", "Core.GameObject"}, {"hero.OBJ", "Core.LevelObj"}, {"hero.obj.bak", "Core.LevelObj"},
        {"hero", "Core.LevelObj"},
    };
    u32 id = 1;
    for (const auto& c : cases)
        add(id++, "Core.LevelObj").add("FileName", Utils::String(c.first));
    add(id, "Core.LevelObj"); // no file
    convert();
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(className(i + 1), cases[i].second) << cases[i].first;
    EXPECT_EQ(className(id), "Core.LevelObj");
}

TEST_F(LegacyConversion, TracksFindTheirTargetsByName)
{
    Core::FindObjectIdByName(m_Names, Utils::String("img")); // a named object of the file
    const u32 img = FIRST_NEW_ID;
    add(img, "Core.Node");
    add(1, "Core.CutSceneTrack").add("TargetName", Utils::String("img"));
    add(2, "Core.CutSceneTrack").add("TargetName", Utils::String(""));
    add(3, "Core.CutSceneTrack").add("TargetName", Utils::String("ghost"));
    convert(false);
    EXPECT_EQ(*value<u32>(1, "TargetId"), img);
    EXPECT_EQ(*value<u32>(2, "TargetId"), NO_OBJECT);
    // A name no object carries takes a new id, which no record has.
    EXPECT_EQ(*value<u32>(3, "TargetId"), img + 1);
    EXPECT_EQ(record(img + 1), nullptr);
}

TEST_F(LegacyConversion, SoundCommandsGatherIntoOneTargetlessTrackPerSequence)
{
    const auto command = [this](u32 id, u32 track, u32 category) {
        add(id, "Core.CsCommandArgs", track).add("CmdCategory", category);
    };
    for (const bool bCutScenes : {true, false}) {
        SCOPED_TRACE(bCutScenes);
        reset();
        add(1, "Core.CutSceneSequence");
        add(2, "Core.CutSceneTrack", 1).add("TargetName", Utils::String("")); // A
        add(3, "Core.CutSceneTrack", 1).add("TargetName", Utils::String("")); // B
        add(4, "Core.CutSceneTrack", 1).add("TargetName", Utils::String("")); // C
        command(10, 2, 0);  // A: play sound
        command(11, 2, 11); // A: move
        command(12, 3, 1);  // B: stop sound
        add(20, "Core.CutSceneSequence");
        add(21, "Core.CutSceneTrack", 20).add("TargetName", Utils::String(""));
        add(22, "Core.CutSceneTrack", 20).add("TargetName", Utils::String(""));
        command(23, 21, 3);
        convert(bCutScenes);
        if (!bCutScenes) {
            EXPECT_EQ(children(1), (std::vector<u32>{2, 3, 4}));
            EXPECT_EQ(children(2), (std::vector<u32>{10, 11}));
            EXPECT_EQ(children(20), (std::vector<u32>{21, 22}));
            EXPECT_EQ(className(10), "Core.CsCmd_PlaySound");
            continue;
        }
        const u32 sounds = FIRST_NEW_ID;
        EXPECT_EQ(children(1), (std::vector<u32>{2, sounds}));
        EXPECT_EQ(record(3), nullptr);
        EXPECT_EQ(record(4), nullptr);
        EXPECT_EQ(children(2), std::vector<u32>{11});
        EXPECT_EQ(className(sounds), "Core.CutSceneTrack");
        EXPECT_EQ(*value<u32>(sounds, "Type"), 1u);
        EXPECT_EQ(*value<u32>(sounds, "TargetId"), NO_OBJECT);
        EXPECT_EQ(children(sounds), (std::vector<u32>{10, 12}));
        EXPECT_EQ(className(10), "Core.CsCmd_PlaySound");
        EXPECT_EQ(className(12), "Core.CsCmd_StopSound");
        // Without sound commands no track is made, yet empty tracks still go.
        EXPECT_EQ(children(20), std::vector<u32>{21});
        EXPECT_EQ(m_Names.m_nNextId, FIRST_NEW_ID + 1);
    }
}

TEST_F(LegacyConversion, AdInfluenceGoesToTheNodeThatHoldsTheRecord)
{
    buttonText(add(5, "Core.FuiButton")).add("ButtonType", 0u);
    record(5)->m_pValues->add("InfluencedByAd", true);
    CU::IValueSet& image = placed(add(6, "Core.FuiImage"), "img");
    image.add("ImageType", 1u);
    image.add("InfluencedByAd", true);
    add(7, "Core.FuiRenderToTexture").add("InfluencedByAd", true); // no registered class
    add(8, "Core.Node").add("InfluencedByAd", false);
    convert();
    // Images convert before buttons: sprite 100; the button's text label 101
    // and responder 102; then the ad influences in ascending id of their records.
    EXPECT_EQ(components(5), (std::vector<u32>{FIRST_NEW_ID + 1, FIRST_NEW_ID + 2, FIRST_NEW_ID + 3}));
    EXPECT_EQ(className(FIRST_NEW_ID + 3), "Aux.AdInfluence");
    EXPECT_TRUE(record(FIRST_NEW_ID + 3)->m_pValues->empty());
    // The image's influence goes to its node wrapper, not to the sprite.
    EXPECT_EQ(components(6), (std::vector<u32>{FIRST_NEW_ID, FIRST_NEW_ID + 4}));
    EXPECT_EQ(className(FIRST_NEW_ID + 4), "Aux.AdInfluence");
    EXPECT_TRUE(components(FIRST_NEW_ID).empty());
    EXPECT_TRUE(components(7).empty());
    EXPECT_TRUE(components(8).empty());
    EXPECT_EQ(m_Names.m_nNextId, FIRST_NEW_ID + 5);
}

TEST_F(LegacyConversion, CommandCategoriesNameTheCommandClasses)
{
    const char* const expected[] = {
        "Core.CsCmd_PlaySound",  "Core.CsCmd_StopSound",  "Core.CsCmd_NodeVisible", "Core.CsCmd_PlayAnim",
        "Core.CsCmd_StopAnim",   "Core.CsCmd_Play2DPar",  "Core.CsCmd_Stop2DPar",   "Core.CsCmd_ProgressTo",
        "Core.CsCmd_FadeIn",     "Core.CsCmd_FadeOut",    "Core.CsCmd_ColorRange",  "Core.CsCmd_MoveTo",
        "Core.CsCmd_RotTo2",     "Core.CsCmd_ScaleTo",    "Core.CsCmd_CycleMove",   "Core.CsCmd_CycleRot2",
        "Core.CsCmd_CycleScale", "Core.CsCmd_RotBy2",     "Core.CsCmd_ShakeAnim",   "Core.CsCmd_Event",
        "Core.CsCmd_Lightness",
    };
    for (u32 category = 0; category <= 20; ++category)
        add(category + 1, "Core.CsCommandArgs").add("CmdCategory", category);
    add(30, "Core.CsCommandArgs").add("CmdCategory", 21u);
    add(31, "Core.CsCommandArgs").add("CmdCategory", NO_OBJECT);
    record(1)->m_pValues->add("CmdFrame", 7u);
    convert(false);
    for (u32 category = 0; category <= 20; ++category) {
        EXPECT_EQ(className(category + 1), expected[category]) << category;
        // Every one of them is a registered class.
        EXPECT_NE(CU::ComponentService::getInstance()->FindClass(Utils::String(expected[category])), nullptr);
    }
    EXPECT_EQ(*value<u32>(1, "CmdFrame"), 7u);
    EXPECT_EQ(className(30), "Core.CsCommandArgs");
    EXPECT_EQ(className(31), "Core.CsCommandArgs");
}

} // namespace
