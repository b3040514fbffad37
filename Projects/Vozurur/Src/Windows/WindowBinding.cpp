#include "Vozurur/Windows/voz_WindowBinding.h"

#include <cstdio>

#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Base/base_EventListener.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace Vozurur {

namespace {

const char* const BUTTON_SOUND = "sound/bt.ogg";

// Shared by every window: it holds nothing, so no window outlives it.
BackgroundCatcher s_Catcher;

Core::EventManager* InputDevice()
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    return root ? root->pInputDevice : nullptr;
}

} // namespace

Core::Node* CallSender()
{
    return reinterpret_cast<Core::Node*>(uintptr_t(Utils::CFuncPtrWrapper::LastArgument));
}

Core::Node* FindBackground(Core::FuiWindow* window, const char* panel, const char* child)
{
    Core::Node* const control = window ? window->GetControl(Utils::String(panel)) : nullptr;
    if (!control)
        return nullptr;
    if (Core::Node* const direct = control->getChild(Utils::String(child)))
        return direct;
    // A view of a window file keeps the controls bound under it in its content node.
    const Core::FuiView* const view = dynamic_cast<const Core::FuiView*>(control);
    return view ? view->GetContentChild(Utils::String(child)) : nullptr;
}

bool CatchBackground(Core::Node* background)
{
    if (!background)
        return false;
    BindNode(background, EVENT_CLICK, &s_Catcher, &BackgroundCatcher::onBackgroundTouched);
    return true;
}

bool SetNumberLabel(Core::FuiWindow* window, const char* control, i32 nValue)
{
    // A label is an entity: the control shows it as its attached object.
    const Core::Node* const node = window ? window->GetControl(Utils::String(control)) : nullptr;
    Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
    if (!label)
        return false;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", nValue);
    label->setText(Utils::String(text));
    return true;
}

bool SetBarValue(Core::FuiWindow* window, const char* control, i32 nValue, i32 nMaximum)
{
    Core::ProgressTimer* const bar = window ? window->GetControlOf<Core::ProgressTimer>(Utils::String(control)) : nullptr;
    if (!bar)
        return false;
    // A stat not known yet has a maximum of 0: an empty bar, not a division by zero.
    bar->setProgress(nMaximum != 0 ? float(nValue) / float(nMaximum) * 100.0f : 0.0f);
    return true;
}

void PlayButtonSound()
{
    SoundMgr::getInstance()->playSound(Utils::String(BUTTON_SOUND), 1.0f, 1.0f);
}

void PlayWindowMusic(const char* fileName)
{
    SoundMgr::getInstance()->playMusic(Utils::String(fileName));
}

void ListenToHero(HeroData::Listener* listener)
{
    HeroData::getInstance()->addListener(listener);
}

void ListenToInput(Base::EventListener* listener)
{
    if (Core::EventManager* const input = InputDevice())
        input->RegisterListener(listener);
}

void StopListeningToInput(Base::EventListener* listener)
{
    if (Core::EventManager* const input = InputDevice())
        input->UnregisterListener(listener);
}

} // namespace Vozurur
