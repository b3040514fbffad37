// The dialog layer: dialogs shown together answer only their own callers,
// presses that name no shown dialog or button are ignored, a dialog closed
// without a press releases its callback unrun, and a back end that cannot show
// a dialog (SDL without a display) is reported.
#include <gtest/gtest.h>

#include "CallbackLog.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "LibAux/Shell/aux_SDLDialogBackend.h"
#include "LibAux/Shell/aux_ScriptedDialogBackend.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnv.h"

namespace {

using AudioTest::CallbackLog;
using AudioTest::MakeLoggingCallback;

std::vector<Utils::String> Buttons(std::initializer_list<const char*> titles)
{
    std::vector<Utils::String> buttons;
    for (const char* title : titles)
        buttons.push_back(Utils::String(title));
    return buttons;
}

class DialogLayerTest : public testing::Test
{
protected:
    void SetUp() override { m_pPrevious = Layer()->SetBackend(&m_Script); }

    void TearDown() override
    {
        for (const Aux::Dialog& dialog : m_Script.GetShown())
            if (Layer()->IsShown(dialog.m_nId))
                m_Script.Dismiss(dialog.m_nId);
        EXPECT_EQ(0u, Layer()->GetShownCount());
        Layer()->SetBackend(m_pPrevious);
    }

    static Aux::DialogLayer* Layer() { return Aux::DialogLayer::getInstance(); }

    u32 Show(const char* title, std::initializer_list<const char*> buttons, Utils::CFuncPtrWrapper* callback)
    {
        return Layer()->Show(Utils::String(title), Utils::String("message"), Buttons(buttons), callback);
    }

    Aux::ScriptedDialogBackend m_Script;

private:
    Aux::DialogBackend* m_pPrevious = nullptr;
};

TEST_F(DialogLayerTest, TheBackEndGetsTheDialogAsShown)
{
    const u32 id = Layer()->Show(Utils::String("Title"), Utils::String("line one\nline two"),
                                 Buttons({"Cancel", "Okay"}), nullptr);
    ASSERT_NE(0u, id);
    ASSERT_NE(nullptr, m_Script.GetLast());
    const Aux::Dialog& shown = *m_Script.GetLast();
    EXPECT_EQ(id, shown.m_nId);
    EXPECT_STREQ("Title", shown.m_strTitle.c_str());
    EXPECT_STREQ("line one\nline two", shown.m_strMessage.c_str());
    ASSERT_EQ(2u, shown.m_Buttons.size());
    EXPECT_STREQ("Okay", shown.m_Buttons[1].c_str());
    EXPECT_TRUE(Layer()->IsShown(id));
}

TEST_F(DialogLayerTest, EachDialogAnswersItsOwnCallbackOnce)
{
    CallbackLog first;
    CallbackLog second;
    const u32 a = Show("A", {"No", "Yes"}, MakeLoggingCallback(&first, 11));
    const u32 b = Show("B", {"One", "Two", "Three"}, MakeLoggingCallback(&second, 22));
    ASSERT_NE(a, b);
    EXPECT_EQ(2u, Layer()->GetShownCount());

    m_Script.Press(b, 2);
    ASSERT_EQ(1u, second.calls.size());
    EXPECT_EQ(2u, second.calls[0].a);
    EXPECT_EQ(b, second.calls[0].b);
    EXPECT_EQ(22u, second.calls[0].userValue);
    EXPECT_EQ(1, second.released);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_TRUE(Layer()->IsShown(a));
    EXPECT_FALSE(Layer()->IsShown(b));

    m_Script.Press(b, 0); // closed already
    EXPECT_EQ(1u, second.calls.size());

    m_Script.Press(a, 0);
    ASSERT_EQ(1u, first.calls.size());
    EXPECT_EQ(0u, first.calls[0].a);
    EXPECT_EQ(11u, first.calls[0].userValue);
}

TEST_F(DialogLayerTest, PressesNamingNoShownDialogOrButtonAreIgnored)
{
    CallbackLog log;
    const u32 id = Show("A", {"Only"}, MakeLoggingCallback(&log));
    TestSupport::LogCapture lines;
    m_Script.Press(id, 1);
    m_Script.Press(id + 100, 0);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(Layer()->IsShown(id));
    EXPECT_TRUE(lines.contains("has no button [1]"));
    EXPECT_TRUE(lines.contains("which is not shown"));
}

TEST_F(DialogLayerTest, ADialogClosedWithoutAPressReleasesItsCallbackUnrun)
{
    CallbackLog log;
    const u32 id = Show("A", {"Only"}, MakeLoggingCallback(&log));
    m_Script.Dismiss(id);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(1, log.released);
    EXPECT_FALSE(Layer()->IsShown(id));
}

TEST_F(DialogLayerTest, ADialogThatCannotBeShownReleasesItsCallbackUnrun)
{
    struct Case
    {
        const char* what;
        bool refusing;
        std::initializer_list<const char*> buttons;
    };
    const Case cases[] = {{"no button", false, {}}, {"refused by the back end", true, {"Okay"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Script.SetRefusing(c.refusing);
        CallbackLog log;
        TestSupport::LogCapture lines;
        EXPECT_EQ(0u, Show("Lost", c.buttons, MakeLoggingCallback(&log)));
        EXPECT_TRUE(log.calls.empty());
        EXPECT_EQ(1, log.released);
        EXPECT_EQ(0u, Layer()->GetShownCount());
        EXPECT_TRUE(lines.contains("[Lost]"));
    }
}

// The dialog is closed before its callback runs, so the callback may ask the next question.
TEST_F(DialogLayerTest, ACallbackMayShowTheNextDialog)
{
    CallbackLog next;
    CallbackLog first;
    u32 nextId = 0;
    first.onCall = [&]() { nextId = Show("Next", {"Okay"}, MakeLoggingCallback(&next)); };
    const u32 id = Show("First", {"Go"}, MakeLoggingCallback(&first));
    m_Script.Press(id, 0);
    ASSERT_NE(0u, nextId);
    EXPECT_FALSE(Layer()->IsShown(id));
    EXPECT_TRUE(Layer()->IsShown(nextId));
    EXPECT_EQ(1u, Layer()->GetShownCount());
}

// Without a display SDL has no message box: the dialog is reported and not
// shown. (A display that does not exist, so no box can ever wait for a press.)
TEST_F(DialogLayerTest, SDLWithoutADisplayReportsTheDialogAsNotShown)
{
    TestSupport::ScopedEnv display("DISPLAY", ":4999");
    TestSupport::ScopedEnv wayland("WAYLAND_DISPLAY", "no-such-wayland-display-4999");
    Layer()->SetBackend(nullptr);
    CallbackLog log;
    TestSupport::LogCapture lines;
    EXPECT_EQ(0u, Show("Headless", {"Okay"}, MakeLoggingCallback(&log)));
    EXPECT_TRUE(lines.contains("SDLDialogBackend: no message box for [Headless]"));
    EXPECT_EQ(1, log.released);
    EXPECT_TRUE(log.calls.empty());
    Layer()->SetBackend(&m_Script);
}

} // namespace
