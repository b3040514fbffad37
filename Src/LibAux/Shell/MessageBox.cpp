#include "LibAux/Shell/aux_MessageBox.h"

#include "Engine/Input/core_EventManager.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "LibAux/Shell/aux_AlertView.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

void ResetInputStates()
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    if (root && root->pInputDevice)
        root->pInputDevice->ResetStates();
}

} // namespace

MessageBox* MessageBox::getInstance()
{
    static MessageBox s_Box;
    return &s_Box;
}

MessageBox::~MessageBox()
{
    for (Question& question : m_Questions)
        Forget(question);
}

void MessageBox::Forget(Question& question)
{
    Utils::SafeRelease(question.callback1);
    Utils::SafeRelease(question.callback2);
    Utils::SafeRelease(question.alert);
}

void MessageBox::ForgetClosed()
{
    for (size_t i = 0; i < m_Questions.size();) {
        if (m_Questions[i].alert->IsShown()) {
            ++i;
            continue;
        }
        Question closed = m_Questions[i];
        m_Questions.erase(m_Questions.begin() + i);
        Forget(closed);
    }
}

void MessageBox::InitBox(const Utils::String& title, const Utils::String& message, const Utils::String& button1,
                         const Utils::String& button2, Utils::CFuncPtrWrapper* callback1,
                         Utils::CFuncPtrWrapper* callback2)
{
    ResetInputStates();
    ForgetClosed();
    if (!ENGINE_ASSERT_TEXT(!button1.empty(), "! strButton1.empty()")) {
        Utils::SafeRelease(callback1);
        Utils::SafeRelease(callback2);
        return;
    }

    AlertView* const alert = AlertView::Create();
    alert->SetTag(ALERT_TAG);
    alert->SetTitle(title);
    alert->SetMessage(message);
    alert->SetDelegate(MyAuxDelegate::sharedInstance());
    alert->AddButtonWithTitle(button1);
    if (!button2.empty())
        alert->AddButtonWithTitle(button2);
    // Listed before the alert shows: a modal dialog is answered inside Show.
    m_Questions.push_back(Question{alert, callback1, callback2});
    if (!alert->Show())
        ForgetClosed();
}

void MessageBox::OnButtonClicked(const AlertView* alert, u32 button)
{
    for (size_t i = 0; i < m_Questions.size(); ++i) {
        if (m_Questions[i].alert != alert)
            continue;
        if (button > 1)
            return;
        // Out of the list first: the callback may ask the next question.
        Question answered = m_Questions[i];
        m_Questions.erase(m_Questions.begin() + i);
        Utils::CFuncPtrWrapper* const callback = button == 0 ? answered.callback1 : answered.callback2;
        if (callback)
            callback->Invoke(0, 0);
        Forget(answered);
        return;
    }
}

u32 MessageBox::GetOpenQuestionCount() const
{
    u32 count = 0;
    for (const Question& question : m_Questions)
        count += question.alert->IsShown() ? 1 : 0;
    return count;
}

} // namespace Aux
