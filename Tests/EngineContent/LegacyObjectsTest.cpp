// Older game-object files: their records converted into the current model
// (entities under nodes, render types as 2D materials, sound commands gathered
// into one track, command classes by category) before anything is created.
#include <gtest/gtest.h>

#include "Component/cu_Class.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "ContentFixture.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Serializer/core_LegacyCategoryClasses.h"
#include "TestSupport/ObjFileWriter.h"

namespace ContentTests {

namespace {

using TestSupport::ObjFileWriter;
typedef CU::Component::CreateData Record;

const uint32_t VECTOR2 = 12;
const uint32_t COLOUR = 16;

ObjFileWriter::LegacyObject Old(const char* parent, const char* name, const char* className)
{
    ObjFileWriter::LegacyObject object{parent, name, {}};
    object.m_Values.U32("ClassID", CU::FClass::hashName(className));
    if (*name)
        object.m_Values.String("Name", name);
    return object;
}

ObjFileWriter::LegacyObject Command(const char* track, const char* name, uint32_t category)
{
    ObjFileWriter::LegacyObject command = Old(track, name, "Core.CsCommandArgs");
    command.m_Values.U32("CmdCategory", category);
    return command;
}

ObjFileWriter::LegacyObject Track(const char* sequence, const char* name, const char* target)
{
    ObjFileWriter::LegacyObject track = Old(sequence, name, "Core.CutSceneTrack");
    track.m_Values.U32("Type", 0).String("TargetName", target);
    return track;
}

// A root, a sprite "hero" drawn in grey, and a cutscene whose sequence "walk"
// has a track A (play and stop sound) and a track B on "hero" (move, play sound).
std::vector<ObjFileWriter::LegacyObject> GreySpriteWithSoundTracks()
{
    ObjFileWriter::LegacyObject hero = Old("Unnamed", "hero", "Core.Sprite");
    hero.m_Values.String("FileName", "hero.sprt").U32("RenderType", 2);
    return {Old("", "Unnamed", "Core.GameObject"),
            hero,
            Old("Unnamed", "cs", "Core.CutScene"),
            Old("cs", "walk", "Core.CutSceneSequence"),
            Track("walk", "A", ""),
            Track("walk", "B", "hero"),
            Command("A", "play1", 0),
            Command("A", "stop1", 1),
            Command("B", "move", 11),
            Command("B", "play2", 0)};
}

class LegacyObjectsTest : public ContentTest
{
protected:
    // The file's loader after reading (one reference).
    CU::IObjectLoader* read(uint32_t version, const std::vector<ObjFileWriter::LegacyObject>& objects)
    {
        writeFile("old.obj", ObjFileWriter(version).LegacyCont(objects).File());
        mount();
        return load("old.obj");
    }

    static const Record& At(const CU::IObjectLoader& loader, u32 id)
    {
        static const Record s_None;
        const Record* const record = loader.findRecord(id);
        EXPECT_NE(nullptr, record) << "no record " << id;
        return record ? *record : s_None;
    }

    // The object's parent and kind as bound; (NO_OBJECT, NO_OBJECT) when unbound.
    static std::pair<u32, u32> BindOf(const CU::IObjectLoader& loader, u32 id)
    {
        for (const CU::IObjectLoader::ObjectBind& bind : loader.getBinds())
            if (bind.m_nObjectId == id)
                return {bind.m_nParentId, bind.m_nKind};
        return {CU::IObjectLoader::NO_OBJECT, CU::IObjectLoader::NO_OBJECT};
    }

    static std::vector<u32> ChildIds(const CU::IObjectLoader& loader, u32 id)
    {
        std::vector<CU::Component::CreateData*> children;
        loader.getChildRecords(id, children);
        std::vector<u32> ids;
        for (const CU::Component::CreateData* child : children)
            ids.push_back(child->m_nObjectId);
        return ids;
    }
};

const std::pair<u32, u32> COMPONENT_OF(u32 parent) { return {parent, CU::IObjectLoader::BIND_COMPONENT}; }
const std::pair<u32, u32> CHILD_OF(u32 parent) { return {parent, CU::IObjectLoader::BIND_CHILD}; }

} // namespace

TEST_F(LegacyObjectsTest, AGreySpriteGetsANodeAndAGrayScaleMaterial)
{
    // Names take ids 0 to 9; the converter draws from 10 on. Version 0x10004
    // gathers no sound commands: the sprite moves to 10, its material is 11.
    CU::IObjectLoader* const loader = read(0x10004, GreySpriteWithSoundTracks());
    ASSERT_NE(nullptr, loader);
    const Record& node = At(*loader, 1);
    EXPECT_EQ("Core.Node", node.m_ClassName);
    ASSERT_NE(nullptr, node.m_pValues);
    EXPECT_EQ(Utils::String("hero"), node.m_pValues->get<Utils::String>("Name", ""));
    EXPECT_EQ(Math::Vector3(1, 1, 1), node.m_pValues->get<Math::Vector3>("Scale", Math::Vector3::ZERO));
    EXPECT_EQ(CHILD_OF(0), BindOf(*loader, 1));

    const Record& sprite = At(*loader, 10);
    EXPECT_EQ("Core.Sprite", sprite.m_ClassName);
    EXPECT_EQ(COMPONENT_OF(1), BindOf(*loader, 10));
    const Record& material = At(*loader, 11);
    EXPECT_EQ("Core.Material2D", material.m_ClassName);
    ASSERT_NE(nullptr, material.m_pValues);
    EXPECT_EQ(1u, material.m_pValues->size());
    EXPECT_EQ(Utils::String("GrayScale"), material.m_pValues->get<Utils::String>("MaterialName", ""));
    EXPECT_EQ(COMPONENT_OF(10), BindOf(*loader, 11));

    // The tracks keep their commands; track B targets the node that now holds the sprite.
    EXPECT_EQ((std::vector<u32>{6, 7}), ChildIds(*loader, 4));
    EXPECT_EQ((std::vector<u32>{8, 9}), ChildIds(*loader, 5));
    EXPECT_EQ(0xFFFFFFFFu, At(*loader, 4).m_pValues->get<u32>("TargetId", 0));
    EXPECT_EQ(1u, At(*loader, 5).m_pValues->get<u32>("TargetId", 0));
    EXPECT_EQ("Core.CsCmd_PlaySound", At(*loader, 6).m_ClassName);
    EXPECT_EQ("Core.CsCmd_StopSound", At(*loader, 7).m_ClassName);
    EXPECT_EQ("Core.CsCmd_MoveTo", At(*loader, 8).m_ClassName);
    EXPECT_EQ(12u, loader->getRecords().size());
    loader->Release();
}

TEST_F(LegacyObjectsTest, TheOlderTwinGathersItsSoundCommandsIntoOneNewTrack)
{
    CU::IObjectLoader* const loader = read(0x10003, GreySpriteWithSoundTracks());
    ASSERT_NE(nullptr, loader);
    // The new track is drawn first (10); then the sprite (11) and its material (12).
    const Record& gathered = At(*loader, 10);
    EXPECT_EQ("Core.CutSceneTrack", gathered.m_ClassName);
    ASSERT_NE(nullptr, gathered.m_pValues);
    EXPECT_EQ(1u, gathered.m_pValues->get<u32>("Type", 0));
    EXPECT_EQ(Utils::String(), gathered.m_pValues->get<Utils::String>("TargetName", "x"));
    EXPECT_EQ(0xFFFFFFFFu, gathered.m_pValues->get<u32>("TargetId", 0));
    EXPECT_EQ(CHILD_OF(3), BindOf(*loader, 10));
    EXPECT_EQ((std::vector<u32>{6, 7, 9}), ChildIds(*loader, 10)) << "the sound commands in bind order";

    // Track A gave all it had: it keeps no class, so nothing is made of it.
    EXPECT_EQ("", At(*loader, 4).m_ClassName);
    EXPECT_EQ((std::vector<u32>{8}), ChildIds(*loader, 5)) << "track B keeps the move";
    EXPECT_EQ("Core.Sprite", At(*loader, 11).m_ClassName);
    EXPECT_EQ(COMPONENT_OF(1), BindOf(*loader, 11));
    EXPECT_EQ(COMPONENT_OF(11), BindOf(*loader, 12));

    // Built: the sequence plays track B and the gathered sound track.
    CU::Component* const instance = loader->createInstance();
    Core::GameObject* const object = dynamic_cast<Core::GameObject*>(instance);
    ASSERT_NE(nullptr, object);
    ASSERT_NE(nullptr, object->getCutScene());
    const Core::CutSceneSequence* const sequence =
        dynamic_cast<Core::CutSceneSequence*>(object->getCutScene()->getAnimation("walk"));
    ASSERT_NE(nullptr, sequence);
    ASSERT_EQ(2u, sequence->getTracks().size());
    EXPECT_EQ(1u, sequence->getTracks()[0]->getCommands().size());
    EXPECT_EQ(3u, sequence->getTracks()[1]->getCommands().size());
    const Core::Node* const hero = object->getChild("hero");
    ASSERT_NE(nullptr, hero);
    EXPECT_NE(nullptr, dynamic_cast<Core::Sprite*>(hero->getAttachedObject()));
    object->Release();
    loader->Release();
}

TEST_F(LegacyObjectsTest, RecordsMissingARequiredValueStayUnconvertedAndValuesKeepTheirMeaning)
{
    ObjFileWriter::LegacyObject whole = Old("Unnamed", "whole", "Core.FuiImage");
    whole.m_Values.Floats("Pos", VECTOR2, {3, 4}).Float("Rot", 90.0f).Floats("Scl", VECTOR2, {2, 2}).U32("ImageType", 3);
    ObjFileWriter::LegacyObject noPos = Old("Unnamed", "nopos", "Core.FuiImage");
    noPos.m_Values.Float("Rot", 0.0f).Floats("Scl", VECTOR2, {1, 1}).U32("ImageType", 1);
    ObjFileWriter::LegacyObject stringType = Old("Unnamed", "typed", "Core.FuiImage");
    stringType.m_Values.Floats("Pos", VECTOR2, {0, 0}).Float("Rot", 0.0f).Floats("Scl", VECTOR2, {1, 1})
        .String("ImageType", "1");
    // A thickness stored as a float keeps its value, not its bits.
    ObjFileWriter::LegacyObject label = Old("Unnamed", "label", "Core.TextLabel");
    label.m_Values.U32("EffectType", 2).Floats("OutlineColor", COLOUR, {1, 0, 0, 1}).Float("OutlineThickness", 2.5f);
    ObjFileWriter::LegacyObject command = Old("Unnamed", "cmd", "Core.CsCommandArgs");
    command.m_Values.U32("CmdCategory", 21);

    CU::IObjectLoader* const loader =
        read(0x10005, {Old("", "Unnamed", "Core.GameObject"), whole, noPos, stringType, label, command});
    ASSERT_NE(nullptr, loader);
    // ids 0 to 5 from the names: the label splits to 6, the whole image to 7, its effect ... in step order.
    EXPECT_EQ("Core.Node", At(*loader, 1).m_ClassName);
    EXPECT_EQ(Math::Vector3(3, 4, 0), At(*loader, 1).m_pValues->get<Math::Vector3>("Position", Math::Vector3::ZERO));
    EXPECT_EQ("Core.FuiImage", At(*loader, 2).m_ClassName) << "no \"Pos\": left as it was";
    EXPECT_EQ(CHILD_OF(0), BindOf(*loader, 2));
    EXPECT_EQ("Core.FuiImage", At(*loader, 3).m_ClassName) << "a text where a number belongs: left as it was";
    EXPECT_TRUE(m_Log.contains("object 2 (Core.FuiImage) lacks the value \"Pos\" (a Vector2); left unconverted."));
    EXPECT_TRUE(m_Log.contains("object 3 (Core.FuiImage) holds another type in \"ImageType\" (a u32); left unconverted."));
    EXPECT_EQ("Core.CsCommandArgs", At(*loader, 5).m_ClassName) << "category 21 has no class";

    // The label (an entity) splits first: node 4, label 6, its outline 8 after the image's 7.
    const Record& labelRecord = At(*loader, 6);
    EXPECT_EQ("Core.TextLabel", labelRecord.m_ClassName);
    const Record& image = At(*loader, 7);
    EXPECT_EQ("Core.ColorQuad", image.m_ClassName);
    EXPECT_EQ(COMPONENT_OF(1), BindOf(*loader, 7));
    const Record& outline = At(*loader, 8);
    EXPECT_EQ("Core.OutlinedTE", outline.m_ClassName);
    EXPECT_EQ(COMPONENT_OF(6), BindOf(*loader, 8));
    ASSERT_NE(nullptr, outline.m_pValues);
    EXPECT_EQ(3, outline.m_pValues->get<i32>("Thickness", 0));
    EXPECT_EQ(Math::ColourValue(1, 0, 0, 1), outline.m_pValues->get<Math::ColourValue>("Color", Math::ColourValue::White));
    loader->Release();
}

TEST(LegacyCategoryClassesTest, CategoriesNameTheirCommandClassesUpTo20)
{
    EXPECT_STREQ("Core.CsCmd_PlaySound", Core::LegacyCategoryClassName(0));
    EXPECT_STREQ("Core.CsCmd_MoveTo", Core::LegacyCategoryClassName(11));
    EXPECT_STREQ("Core.CsCmd_Lightness", Core::LegacyCategoryClassName(20));
    EXPECT_EQ(nullptr, Core::LegacyCategoryClassName(21));
    EXPECT_EQ(nullptr, Core::LegacyCategoryClassName(0xFFFFFFFFu));
}

} // namespace ContentTests
