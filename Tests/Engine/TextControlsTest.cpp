#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/UI/core_FuiActivityIndicatorView.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiTextField.h"
#include "Engine/UI/core_TextEntryClasses.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Render2DFixture.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "UIFixtures.h"

using Core::FuiInputBox;
using Core::TextFieldDelegate;
using UIFixtures::Call;

namespace {

const Math::ColourValue BLUE(0.0f, 0.0f, 1.0f, 1.0f);

// Boxes need fonts (the 2D device and the font manager) and the shipped white frame.
class FuiInputBoxTest : public Render2DTest::Render2DFixture
{
protected:
    void SetUp() override
    {
        Render2DFixture::SetUp();
        if (HasFatalFailure())
            return;
        ImageLib::RegisterStandardCodecs();
        Core::Root::getInstance()->pFileSystem = Vfs::FileSystem::getInstance();
        ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(
                          new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        Core::FontManager::getInstance()->Initialize();
        Handlers()->Dispatch();
    }

    void TearDown() override
    {
        Handlers()->Dispatch();
        for (FuiInputBox* box : m_Boxes)
            box->Release();
        m_Boxes.clear();
        Core::FontManager::getInstance()->Shutdown();
        Core::FontCache::getInstance()->ReleaseAll();
        Render2DFixture::TearDown();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    FuiInputBox* MakeBox(const char* text = "", const char* placeHolder = "name")
    {
        FuiInputBox* const box = FuiInputBox::Create("box", Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(120.0f, 30.0f),
                                                     "Arial", 16, BLUE, text, placeHolder);
        m_Boxes.push_back(box);
        EXPECT_NE(nullptr, box->GetLabel());
        return box;
    }

    // Callbacks 7 and 8 of the box, as they run at the end of the frame.
    void Record(FuiInputBox* box)
    {
        Core::FuiResponder::SetCallback(box, Core::FuiResponder::CB_RETURN_KEY, UIFixtures::MakeRecorder(&m_Calls));
        Core::FuiResponder::SetCallback(box, Core::FuiResponder::CB_TEXT_SET, UIFixtures::MakeRecorder(&m_Calls));
    }
    std::vector<u64> FiredIds()
    {
        Handlers()->Dispatch();
        std::vector<u64> ids;
        for (const Call& call : m_Calls)
            ids.push_back(call.id);
        m_Calls.clear();
        return ids;
    }

    std::vector<FuiInputBox*> m_Boxes;
    std::vector<Call> m_Calls;
};

struct MaskCase
{
    const char* text;
    size_t bytes;
};

TEST_F(FuiInputBoxTest, SecureBoxShowsOneStarPerUtf8ByteAndThePlaceHolderWhenEmpty)
{
    const MaskCase cases[] = {
        {"abc", 3},
        {"\xC3\xA9", 2},                  // e acute
        {"\xE6\x97\xA5\xE6\x9C\xAC", 6},  // two CJK characters
        {"\xF0\x9F\x98\x80", 4},          // outside the basic plane
        {"a\xE2\x82\xAC" "b", 5},         // euro sign between letters
    };
    FuiInputBox* const box = MakeBox();
    box->SetSecureTextEntry(true);
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.text);
        box->SetText(c.text);
        EXPECT_EQ(box->GetText(), c.text);
        EXPECT_EQ(box->GetLabel()->getString(), std::string(c.bytes, '*'));
        EXPECT_EQ(box->GetLabel()->getColor(), BLUE);
    }
    box->SetText("");
    EXPECT_EQ(box->GetLabel()->getString(), "name");
    EXPECT_EQ(box->GetLabel()->getColor(), FuiInputBox::PLACE_HOLDER_COLOUR);
}

TEST_F(FuiInputBoxTest, TextChangesFireCallback8OnlyOnAChange)
{
    FuiInputBox* const box = MakeBox("hello");
    Record(box);
    box->SetText("hello");
    EXPECT_TRUE(FiredIds().empty());
    box->SetText("");
    box->SetText("");
    EXPECT_EQ(FiredIds(), std::vector<u64>{8});
    EXPECT_EQ(box->GetLabel()->getColor(), FuiInputBox::PLACE_HOLDER_COLOUR);

    // Stored values wait for the next text change.
    box->SetPlaceHolder("other");
    box->SetFontColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(box->GetLabel()->getString(), "name");
    EXPECT_EQ(box->GetLabel()->getColor(), FuiInputBox::PLACE_HOLDER_COLOUR);
    box->SetText("x");
    EXPECT_EQ(box->GetLabel()->getColor(), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(FuiInputBoxTest, SecureFlagAfterTheTextMasksAtOnceAlsoFromAFile)
{
    FuiInputBox* const box = MakeBox("pw!");
    box->SetSecureTextEntry(true);
    EXPECT_EQ(box->GetLabel()->getString(), "***");

    Core::RegisterEngineClasses();
    CU::IValueSet values;
    values.add<Utils::Dim<float>>("Size", Utils::Dim<float>(100.0f, 30.0f));
    values.add<Utils::String>("FontName", "Arial");
    values.add<u32>("FontSize", 16);
    values.add<Utils::String>("TextValue", "secret");
    values.add<Utils::String>("PlaceHolder", "password");
    values.add<Math::ColourValue>("FontColor", BLUE);
    values.add<bool>("SecureTextEntry", true);
    CU::Component* const made = CU::ComponentService::getInstance()->CreateObject("Core.FuiInputBox", &values);
    FuiInputBox* const loaded = dynamic_cast<FuiInputBox*>(made);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(loaded->getKind(), u16(0x0211));
    EXPECT_EQ(loaded->GetText(), "secret");
    ASSERT_NE(nullptr, loaded->GetLabel());
    EXPECT_EQ(loaded->GetLabel()->getString(), "******");
    made->Release();
}

TEST_F(FuiInputBoxTest, MissingCreateValuesGiveADefaultBox)
{
    CU::IValueSet values;
    values.add<Utils::String>("FontName", "Arial");
    CU::Component* const made = CU::ComponentService::getInstance()->CreateObject("Core.FuiInputBox", &values);
    FuiInputBox* const loaded = dynamic_cast<FuiInputBox*>(made);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(loaded->GetSize(), Utils::Dim<float>(100.0f, 30.0f));
    EXPECT_TRUE(loaded->GetText().empty());
    made->Release();
}

TEST_F(FuiInputBoxTest, OneBoxEditsAtATimeAndADestroyedBoxStopsEditing)
{
    TextFieldDelegate* const entry = TextFieldDelegate::sharedInstance();
    FuiInputBox* const a = MakeBox("a");
    FuiInputBox* const b = MakeBox("b");
    Record(a);
    Core::MouseEventArgs touch(0, 0, Core::MouseEventArgs::PHASE_BEGAN, Math::Vector3::ZERO, Math::Vector3::ZERO);
    EXPECT_TRUE(a->OnTouchBegan(&touch));
    EXPECT_TRUE(touch.m_bHandled);
    EXPECT_EQ(FuiInputBox::s_pEditing, a);
    EXPECT_FALSE(a->GetLabel()->isVisible());
    EXPECT_FALSE(entry->isSwitching());
    EXPECT_TRUE(entry->isEditing());
    EXPECT_TRUE(FiredIds().empty()); // no touch-down callback

    b->SetEditing(true);
    EXPECT_TRUE(entry->isSwitching());
    EXPECT_FALSE(a->IsEditing());
    EXPECT_TRUE(a->GetLabel()->isVisible());
    EXPECT_FALSE(b->GetLabel()->isVisible());
    EXPECT_EQ(FuiInputBox::s_pEditing, b);

    m_Boxes.pop_back();
    b->Release();
    EXPECT_EQ(FuiInputBox::s_pEditing, nullptr);
    EXPECT_FALSE(entry->isEditing());
}

TEST_F(FuiInputBoxTest, AWindowManagerGoingAwayEndsTheEdit)
{
    FuiInputBox* const box = MakeBox("x");
    Core::FuiManager* const manager = Core::FuiManager::Create();
    box->SetEditing(true);
    manager->Release();
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(FuiInputBox::s_pEditing, nullptr);
    EXPECT_TRUE(box->GetLabel()->isVisible());
}

TEST_F(FuiInputBoxTest, TextEntryEditsTheBoxWithinItsLimitAndEndsOnReturn)
{
    TextFieldDelegate* const entry = TextFieldDelegate::sharedInstance();
    FuiInputBox* const box = MakeBox();
    box->SetMaxChars(3);
    box->SetKeyboardType(9);
    box->SetCapitalizationType(2);
    Record(box);
    box->SetEditing(true);
    EXPECT_EQ(entry->GetKeyboard(), u32(TextFieldDelegate::KB_DEFAULT));
    EXPECT_EQ(entry->GetCapitalization(), 2u);

    SDL_Event typed;
    std::memset(&typed, 0, sizeof(typed));
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "a\xE2\x82\xAC"); // 2 UTF-16 units
    EXPECT_TRUE(entry->HandleEvent(typed));
    EXPECT_EQ(box->GetText(), "a\xE2\x82\xAC");
    EXPECT_EQ(FiredIds(), std::vector<u64>{8});
    EXPECT_FALSE(entry->InsertText("\xF0\x9F\x98\x80")); // a surrogate pair would make 4
    EXPECT_TRUE(FiredIds().empty());
    EXPECT_TRUE(entry->InsertText("b"));
    EXPECT_EQ(FiredIds(), std::vector<u64>{8});
    EXPECT_FALSE(entry->InsertText("c"));
    EXPECT_EQ(box->GetText(), "a\xE2\x82\xAC" "b");
    entry->Backspace();
    EXPECT_EQ(box->GetText(), "a\xE2\x82\xAC");
    entry->Backspace(); // the euro sign goes whole
    EXPECT_EQ(box->GetText(), "a");
    EXPECT_EQ(FiredIds(), std::vector<u64>{8});

    SDL_Event key;
    std::memset(&key, 0, sizeof(key));
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(entry->HandleEvent(key));
    EXPECT_EQ(FiredIds(), std::vector<u64>{7});
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(FuiInputBox::s_pEditing, nullptr);
    EXPECT_TRUE(box->GetLabel()->isVisible());
    EXPECT_FALSE(entry->HandleEvent(typed)); // no edit runs
}

TEST_F(FuiInputBoxTest, ReturnKeepsEditingWhenTheBoxSaysSoAndFocusLossEndsIt)
{
    TextFieldDelegate* const entry = TextFieldDelegate::sharedInstance();
    FuiInputBox* const box = MakeBox("x");
    box->SetEndEditOnReturn(false);
    box->SetEditing(true);
    entry->PressReturn();
    EXPECT_TRUE(box->IsEditing());
    SDL_Event focus;
    std::memset(&focus, 0, sizeof(focus));
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(entry->HandleEvent(focus));
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(box->GetText(), "x");
}

// A frame over a 20 x 20 picture: bottom-left slice 8 x 6, bottom-right 8 wide, top-left 10 high.
class FuiTextFieldTest : public FuiInputBoxTest
{
protected:
    void SetUp() override
    {
        FuiInputBoxTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Folder = TestSupport::MakeTempFolder("textfield");
        const TestSupport::Bytes pixels(20 * 20 * 4, 0xFF);
        TestSupport::WriteFile(m_Folder + "/ui/box.tex",
                               TestSupport::WriteTexfV1(TestSupport::TexfFace(11, TestSupport::WriteRawf(4, 20, 20, false, pixels))));
        TestSupport::WriteFile(m_Folder + "/ui/box.frm",
                               std::string("<frame image=\"ui/box.tex\"><top_left txarea=\"0,0,8,10\"/>"
                                           "<bottom_left txarea=\"0,14,8,20\"/><bottom_right txarea=\"12,14,20,20\"/></frame>"));
        ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }

    void TearDown() override
    {
        for (Core::FuiTextField* field : m_Fields)
            field->Release();
        m_Fields.clear();
        FuiInputBoxTest::TearDown();
        if (!m_Folder.empty())
            TestSupport::RemoveTree(m_Folder);
    }

    Core::FuiTextField* MakeField(const Utils::Dim<float>& size, bool bAutoResize, const char* content)
    {
        Core::FuiTextField* const field = Core::FuiTextField::Create(
            Math::Vector2(5.0f, 7.0f), size, "field", "Arial", 16, BLUE, bAutoResize, 1, 1, content, "ui/box.frm");
        m_Fields.push_back(field);
        EXPECT_NE(nullptr, field->GetLabel());
        return field;
    }

    std::string m_Folder;
    std::vector<Core::FuiTextField*> m_Fields;
};

TEST_F(FuiTextFieldTest, TextSitsInTheInnerAreaOfTheFrame)
{
    Core::FuiTextField* const field = MakeField(Utils::Dim<float>(200.0f, 60.0f), false, "hello");
    EXPECT_EQ(field->getKind(), u16(0x0207));
    EXPECT_EQ(field->getPosition(), Math::Vector3(5.0f, 7.0f, 0.0f));
    ASSERT_NE(nullptr, field->GetLabel()->getTextBox());
    EXPECT_EQ(field->GetLabel()->getTextBox()->m_Size, Utils::Dim<int>(184, 44));
    EXPECT_EQ(field->GetContentChild("text")->getPosition(), Math::Vector3(8.0f, 6.0f, 0.0f));
    EXPECT_EQ(field->GetTextAlignment(), 1u);

    field->Resize(Utils::Dim<float>(100.5f, 30.9f));
    EXPECT_EQ(field->GetLabel()->getTextBox()->m_Size, Utils::Dim<int>(84, 14));
    // A field smaller than its frame's corners gives an empty text box, not a negative one.
    field->Resize(Utils::Dim<float>(10.0f, 10.0f));
    EXPECT_EQ(field->GetLabel()->getTextBox()->m_Size, Utils::Dim<int>(0, 0));

    field->SetFrameVisible(false);
    EXPECT_FALSE(field->GetFrameVisible());
    EXPECT_TRUE(field->GetLabel()->isVisible());
}

TEST_F(FuiTextFieldTest, AutoResizeFitsTheHeightToTheText)
{
    Core::FuiTextField* const field = MakeField(Utils::Dim<float>(200.0f, 60.0f), true, "one\ntwo\nthree");
    const Utils::URect<float> rect = field->GetLabel()->getLocalRect();
    const float fText = std::fabs(rect.bottom - rect.top);
    EXPECT_GT(fText, 30.0f);
    EXPECT_FLOAT_EQ(field->GetSize().height, fText + 16.0f);
    EXPECT_EQ(field->GetLabel()->getTextBox()->m_Size, Utils::Dim<int>(184, 0));
    field->SetContent("one");
    const Utils::URect<float> shorter = field->GetLabel()->getLocalRect();
    EXPECT_FLOAT_EQ(field->GetSize().height, std::fabs(shorter.bottom - shorter.top) + 16.0f);
    EXPECT_LT(field->GetSize().height, fText + 16.0f);
}

TEST_F(FuiTextFieldTest, MadeByClassNameWithAPlainFrameOrMissingValues)
{
    CU::IValueSet values;
    values.add<Utils::String>("FontName", "Arial");
    values.add<Utils::String>("Content", "wait");
    values.add<Utils::String>("FrameName", "core/white.tex");
    CU::Component* const made = CU::ComponentService::getInstance()->CreateObject("Core.FuiTextField", &values);
    Core::FuiTextField* const field = dynamic_cast<Core::FuiTextField*>(made);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(field->GetContent(), "wait");
    ASSERT_NE(nullptr, field->GetLabel());
    // A plain image has no slices: the whole field is the inner area.
    EXPECT_EQ(field->GetLabel()->getTextBox()->m_Size, Utils::Dim<int>(100, 30));
    made->Release();
}

// The busy overlay with a window of its own, as if shown.
class IndicatorWithWindow : public Core::FuiActivityIndicatorView
{
public:
    explicit IndicatorWithWindow(Core::FuiWindow* window) { m_pWindow = window; }
    ~IndicatorWithWindow() override { m_pWindow = nullptr; }
};

// The message goes to the window's text field "3" among its named controls;
// a control of another class under that name, or a field nested out of the
// named set, takes nothing.
TEST_F(FuiTextFieldTest, TheActivityIndicatorWritesItsMessageToTheNamedTextField)
{
    auto fieldNamed = [](const char* name) {
        Core::FuiTextField* const field = Core::FuiTextField::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 40.0f),
                                                                      name, "Arial", 16, BLUE, false, 1, 1, "", "ui/box.frm");
        EXPECT_NE(nullptr, field->GetLabel());
        return field;
    };
    auto windowWith = [](Core::Node* control) {
        Core::FuiWindow* const window = Core::FuiWindow::Create("indicator", Utils::Dim<float>(320.0f, 480.0f));
        window->AddLayer(Core::FuiWindowLayer::Create("l"), Core::FuiWindowLayer::NO_INDEX);
        window->AddToLayer(control, 0);
        return window;
    };

    Core::FuiTextField* const named = fieldNamed("3");
    Core::FuiWindow* const window = windowWith(named);
    IndicatorWithWindow(window).SetText("loading");
    EXPECT_EQ(named->GetContent(), "loading");
    window->Release();

    // "3" is a plain view holding a field "3" of its own: not in the named set.
    Core::FuiView* const holder = Core::FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(10.0f, 10.0f), "3");
    Core::FuiTextField* const nested = fieldNamed("3");
    holder->AddControl(nested);
    Core::FuiWindow* const other = windowWith(holder);
    IndicatorWithWindow(other).SetText("loading");
    EXPECT_EQ(nested->GetContent(), "");
    other->Release();
}

TEST(TextFieldDelegate, CountsUtf16Units)
{
    const struct { const char* text; u32 units; } cases[] = {
        {"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}, {"a\xF0\x9F\x98\x80z", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFieldDelegate::Utf16Length(c.text), c.units) << c.text;
}

} // namespace
