#include "Vozurur/Windows/voz_wd_control.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_game_MainWindow.h"

namespace Vozurur {

namespace {

void LogControlsEvent(const char* param)
{
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("set-controls"), Utils::String(param));
}

} // namespace

void wd_control::onCreate()
{
    Core::FuiWindow* const window = GetWindow();
    ApplyPadLayout(window);
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i)
        BindControl(this, PAD_BUTTONS[i].m_Control, EVENT_DRAG, &wd_control::onDrag, i);
    BindControl(this, "reset", EVENT_CLICK, &wd_control::onReset);
    BindControl(this, "set", EVENT_CLICK, &wd_control::onSet);
    LogControlsEvent("in");

    m_bAtDefault = true;
    for (u32 i = 0; i < PAD_BUTTON_COUNT && m_bAtDefault; ++i)
        if (const Core::Node* const button = FindPadButton(window, i))
            m_bAtDefault = button->getPosition() == button->getInitialPosition();
    m_bLayoutChanged = false;
}

u64 wd_control::onDrag(u64, u64, u64 nIndex)
{
    m_bAtDefault = false;
    m_bLayoutChanged = true;
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    const Core::EventManager* const input = root ? root->pInputDevice : nullptr;
    Core::Node* const button = nIndex < PAD_BUTTON_COUNT ? FindPadButton(GetWindow(), u32(nIndex)) : nullptr;
    if (!input || !button)
        return 0;
    // Unbounded on purpose: a button may go partly off the screen.
    button->setPosition(input->GetTouchPosition(0));
    button->markTransformDirty();
    return 0;
}

u64 wd_control::onReset(u64, u64, u64)
{
    if (!m_bAtDefault) {
        m_bAtDefault = true;
        m_bLayoutChanged = true;
        LogControlsEvent("reset");
    }
    for (u32 i = 0; i < PAD_BUTTON_COUNT; ++i)
        if (Core::Node* const button = FindPadButton(GetWindow(), i)) {
            button->setPosition(button->getInitialPosition());
            button->markTransformDirty();
        }
    return 0;
}

u64 wd_control::onSet(u64, u64, u64)
{
    if (m_bLayoutChanged)
        LogControlsEvent("set");
    SavePadLayout(GetWindow());
    PadState::getInstance()->reset();
    Core::CScene* const scene = GetScene();
    if (!scene)
        return 0;
    // The town's display is alive under the editor: it takes the layout now.
    // The stage's is made again from the saved layout after the pause window.
    if (scene->GetName() == "game") {
        const Core::FuiWindow* const main = scene->GetMainWindow();
        if (wd_game_MainWindow* const town = main ? dynamic_cast<wd_game_MainWindow*>(main->GetDelegate()) : nullptr)
            town->applyPadLayout();
    }
    scene->PopWindow(Utils::String());
    return 0;
}

} // namespace Vozurur
