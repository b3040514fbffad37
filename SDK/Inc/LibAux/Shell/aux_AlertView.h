#pragma once
// A tagged alert: a title, a message, buttons added in order and text views
// placed on it, shown through the dialog layer. A press closes it and is
// reported to its delegate with the alert, whose tag tells the delegate which
// kind of question it was. The alert lives while it is shown, also when its
// maker has let go of it.
#include <vector>

#include "LibAux/Shell/aux_AlertTextView.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class AlertView;

class AlertViewDelegate
{
public:
    // The button of that index (from 0, in the order added) was pressed; the
    // alert has closed.
    virtual void OnAlertButtonClicked(AlertView* alert, u32 button) = 0;

protected:
    ~AlertViewDelegate() = default;
};

class AlertView : public Utils::RefCount
{
public:
    // One reference for the caller: no title, message, buttons or delegate, tag 0.
    static AlertView* Create();

    void SetTitle(const Utils::String& title) { m_Title = title; }
    const Utils::String& GetTitle() const { return m_Title; }
    void SetMessage(const Utils::String& message) { m_Message = message; }
    const Utils::String& GetMessage() const { return m_Message; }
    void SetTag(i32 tag) { m_nTag = tag; }
    i32 GetTag() const { return m_nTag; }
    // Not owned; null: presses reach nobody.
    void SetDelegate(AlertViewDelegate* delegate) { m_pDelegate = delegate; }
    AlertViewDelegate* GetDelegate() const { return m_pDelegate; }
    // The new button's index.
    u32 AddButtonWithTitle(const Utils::String& title);
    const std::vector<Utils::String>& GetButtons() const { return m_Buttons; }
    // A text view placed on the alert, kept as given.
    void AddTextView(const AlertTextView& view) { m_TextViews.push_back(view); }
    const std::vector<AlertTextView>& GetTextViews() const { return m_TextViews; }

    // Shows the alert; false (logged by the layer) when it cannot be shown or
    // has no button. A message of line breaks only is the room the alert's
    // text views fill: the dialog shows their texts there.
    bool Show();
    // The dialog layer's id of the last Show (0 before one).
    u32 GetDialogId() const { return m_nDialogId; }
    bool IsShown() const;

private:
    AlertView() = default;
    ~AlertView() override = default;
    Utils::String DialogMessage() const;
    void OnPressed(u32 button);

    Utils::String m_Title;
    Utils::String m_Message;
    i32 m_nTag = 0;
    AlertViewDelegate* m_pDelegate = nullptr;
    std::vector<Utils::String> m_Buttons;
    std::vector<AlertTextView> m_TextViews;
    u32 m_nDialogId = 0;
};

} // namespace Aux
