// The message box and the application's alert delegate over the dialog layer:
// one or two buttons, the pressed button's callback and no other, questions
// shown together answering their own callers, callbacks released once, the
// input reset (held fingers and keys read as up), the programming error of an
// empty first label; and the
// delegate's routing of alert presses by tag.
#include <gtest/gtest.h>

#include <SDL.h>

#include "CallbackLog.h"
#include "Engine/Input/core_InputDelegate.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Runtime/core_Root.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Shell/aux_AlertView.h"
#include "LibAux/Shell/aux_CustomAlertView.h"
#include "LibAux/Shell/aux_MessageBox.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "ShellScope.h"
#include "TestSupport/AssertRecorder.h"

namespace {

using AudioTest::CallbackLog;
using AudioTest::MakeLoggingCallback;

class MessageBoxTest : public testing::Test
{
protected:
    ~MessageBoxTest() override { EXPECT_EQ(Box()->GetOpenQuestionCount(), 0u); }

    static Aux::MessageBox* Box() { return Aux::MessageBox::getInstance(); }

    // The dialog shown last; fails the test when there is none.
    const Aux::Dialog& LastDialog()
    {
        const Aux::Dialog* dialog = m_Shell.Dialogs().GetLast();
        EXPECT_NE(dialog, nullptr);
        static const Aux::Dialog s_None;
        return dialog ? *dialog : s_None;
    }

    ShellTesting::ShellScope m_Shell;
};

TEST_F(MessageBoxTest, APressCallsThatButtonsCallbackOnlyWithItsUserValueAndReleasesBothOnce)
{
    struct Case
    {
        u32 button;
        size_t firstCalls;
        size_t secondCalls;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CallbackLog first;
        CallbackLog second;
        Box()->InitBox("Quit?", "Progress is kept.", "No", "Yes", MakeLoggingCallback(&first, 11),
                       MakeLoggingCallback(&second, 22));
        const Aux::Dialog& dialog = LastDialog();
        EXPECT_EQ(dialog.m_strTitle, "Quit?");
        EXPECT_EQ(dialog.m_strMessage, "Progress is kept.");
        EXPECT_EQ(dialog.m_Buttons, (std::vector<Utils::String>{"No", "Yes"}));
        EXPECT_EQ(Box()->GetOpenQuestionCount(), 1u);
        EXPECT_EQ(first.released + second.released, 0);

        m_Shell.Dialogs().Press(dialog.m_nId, c.button);
        ASSERT_EQ(first.calls.size(), c.firstCalls);
        ASSERT_EQ(second.calls.size(), c.secondCalls);
        const AudioTest::CallbackCall& call = c.button == 0 ? first.calls[0] : second.calls[0];
        EXPECT_EQ(call.a, 0u);
        EXPECT_EQ(call.b, 0u);
        EXPECT_EQ(call.userValue, c.button == 0 ? 11u : 22u);
        EXPECT_EQ(first.released, 1);
        EXPECT_EQ(second.released, 1);
        EXPECT_EQ(Box()->GetOpenQuestionCount(), 0u);
    }
}

TEST_F(MessageBoxTest, AnEmptySecondLabelShowsOneButtonThatCallsTheFirstCallback)
{
    CallbackLog first;
    CallbackLog second;
    Box()->InitBox("Saved", "", "OK", "", MakeLoggingCallback(&first), MakeLoggingCallback(&second));
    const Aux::Dialog& dialog = LastDialog();
    EXPECT_EQ(dialog.m_Buttons, (std::vector<Utils::String>{"OK"}));
    m_Shell.Dialogs().Press(dialog.m_nId, 0);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(second.released, 1);
}

TEST_F(MessageBoxTest, QuestionsShownTogetherEachAnswerTheirOwnCallers)
{
    CallbackLog firstYes;
    CallbackLog firstNo;
    CallbackLog secondYes;
    CallbackLog secondNo;
    Box()->InitBox("First", "", "Yes", "No", MakeLoggingCallback(&firstYes), MakeLoggingCallback(&firstNo));
    const u32 firstDialog = LastDialog().m_nId;
    Box()->InitBox("Second", "", "Yes", "No", MakeLoggingCallback(&secondYes), MakeLoggingCallback(&secondNo));
    const u32 secondDialog = LastDialog().m_nId;
    // The newer question took nothing from the older one.
    EXPECT_EQ(firstYes.released + firstNo.released, 0);
    EXPECT_EQ(Box()->GetOpenQuestionCount(), 2u);

    m_Shell.Dialogs().Press(firstDialog, 0);
    EXPECT_EQ(firstYes.calls.size(), 1u);
    EXPECT_TRUE(secondYes.calls.empty());
    EXPECT_EQ(firstYes.released + firstNo.released, 2);
    EXPECT_EQ(secondYes.released + secondNo.released, 0);

    m_Shell.Dialogs().Press(secondDialog, 1);
    EXPECT_EQ(secondNo.calls.size(), 1u);
    EXPECT_TRUE(firstNo.calls.empty());
    EXPECT_EQ(secondYes.released + secondNo.released, 2);
}

TEST_F(MessageBoxTest, ACallbackMayAskTheNextQuestion)
{
    CallbackLog next;
    CallbackLog first;
    first.onCall = [&next] { Box()->InitBox("Next", "", "OK", "", MakeLoggingCallback(&next), nullptr); };
    Box()->InitBox("First", "", "OK", "", MakeLoggingCallback(&first), nullptr);
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
    EXPECT_EQ(first.released, 1);
    EXPECT_EQ(LastDialog().m_strTitle, "Next");
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
    EXPECT_EQ(next.calls.size(), 1u);
}

TEST_F(MessageBoxTest, AClosedAlertsCallbacksAreReleasedUnrunByTheNextQuestion)
{
    CallbackLog closed;
    Box()->InitBox("Closed", "", "OK", "", MakeLoggingCallback(&closed), nullptr);
    m_Shell.Dialogs().Dismiss(LastDialog().m_nId);
    EXPECT_EQ(Box()->GetOpenQuestionCount(), 0u);
    CallbackLog next;
    Box()->InitBox("Next", "", "OK", "", MakeLoggingCallback(&next), nullptr);
    EXPECT_TRUE(closed.calls.empty());
    EXPECT_EQ(closed.released, 1);
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
}

TEST_F(MessageBoxTest, AQuestionThatCannotBeShownReleasesItsCallbacks)
{
    m_Shell.Dialogs().SetRefusing(true);
    CallbackLog first;
    CallbackLog second;
    Box()->InitBox("Nowhere", "", "OK", "Cancel", MakeLoggingCallback(&first), MakeLoggingCallback(&second));
    EXPECT_EQ(first.released + second.released, 2);
    EXPECT_TRUE(first.calls.empty());
}

TEST_F(MessageBoxTest, AnEmptyFirstLabelIsReportedAndShowsNothing)
{
    TestSupport::AssertRecorder asserts;
    CallbackLog first;
    CallbackLog second;
    Box()->InitBox("Title", "Message", "", "Second", MakeLoggingCallback(&first), MakeLoggingCallback(&second));
    EXPECT_TRUE(asserts.saw("! strButton1.empty()"));
    EXPECT_TRUE(m_Shell.Dialogs().GetShown().empty());
    EXPECT_EQ(first.released + second.released, 2);
}

// The root's input device, counting the resets asked of it.
class CountingInput : public Core::iOSInput
{
public:
    void ResetStates() override
    {
        ++resets;
        iOSInput::ResetStates();
    }
    int resets = 0;
};

TEST_F(MessageBoxTest, TheInputDeviceForgetsHeldTouchesBeforeTheAlertShows)
{
    Core::Root* const root = Core::Root::getInstance();
    Core::EventManager* const previous = root->pInputDevice;
    CountingInput input;
    root->pInputDevice = &input;
    m_Shell.Dialogs().SetRefusing(true); // the reset comes first, shown or not
    Box()->InitBox("Paused", "", "OK", "", nullptr, nullptr);
    EXPECT_EQ(input.resets, 1);
    m_Shell.Dialogs().SetRefusing(false);
    Box()->InitBox("Paused", "", "OK", "", nullptr, nullptr);
    EXPECT_EQ(input.resets, 2);
    root->pInputDevice = previous;
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
    // Without an input device the question is asked all the same.
    Box()->InitBox("Paused", "", "OK", "", nullptr, nullptr);
    EXPECT_EQ(Box()->GetOpenQuestionCount(), 1u);
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
}

// Counts the events an input device sends.
class HeardEvents : public Base::EventListener
{
public:
    void OnEvent(Base::EventArgs*) override { ++count; }
    int count = 0;
};

SDL_Event LeftButton(u32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST_F(MessageBoxTest, AFingerHeldWhenTheQuestionIsAskedReadsUpAndItsLiftSendsNothing)
{
    Core::Root* const root = Core::Root::getInstance();
    Core::EventManager* const previous = root->pInputDevice;
    Core::iOSInput input;
    ASSERT_EQ(0u, input.AttachView(320.0f, 480.0f));
    HeardEvents heard;
    input.RegisterListener(&heard);
    root->pInputDevice = &input;

    input.GetView()->HandleEvent(LeftButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_TRUE(input.IsTouchDown(0, 0));
    ASSERT_EQ(heard.count, 1);
    input.SetKeyDown(36, true); // a held button, as the controllers record it
    Box()->InitBox("Paused", "", "OK", "", nullptr, nullptr);
    EXPECT_FALSE(input.IsTouchDown(0, 0));
    EXPECT_FALSE(input.IsKeyDown(36));

    input.GetView()->HandleEvent(LeftButton(SDL_MOUSEBUTTONUP, 12, 20));
    EXPECT_EQ(heard.count, 1) << "the lift of a finger the reset forgot reaches nobody";
    EXPECT_FALSE(input.IsTouchDown(0, 0));
    // A new touch is a touch again.
    input.GetView()->HandleEvent(LeftButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_TRUE(input.IsTouchDown(0, 0));
    EXPECT_EQ(heard.count, 2);

    root->pInputDevice = previous;
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
}

// The delegate, by tag: 0 the message box, 1 the optional update prompt, 2 the
// forced one; any other tag is nobody's.
class AlertDelegateTest : public MessageBoxTest
{
protected:
    AlertDelegateTest()
    {
        Aux::AppInfoReply reply;
        reply.settings["AppURL"] = "https://store.example/app/1";
        m_Service.MergeReply(reply);
        Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(&m_Service);
    }

    Aux::AppInfo m_Service;
};

TEST_F(AlertDelegateTest, UpdatePromptTagsOpenTheAppAddressOnlyForTheirAcceptingButton)
{
    struct Case
    {
        i32 tag;
        u32 buttons;
        u32 pressed;
        bool opens;
    };
    const Case cases[] = {
        {1, 2, 0, false}, {1, 2, 1, true}, {2, 1, 0, true}, {2, 2, 1, false}, {3, 2, 0, false}, {3, 2, 1, false},
        {-1, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " button " << c.pressed);
        m_Shell.Opened().clear();
        Aux::AlertView* const alert = Aux::AlertView::Create();
        alert->SetTag(c.tag);
        alert->SetDelegate(Aux::MyAuxDelegate::sharedInstance());
        for (u32 i = 0; i < c.buttons; ++i)
            alert->AddButtonWithTitle(Utils::String::Format("button %u", i));
        ASSERT_TRUE(alert->Show());
        alert->Release(); // shown, the alert holds itself
        m_Shell.Dialogs().Press(LastDialog().m_nId, c.pressed);
        EXPECT_EQ(m_Shell.Opened().get(), c.opens ? std::vector<std::string>{"https://store.example/app/1"}
                                                   : std::vector<std::string>{});
    }
}

TEST_F(AlertDelegateTest, TagZeroReachesTheMessageBoxAsFirstOrOtherButton)
{
    CallbackLog first;
    CallbackLog second;
    Box()->InitBox("Question", "", "A", "B", MakeLoggingCallback(&first), MakeLoggingCallback(&second));
    // The box's alerts carry tag 0 and report to the shared delegate.
    m_Shell.Dialogs().Press(LastDialog().m_nId, 1);
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_TRUE(m_Shell.Opened().get().empty());
}

TEST_F(AlertDelegateTest, AnUpdateAddressThatIsNotHttpOpensNothing)
{
    Aux::AppInfo other;
    Aux::AppInfoReply reply;
    reply.settings["AppURL"] = "itms-apps://store.example/app/1";
    other.MergeReply(reply);
    Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(&other);
    Aux::AlertView* const alert = Aux::AlertView::Create();
    alert->SetTag(Aux::MyAuxDelegate::TAG_FORCED_UPDATE);
    alert->SetDelegate(Aux::MyAuxDelegate::sharedInstance());
    alert->AddButtonWithTitle("Update");
    alert->Show();
    alert->Release();
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
    EXPECT_TRUE(m_Shell.Opened().get().empty());
}

TEST_F(MessageBoxTest, AnAlertsTextViewsFillTheRoomItsMessageLeaves)
{
    Aux::AlertView* const alert = Aux::AlertView::Create();
    alert->SetTitle("Title");
    alert->SetMessage("\n\n\n");
    alert->AddButtonWithTitle("OK");
    Aux::AlertTextView text;
    text.text = "What is new";
    alert->AddTextView(text);
    ASSERT_TRUE(alert->Show());
    EXPECT_EQ(LastDialog().m_strMessage, "What is new");
    EXPECT_TRUE(alert->IsShown());
    m_Shell.Dialogs().Press(LastDialog().m_nId, 0);
    EXPECT_FALSE(alert->IsShown());
    EXPECT_EQ(alert->GetRefCount(), 1u); // the dialog's hold is gone
    alert->Release();
}

TEST_F(MessageBoxTest, TheCustomAlertShowsItsContainersTextsAndCallsItsHandlerAfterClosing)
{
    Aux::CustomAlertView* const alert = Aux::CustomAlertView::Create({"Later", "Update"});
    Aux::AlertContainer container;
    Aux::AlertTextView label;
    label.kind = Aux::AlertTextView::LABEL;
    label.text = "New version";
    container.views.push_back(label);
    Aux::AlertTextView description;
    description.text = "Faster";
    container.views.push_back(description);
    alert->SetContainerView(container);
    std::vector<u32> pressed;
    bool bShownInHandler = true;
    alert->SetButtonHandler([&](Aux::CustomAlertView* shown, u32 button) {
        EXPECT_EQ(shown, alert);
        bShownInHandler = shown->IsShown();
        pressed.push_back(button);
    });
    ASSERT_TRUE(alert->Show());
    alert->Release();
    const Aux::Dialog& dialog = LastDialog();
    EXPECT_EQ(dialog.m_strTitle, "New version");
    EXPECT_EQ(dialog.m_strMessage, "Faster");
    EXPECT_EQ(dialog.m_Buttons, (std::vector<Utils::String>{"Later", "Update"}));
    m_Shell.Dialogs().Press(dialog.m_nId, 1);
    EXPECT_EQ(pressed, std::vector<u32>{1});
    EXPECT_FALSE(bShownInHandler);
}

} // namespace
