#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "TestSupport/LogCapture.h"
#include "UIFixtures.h"

using Core::FuiInputBox;
using Core::FuiRect;
using Core::TextFieldDelegate;
using Utils::Dim;
using Utils::Point;
using Utils::Rect;

namespace {

// A landscape phone of 568 x 320 points at scale 2, for one test.
class LandscapePhoneScope
{
public:
    LandscapePhoneScope()
    {
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        m_fScale = info->GetScreenScale();
        m_nShort = info->GetScreenShortSide();
        m_nLong = info->GetScreenLongSide();
        m_nOrientation = info->GetInterfaceOrientation();
        info->SetScreen(320, 568, 2.0f);
        info->SetInterfaceOrientation(Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT);
    }
    ~LandscapePhoneScope()
    {
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        info->SetScreen(m_nShort, m_nLong, m_fScale);
        info->SetInterfaceOrientation(m_nOrientation);
    }

private:
    float m_fScale;
    u32 m_nShort;
    u32 m_nLong;
    Utils::SystemInfo::InterfaceOrientation m_nOrientation;
};

const Dim<double> KEYBOARD(568.0, 216.0);
// 200 x 16 points whose lower edge lies 150 points down the screen: with the
// 70-point margin, 100 points above the bottom. Engine units: viewport scale 2.
const FuiRect LOW_BOX(100.0f, 170.0f, 300.0f, 186.0f);
// The same box 20 points down: it and its margin end 230 points above the bottom.
const FuiRect HIGH_BOX(100.0f, 300.0f, 300.0f, 316.0f);

// The text entry over a fresh input view mapping engine units at viewport
// scale 2; boxes made here go away with the test.
class TextEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Input.view().SetViewSize(568.0f, 320.0f);
        m_Input.view().SetViewport(2.0f, 0.0f, 0.0f);
        // A fresh entry: the root view fills this screen.
        TextFieldDelegate::Destroy();
        TextFieldDelegate::Create();
    }

    void TearDown() override
    {
        Core::HandlersMgr::getInstance()->Dispatch();
        for (FuiInputBox* box : m_Boxes)
            box->Release();
        m_Boxes.clear();
        TextFieldDelegate::Destroy();
    }

    static TextFieldDelegate* Entry() { return TextFieldDelegate::sharedInstance(); }

    FuiInputBox* MakeBox(const FuiRect& rect, const char* text = "")
    {
        FuiInputBox* const box =
            new FuiInputBox(Utils::String("box"), Dim<float>(rect.right - rect.left, rect.top - rect.bottom));
        box->SetScreenRect(rect);
        box->SetText(text);
        m_Boxes.push_back(box);
        return box;
    }

    // Return-key callbacks of the box, as they run at the end of the frame.
    void Record(FuiInputBox* box)
    {
        Core::FuiResponder::SetCallback(box, Core::FuiResponder::CB_RETURN_KEY, UIFixtures::MakeRecorder(&m_Calls));
    }
    std::vector<u64> FiredIds()
    {
        Core::HandlersMgr::getInstance()->Dispatch();
        std::vector<u64> ids;
        for (const UIFixtures::Call& call : m_Calls)
            ids.push_back(call.id);
        m_Calls.clear();
        return ids;
    }

    LandscapePhoneScope m_Screen;
    UIFixtures::InputScope m_Input;
    std::vector<FuiInputBox*> m_Boxes;
    std::vector<UIFixtures::Call> m_Calls;
};

TEST_F(TextEntry, AKeyboardCoveringTheBoxAndItsMarginSlidesTheViewUp)
{
    FuiInputBox* const box = MakeBox(LOW_BOX, "hi");
    const Point<double> resting = Entry()->GetViewCentre();
    EXPECT_EQ(resting, Point<double>(284.0, 160.0));
    box->SetEditing(true);
    EXPECT_TRUE(Entry()->isPresented());
    EXPECT_FALSE(Entry()->IsFieldVisible()) << "shown with the keyboard";

    Entry()->KeyboardWasShown(KEYBOARD);
    EXPECT_TRUE(Entry()->IsKeyboardShown());
    EXPECT_EQ(Entry()->GetViewCentre(), Point<double>(284.0, 160.0 - 116.0)) << "216 - (320 - (150 + 70))";
    EXPECT_TRUE(Entry()->WasLastViewMoveAnimated());
    // The 16-point box gets a 24-point field centred on it (the box spans y 134 to 150).
    EXPECT_TRUE(Entry()->IsFieldVisible());
    EXPECT_EQ(Entry()->GetFieldFrame(), Rect<double>(100.0, 130.0, 200.0, 24.0));

    // The keyboard goes away: the view comes back and the edit ends with the field's text.
    Entry()->InsertText("!");
    Entry()->KeyboardWasHidden();
    EXPECT_EQ(Entry()->GetViewCentre(), resting);
    EXPECT_FALSE(Entry()->IsFieldVisible());
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(FuiInputBox::s_pEditing, nullptr);
    EXPECT_EQ(box->GetText(), "hi!");
    EXPECT_FALSE(Entry()->isPresented());
}

TEST_F(TextEntry, ABoxHighOnTheScreenLeavesTheViewWhereItIs)
{
    FuiInputBox* const box = MakeBox(HIGH_BOX);
    box->SetEditing(true);
    Entry()->KeyboardWasShown(KEYBOARD);
    EXPECT_EQ(Entry()->GetViewCentre(), Point<double>(284.0, 160.0));
    EXPECT_EQ(Entry()->GetFieldFrame(), Rect<double>(100.0, 0.0, 200.0, 24.0)) << "still over the box";

    // A box higher than the least height keeps its own.
    FuiInputBox* const tall = MakeBox(FuiRect(100.0f, 280.0f, 300.0f, 320.0f));
    tall->SetEditing(true);
    EXPECT_EQ(Entry()->GetFieldFrame(), Rect<double>(100.0, 0.0, 200.0, 40.0));
}

TEST_F(TextEntry, AKeyboardChangingSizeShiftsFromWhereTheViewStoodBefore)
{
    MakeBox(LOW_BOX)->SetEditing(true);
    Entry()->KeyboardWasShown(KEYBOARD);
    Entry()->KeyboardFrameChanged(Dim<double>(568.0, 250.0));
    EXPECT_EQ(Entry()->GetViewCentre().y, 160.0 - 150.0);
    EXPECT_FALSE(Entry()->WasLastViewMoveAnimated());
    // A keyboard that no longer covers the box leaves the view where it is.
    Entry()->KeyboardFrameChanged(Dim<double>(568.0, 80.0));
    EXPECT_EQ(Entry()->GetViewCentre().y, 10.0);
    EXPECT_EQ(Entry()->GetFieldFrame(), Rect<double>(100.0, 130.0, 200.0, 24.0));
}

TEST_F(TextEntry, TappingStraightIntoAnotherBoxJumpsInsteadOfSliding)
{
    FuiInputBox* const first = MakeBox(HIGH_BOX, "one");
    FuiInputBox* const second = MakeBox(LOW_BOX, "two");
    first->SetEditing(true);
    Entry()->KeyboardWasShown(KEYBOARD);
    Entry()->InsertText("!");
    second->SetEditing(true);
    EXPECT_TRUE(Entry()->isSwitching());
    EXPECT_EQ(first->GetText(), "one!");
    EXPECT_EQ(Entry()->GetText(), "two");
    Entry()->KeyboardWasShown(KEYBOARD);
    EXPECT_EQ(Entry()->GetViewCentre().y, 160.0 - 116.0);
    EXPECT_FALSE(Entry()->WasLastViewMoveAnimated());
}

TEST_F(TextEntry, KeyboardNoticesWithoutAnEditAndHidingWhileTurningAreIgnored)
{
    Entry()->KeyboardWasShown(KEYBOARD);
    EXPECT_FALSE(Entry()->IsKeyboardShown());
    EXPECT_EQ(Entry()->GetViewCentre().y, 160.0);

    FuiInputBox* const box = MakeBox(LOW_BOX);
    box->SetEditing(true);
    Entry()->KeyboardWasShown(KEYBOARD);
    Core::__PTR_GLOBAL->bRotating = 1;
    Entry()->KeyboardWasHidden();
    Core::__PTR_GLOBAL->bRotating = 0;
    EXPECT_TRUE(Entry()->IsKeyboardShown());
    EXPECT_TRUE(box->IsEditing());
}

struct LimitCase
{
    const char* name;
    u32 start;
    u32 length;
    const char* replacement;
    bool taken;
    const char* after;
};

TEST_F(TextEntry, TheLimitCountsUtf16UnitsAndRefusesAWholeEdit)
{
    // "ab", a character beyond the basic plane (2 units), "c": 5 units at the limit.
    const char* const FULL = "ab\xF0\x9F\x98\x80" "c";
    const LimitCase cases[] = {
        {"a sixth unit", 4, 0, "d", false, FULL},
        {"a sixth unit at the end", 5, 0, "d", false, FULL},
        {"two selected replaced by two", 0, 2, "xy", true, "xy\xF0\x9F\x98\x80" "c"},
        {"two selected replaced by three", 0, 2, "xyz", false, FULL},
        {"the pair replaced by two", 2, 2, "xy", true, "abxyc"},
        {"deleting", 1, 3, "", true, "ac"},
        {"a newline past the limit", 5, 0, "\n", true, "ab\xF0\x9F\x98\x80" "c\n"},
    };
    FuiInputBox* const box = MakeBox(LOW_BOX);
    box->SetMaxChars(5);
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetText(FULL);
        box->SetEditing(true);
        EXPECT_EQ(Entry()->ReplaceCharacters(c.start, c.length, c.replacement), c.taken);
        EXPECT_EQ(Entry()->GetText(), c.after);
        EXPECT_EQ(box->GetText(), c.after) << "every change is written into the box";
        box->SetEditing(false);
    }
    // Without a limit anything goes.
    box->SetMaxChars(0);
    box->SetText(FULL);
    box->SetEditing(true);
    EXPECT_TRUE(Entry()->InsertText("defgh"));
    EXPECT_EQ(TextFieldDelegate::Utf16Length(box->GetText()), 10u);
}

TEST_F(TextEntry, RangesOffTheCharactersAreRefusedWithAMessage)
{
    TestSupport::LogCapture log;
    FuiInputBox* const box = MakeBox(LOW_BOX, "ab\xF0\x9F\x98\x80" "c");
    box->SetEditing(true);
    const u32 ranges[][2] = {{3, 0}, {2, 1}, {6, 0}, {4, 2}, {0xFFFFFFFFu, 2}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(range[0]);
        log.clear();
        EXPECT_FALSE(Entry()->ReplaceCharacters(range[0], range[1], "x"));
        EXPECT_TRUE(log.contains("TextFieldDelegate: range"));
    }
    EXPECT_EQ(box->GetText(), "ab\xF0\x9F\x98\x80" "c");
}

TEST_F(TextEntry, MalformedTextBecomesReplacementCharactersAndBackspaceTakesWholeCharacters)
{
    FuiInputBox* const box = MakeBox(LOW_BOX, "x\xFF");
    box->SetMaxChars(4);
    box->SetEditing(true);
    EXPECT_EQ(Entry()->GetText(), "x\xEF\xBF\xBD") << "the field holds characters only";
    EXPECT_TRUE(Entry()->InsertText("\xE2\x82"));
    EXPECT_EQ(box->GetText(), "x\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_FALSE(Entry()->InsertText("\xF0\x9F\x98\x80")) << "2 more units would make 5";
    EXPECT_TRUE(Entry()->InsertText("y"));
    Entry()->Backspace();
    Entry()->Backspace();
    EXPECT_EQ(box->GetText(), "x\xEF\xBF\xBD");
    box->SetMaxChars(0);
    EXPECT_TRUE(Entry()->InsertText("\xF0\x9F\x98\x80"));
    Entry()->Backspace();
    EXPECT_EQ(box->GetText(), "x\xEF\xBF\xBD") << "both halves of the pair go";
}

TEST_F(TextEntry, TheReturnKeyFiresSevenAndEndsTheEditWhenTheBoxSaysSo)
{
    FuiInputBox* const box = MakeBox(LOW_BOX, "go");
    Record(box);
    box->SetEndEditOnReturn(false);
    box->SetEditing(true);
    Entry()->KeyboardWasShown(KEYBOARD);
    EXPECT_FALSE(Entry()->PressReturn());
    EXPECT_EQ(FiredIds(), std::vector<u64>{7});
    EXPECT_TRUE(box->IsEditing()) << "the keyboard stays";

    box->SetEndEditOnReturn(true);
    EXPECT_TRUE(Entry()->PressReturn());
    EXPECT_EQ(FiredIds(), std::vector<u64>{7});
    EXPECT_FALSE(box->IsEditing());
    EXPECT_FALSE(Entry()->IsKeyboardShown());
    EXPECT_EQ(Entry()->GetViewCentre().y, 160.0) << "the view is back";
    EXPECT_FALSE(Entry()->PressReturn()) << "no box being edited";
}

TEST_F(TextEntry, ABoxEndingItsEditBringsTheViewBack)
{
    FuiInputBox* const box = MakeBox(LOW_BOX);
    box->SetEditing(true);
    Entry()->KeyboardWasShown(KEYBOARD);
    box->SetEditing(false);
    EXPECT_FALSE(Entry()->isEditing());
    EXPECT_FALSE(Entry()->IsKeyboardShown());
    EXPECT_EQ(Entry()->GetViewCentre().y, 160.0);
}

TEST_F(TextEntry, DestroyEndsAnEditInProgress)
{
    FuiInputBox* const box = MakeBox(LOW_BOX, "kept");
    box->SetEditing(true);
    Entry()->InsertText("!");
    TextFieldDelegate::Destroy();
    EXPECT_FALSE(box->IsEditing());
    EXPECT_EQ(FuiInputBox::s_pEditing, nullptr);
    EXPECT_EQ(box->GetText(), "kept!");
    TextFieldDelegate::Create();
    EXPECT_FALSE(Entry()->isEditing());
}

} // namespace
