// Window files of the legacy versions 0x10001 to 0x10008, from the test
// writer's bytes through the readers and the conversion to built windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/WndFileWriter.h"
#include "ViewContentScope.h"
#include "WindowFixtures.h"

using Core::FuiLoader;
using Core::FuiWindow;
using TestSupport::LegacyWndCommand;
using TestSupport::LegacyWndLayer;
using TestSupport::ObjFileWriter;
using TestSupport::ValueSetWriter;
using WindowFixtures::ReadWindowFile;
typedef CU::Component::CreateData Record;

namespace {

constexpr uint32_t TYPE_VECTOR2 = 12;
constexpr u32 NO_VALUE = 0xFFFFFFFF;

class LegacyWindowFile : public ::testing::Test
{
protected:
    void SetUp() override { Core::RegisterEngineClasses(); }

    static FuiWindow* Build(const std::vector<unsigned char>& bytes)
    {
        FuiLoader* const loader = ReadWindowFile(bytes, "old.wnd");
        CU::Component* const instance = loader->createInstance();
        loader->Release();
        return dynamic_cast<FuiWindow*>(instance);
    }
    static ValueSetWriter Image(const char* name, float x, float y)
    {
        ValueSetWriter node;
        node.U32("NodeType", 0x206).String("Name", name).Floats("Pos", TYPE_VECTOR2, {x, y}).Float("Rot", 0.0f);
        node.Floats("Scl", TYPE_VECTOR2, {1.0f, 1.0f}).U32("ImageType", 3);
        return node;
    }
    static ValueSetWriter Window(uint32_t maxFrame)
    {
        ValueSetWriter window;
        window.String("Name", "old").U32("MaxFrame", maxFrame);
        return window;
    }
    static ValueSetWriter Node(const char* name)
    {
        ValueSetWriter node;
        node.U32("ObjectID", 0x1000).String("Name", name);
        return node;
    }
    static ValueSetWriter Command(uint32_t objectNumber)
    {
        ValueSetWriter command;
        command.U32("ObjectID", objectNumber);
        return command;
    }
    // The class name of the first record whose "Name" is the name.
    static std::string ClassOfNamed(const FuiLoader& loader, const char* name)
    {
        for (const auto& entry : loader.getRecords()) {
            const Utils::String* const stored = entry.second->m_pValues ? entry.second->m_pValues->find<Utils::String>("Name") : nullptr;
            if (stored && *stored == name)
                return entry.second->m_ClassName;
        }
        return "<none>";
    }
    static const Record* Named(const FuiLoader& loader, const char* name)
    {
        for (const auto& entry : loader.getRecords()) {
            const Utils::String* const stored = entry.second->m_pValues ? entry.second->m_pValues->find<Utils::String>("Name") : nullptr;
            if (stored && *stored == name)
                return entry.second;
        }
        return nullptr;
    }

    UIFixtures::ViewContentScope m_Content;
    TestSupport::LogCapture m_Log;
};

TEST_F(LegacyWindowFile, Version10001LayersOfImagesBecomeLayersOfNodesHoldingEntities)
{
    ValueSetWriter first;
    first.U32("NodeType", 0x206).String("Name", "img").Floats("Pos", TYPE_VECTOR2, {10.0f, 20.0f}).Float("Rot", 90.0f);
    first.Floats("Scl", TYPE_VECTOR2, {2.0f, 3.0f}).Bool("InitVisible", false).U32("ImageType", 3);
    const std::vector<unsigned char> bytes = TestSupport::WriteWndVersion10001(
        Window(60), {{"front", {first, Image("a", 1.0f, 1.0f)}}, {"back", {Image("b", 2.0f, 2.0f), Image("c", 3.0f, 3.0f)}}});

    // Ids by place in the file: window, layer, its nodes, layer, its nodes.
    FuiLoader* const loader = ReadWindowFile(bytes, "old.wnd");
    const char* const classes[] = {"Core.FuiWindow", "Core.FuiWindowLayer", "Core.Node", "Core.Node",
                                   "Core.FuiWindowLayer", "Core.Node", "Core.Node"};
    for (u32 id = 0; id < 7; ++id) {
        ASSERT_NE(loader->findRecord(id), nullptr) << id;
        EXPECT_EQ(loader->findRecord(id)->m_ClassName, classes[id]) << id;
    }
    EXPECT_EQ(loader->findRecord(4)->m_pValues->get<u32>("Index", NO_VALUE), 1u);
    EXPECT_EQ(loader->findRecord(4)->m_pValues->get<Utils::String>("LayerName", ""), "back");

    CU::Component* const instance = loader->createInstance();
    loader->Release();
    FuiWindow* const window = dynamic_cast<FuiWindow*>(instance);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetLayerCount(), 2u);
    EXPECT_EQ(window->GetLayer(0)->getName(), "__layer_00");
    EXPECT_EQ(window->GetLayer(1)->getName(), "__layer_01");
    Core::Node* const node = window->GetControl(Utils::String("img"));
    ASSERT_NE(node, nullptr);
    std::vector<Core::Node*> controls;
    window->GetLayerControls(0, controls);
    EXPECT_EQ(controls.size(), 2u);
    EXPECT_NE(std::find(controls.begin(), controls.end(), node), controls.end());
    EXPECT_EQ(node->getPosition(), Math::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_NEAR(node->getOrientation().w, 0.7071f, 1e-4f);
    EXPECT_NEAR(node->getOrientation().x, 0.0f, 1e-6f);
    EXPECT_NEAR(node->getOrientation().y, 0.0f, 1e-6f);
    EXPECT_NEAR(node->getOrientation().z, 0.7071f, 1e-4f);
    EXPECT_EQ(node->getScale(), Math::Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_FALSE(node->getInitVisible());
    ASSERT_NE(node->getAttachedObject(), nullptr);
    EXPECT_TRUE(node->getAttachedObject()->isClass(Utils::String("Core.ColorQuad")));
    EXPECT_TRUE(node->getAttachedObject()->getInitVisible());
    EXPECT_TRUE(m_Log.lines().empty()) << m_Log.lines().front();
    window->Release();
}

TEST_F(LegacyWindowFile, Version10002CommandsMakeOneSequenceWithATrackPerTargetInNameOrder)
{
    const std::vector<LegacyWndLayer> layers = {{"front", {Node("zed"), Node("abe")}}};
    const std::vector<LegacyWndCommand> commands = {
        {"zed", 10, Command(0x2003)}, // play animation
        {"abe", 20, Command(0x2007)}, // move
        {"zed", 5, Command(0x200A)},  // fade in
    };
    const auto body = TestSupport::LegacyWndBody(Window(90), layers);
    const auto cmds = TestSupport::LegacyWndCommands(commands);
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        u32 maxFrame;
    };
    const Case cases[] = {
        {"commands first: the default length",
         TestSupport::MakeWndFileWriter(0x10002).Chunk(TestSupport::WND_CHUNK_CMDS, cmds).Chunk(TestSupport::WND_CHUNK_WNDS, body).File(),
         60},
        {"window first: its length",
         TestSupport::MakeWndFileWriter(0x10002).Chunk(TestSupport::WND_CHUNK_WNDS, body).Chunk(TestSupport::WND_CHUNK_CMDS, cmds).File(),
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FuiWindow* const window = Build(c.bytes);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->GetCutScene(), nullptr);
        EXPECT_EQ(window->GetCutScene()->getRegistry().size(), 1u);
        Core::CutSceneSequence* const sequence =
            dynamic_cast<Core::CutSceneSequence*>(window->GetCutScene()->getAnimation(Utils::String("OnShow")));
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->getMaxFrame(), c.maxFrame);
        const std::vector<Core::CutSceneTrack*>& tracks = sequence->getTracks();
        ASSERT_EQ(tracks.size(), 2u);
        // The nodes are found by name, so the tracks target them.
        EXPECT_EQ(tracks[0]->getTarget(), window->GetControl(Utils::String("abe")));
        EXPECT_EQ(tracks[1]->getTarget(), window->GetControl(Utils::String("zed")));
        EXPECT_NE(tracks[0]->getTarget(), nullptr);
        EXPECT_NE(tracks[1]->getTarget(), nullptr);
        ASSERT_EQ(tracks[0]->getCommands().size(), 1u);
        EXPECT_TRUE(tracks[0]->getCommands()[0]->isClass(Utils::String("Core.CsCmd_MoveTo")));
        // Sorted by frame when the window is built.
        ASSERT_EQ(tracks[1]->getCommands().size(), 2u);
        EXPECT_TRUE(tracks[1]->getCommands()[0]->isClass(Utils::String("Core.CsCmd_FadeIn")));
        EXPECT_TRUE(tracks[1]->getCommands()[1]->isClass(Utils::String("Core.CsCmd_PlayAnim")));
        window->Release();
    }
}

TEST_F(LegacyWindowFile, Version10002WithoutCommandsGivesACutSceneWithoutSequences)
{
    FuiWindow* const window = Build(TestSupport::MakeWndFileWriter(0x10002)
                                        .Chunk(TestSupport::WND_CHUNK_WNDS, TestSupport::LegacyWndBody(Window(60), {}))
                                        .Chunk(TestSupport::WND_CHUNK_CMDS, TestSupport::LegacyWndCommands({}))
                                        .File());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetCutScene(), nullptr);
    EXPECT_TRUE(window->GetCutScene()->getRegistry().empty());
    window->Release();
}

TEST_F(LegacyWindowFile, CommandCategoriesAreRenumberedByVersion)
{
    struct Case
    {
        uint32_t version;
        ValueSetWriter values;
        const char* expected;
    };
    const auto make = [](uint32_t version, uint32_t objectNumber, uint32_t classId, uint32_t category) {
        ValueSetWriter values;
        if (objectNumber)
            values.U32("ObjectID", objectNumber);
        if (classId)
            values.U32("ClassID", classId);
        if (category != NO_VALUE)
            values.U32("CmdCategory", category);
        return Case{version, values, nullptr};
    };
    const uint32_t commandClass = TestSupport::ClassIdOf("Core.CsCommandArgs");
    std::vector<Case> cases = {
        make(0x10003, 0x2005, 0, NO_VALUE), // an old command number: category 5
        make(0x10003, 0x2012, 0, 23),        // 23 is 12 in 0x10003
        make(0x10004, 0, commandClass, 23),  // and 15 in 0x10004
        make(0x10003, 0x2012, 0, 40),        // out of range: 0
        make(0x10005, 0, commandClass, 13),  // stored as it is
    };
    const char* const expected[] = {"Core.CsCmd_Play2DPar", "Core.CsCmd_RotTo2", "Core.CsCmd_CycleRot2",
                                    "Core.CsCmd_PlaySound", "Core.CsCmd_ScaleTo"};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        FuiLoader* const loader = ReadWindowFile(
            TestSupport::MakeWndFileWriter(cases[i].version).LegacyCont({{"", "cmd", cases[i].values}}).File(), "old.wnd");
        ASSERT_NE(loader->findRecord(1), nullptr);
        EXPECT_EQ(loader->findRecord(1)->m_ClassName, expected[i]);
        loader->Release();
    }
}

TEST_F(LegacyWindowFile, LayersTakeTheirIndexFromTheirNames)
{
    const uint32_t layerClass = TestSupport::ClassIdOf("Core.FuiWindowLayer");
    const std::pair<const char*, u32> names[] = {
        {"__layer_12", 12}, {"__layer_07x", 7},
        // Too short for the two digits, or no digits: no index (the layer goes last).
        {"__layer_", NO_VALUE}, {"__lay", NO_VALUE}, {"__layer_1", NO_VALUE}, {"__layer_x1", NO_VALUE},
    };
    for (const uint32_t version : {0x10003u, 0x10004u, 0x10005u, 0x10006u}) {
        for (const auto& name : names) {
            SCOPED_TRACE(testing::Message() << std::hex << version << " " << name.first);
            m_Log.clear();
            ValueSetWriter layer;
            if (version == 0x10003)
                layer.U32("ObjectID", 0x1015);
            else
                layer.U32("ClassID", layerClass);
            FuiLoader* const loader =
                ReadWindowFile(TestSupport::MakeWndFileWriter(version).LegacyCont({{"window", name.first, layer}}).File(), "old.wnd");
            const Record* const record = loader->findRecord(1);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->m_ClassName, "Core.FuiWindowLayer");
            EXPECT_EQ(record->m_pValues->get<u32>("Index", 0xABC), name.second);
            EXPECT_EQ(m_Log.contains("has no index in its name"), name.second == NO_VALUE);
            loader->Release();
        }
    }
    // Later versions store the index themselves.
    ValueSetWriter layer;
    layer.U32("ClassID", layerClass);
    FuiLoader* const loader =
        ReadWindowFile(TestSupport::MakeWndFileWriter(0x10007).LegacyCont({{"window", "__layer_03", layer}}).File(), "old.wnd");
    EXPECT_EQ(loader->findRecord(1)->m_pValues->find<u32>("Index"), nullptr);
    loader->Release();
}

TEST_F(LegacyWindowFile, StoredButtonTypesMeanSpriteButtonsInTheOlderVersions)
{
    const uint32_t buttonClass = TestSupport::ClassIdOf("Core.FuiButton");
    const auto button = [](ValueSetWriter values, bool bImageFile) {
        values.U32("ButtonType", 3).String("CustomSnd", "").String("Name", "btn");
        values.Floats("AnchorPoint", TYPE_VECTOR2, {0.0f, 0.0f}).Floats("Color", 16, {1.0f, 1.0f, 1.0f, 1.0f});
        values.String("FontName", "").U32("FontSize", 10).String("Label", "").String("LangTag", "");
        if (bImageFile)
            values.String("ImageFile", "b.png");
        return values;
    };
    ValueSetWriter byKind;
    byKind.U32("NodeType", 0x10204); // only the low 16 bits count
    ValueSetWriter byNumber;
    byNumber.U32("ObjectID", 0x1009);
    ValueSetWriter byClass;
    byClass.U32("ClassID", buttonClass);
    {
        FuiLoader* const loader = ReadWindowFile(
            TestSupport::WriteWndVersion10001(Window(60), {{"l", {button(byKind, false)}}}), "old.wnd");
        EXPECT_EQ(ClassOfNamed(*loader, "btn"), "Core.FuiSpriteButton");
        loader->Release();
    }
    {
        FuiLoader* const loader = ReadWindowFile(TestSupport::MakeWndFileWriter(0x10002)
                                                     .Chunk(TestSupport::WND_CHUNK_WNDS,
                                                            TestSupport::LegacyWndBody(Window(60), {{"l", {button(byNumber, false)}}}))
                                                     .File(),
                                                 "old.wnd");
        EXPECT_EQ(ClassOfNamed(*loader, "btn"), "Core.FuiSpriteButton");
        loader->Release();
    }
    struct Case
    {
        uint32_t version;
        ValueSetWriter values;
        const char* expected;
    };
    const Case cases[] = {
        {0x10003, button(byNumber, false), "Core.FuiSpriteButton"},
        {0x10007, button(byClass, true), "Core.FuiSpriteButton"},
        {0x10007, button(byClass, false), "Core.FuiButton"}, // type 3 stays: no object
        {0x10008, button(byClass, true), "Core.FuiButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        FuiLoader* const loader =
            ReadWindowFile(TestSupport::MakeWndFileWriter(c.version).LegacyCont({{"window", "btn", c.values}}).File(), "old.wnd");
        EXPECT_EQ(ClassOfNamed(*loader, "btn"), c.expected);
        loader->Release();
    }
}

TEST_F(LegacyWindowFile, TheSampleOfEveryVersionBuildsTheSameWindow)
{
    for (uint32_t version = 0x10001; version <= 0x10008; ++version) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        m_Log.clear();
        FuiWindow* const window = Build(TestSupport::WriteSampleLegacyWndFile(version));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), "sample");
        ASSERT_EQ(window->GetLayerCount(), 2u);
        EXPECT_EQ(window->GetLayer(0)->getName(), "__layer_00");

        Core::Node* const img = window->GetControl(Utils::String("img"));
        EXPECT_FALSE(m_Log.contains("legacy object")) << m_Log.lines().front();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->getPosition(), Math::Vector3(10.0f, 20.0f, 0.0f));
        EXPECT_FALSE(img->getInitVisible());
        ASSERT_NE(img->getAttachedObject(), nullptr);
        EXPECT_TRUE(img->getAttachedObject()->isClass(Utils::String("Core.ColorQuad")));
        Core::Node* const bar = window->GetControl(Utils::String("bar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->getAttachedObject(), nullptr);
        EXPECT_TRUE(bar->getAttachedObject()->isClass(Utils::String("Core.ProgressTimer")));
        Core::Node* const text = window->GetControl(Utils::String("text"));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->getAttachedObject(), nullptr);
        EXPECT_TRUE(text->getAttachedObject()->isClass(Utils::String("Core.TextLabel")));
        Core::Node* const button = window->GetControl(Utils::String("btn"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isClass(Utils::String("Core.FuiSimpleButton")));

        if (version == 0x10001) {
            EXPECT_TRUE(window->GetCutScene()->getRegistry().empty());
        } else {
            Core::CutSceneSequence* const sequence =
                dynamic_cast<Core::CutSceneSequence*>(window->GetCutScene()->getAnimation(Utils::String("OnShow")));
            ASSERT_NE(sequence, nullptr);
            EXPECT_EQ(sequence->getMaxFrame(), 90u);
            // Versions 0x10002 to 0x10005 gather the sound command into a track of its own.
            const bool bGathered = version <= 0x10005;
            u32 nTargeted = 0;
            for (const Core::CutSceneTrack* const track : sequence->getTracks()) {
                if (track->getTarget() == img) {
                    ++nTargeted;
                    EXPECT_EQ(track->getCommands().size(), bGathered ? 1u : 2u);
                } else if (track->getTarget() == bar) {
                    ++nTargeted;
                    ASSERT_EQ(track->getCommands().size(), 1u);
                    EXPECT_TRUE(track->getCommands()[0]->isClass(Utils::String("Core.CsCmd_FadeIn")));
                }
            }
            EXPECT_EQ(nTargeted, 2u);
            EXPECT_EQ(sequence->getTargetlessTrack() != nullptr, bGathered);
        }
        window->Release();
    }
}

TEST_F(LegacyWindowFile, CutShortFilesOfEveryVersionKeepWhatCameBefore)
{
    // Every prefix of every sample reads and builds without a fault; what the
    // reader cannot finish is logged.
    for (uint32_t version = 0x10001; version <= 0x10008; ++version) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        const std::vector<unsigned char> sample = TestSupport::WriteSampleLegacyWndFile(version);
        for (size_t size = 8; size < sample.size(); size += 5) {
            FuiLoader* const loader = ReadWindowFile(std::vector<unsigned char>(sample.begin(), sample.begin() + size), "old.wnd");
            if (CU::Component* const instance = loader->createInstance())
                instance->Release();
            loader->Release();
        }
    }
}

} // namespace
