#pragma once
// A question to the user in an alert with one or two buttons, and a callback
// for the button pressed, without the platform's alert API. Each question
// keeps its own callbacks: two alerts shown together each answer their own
// caller. The alerts carry the tag 0 and report to the application's alert
// delegate (MyAuxDelegate), which hands their presses back here. Main thread
// only.
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Aux {

class AlertView;

class MessageBox
{
public:
    // The alerts' tag; the alert delegate keeps the others for other questions.
    static const i32 ALERT_TAG = 0;

    static MessageBox* getInstance();

    // Resets the input device's keys and touches (a touch held while the
    // alert appears would stay pressed), then shows an alert with the first
    // button and, when its label is not empty, the second. The box takes over
    // the caller's reference of each callback (either may be null) and keeps
    // them until the question's alert has been answered or closed. An empty
    // first label is a programming error: reported, nothing shown, the
    // callbacks released.
    void InitBox(const Utils::String& title, const Utils::String& message, const Utils::String& button1,
                 const Utils::String& button2, Utils::CFuncPtrWrapper* callback1, Utils::CFuncPtrWrapper* callback2);

    // From the alert delegate: a button of the question's alert was pressed,
    // 0 for the first and 1 for the second. The callback runs at once with
    // (0, 0) and its user value, then the question's callbacks are released.
    // An alert that is no question of the box, or another button value, does
    // nothing.
    void OnButtonClicked(const AlertView* alert, u32 button);

    // Questions whose alert is still waiting for an answer.
    u32 GetOpenQuestionCount() const;

private:
    struct Question
    {
        AlertView* alert;                  // one reference
        Utils::CFuncPtrWrapper* callback1; // one reference each; null: none
        Utils::CFuncPtrWrapper* callback2;
    };

    MessageBox() = default;
    // The callbacks of questions still open go.
    ~MessageBox();
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    static void Forget(Question& question);
    // Questions whose alert closed without a press.
    void ForgetClosed();

    std::vector<Question> m_Questions; // oldest first
};

} // namespace Aux
