#include "Vozurur/Windows/voz_WindowBinding.h"

#include <cstdio>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Utils/util_Debug.h"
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

Core::Node* ChildOf(Core::Node* control, const char* name)
{
    if (!control)
        return nullptr;
    // A view keeps the controls under it in its content node.
    if (const Core::FuiView* const view = dynamic_cast<Core::FuiView*>(control))
        return view->GetContentChild(Utils::String(name));
    return control->getChild(Utils::String(name));
}

Core::Node* FindBackground(Core::FuiWindow* window, const char* panel, const char* child)
{
    return ChildOf(window ? window->GetControl(Utils::String(panel)) : nullptr, child);
}

bool CatchBackground(Core::Node* background)
{
    if (!background)
        return false;
    BindNode(background, EVENT_CLICK, &s_Catcher, &BackgroundCatcher::onBackgroundTouched);
    return true;
}

Core::TextLabel* LabelOf(Core::Node* control)
{
    if (!control)
        return nullptr;
    if (const Core::FuiButton* const button = dynamic_cast<Core::FuiButton*>(control))
        if (Core::Node* const labelNode = button->GetLabelNode())
            return dynamic_cast<Core::TextLabel*>(labelNode->getAttachedObject());
    return dynamic_cast<Core::TextLabel*>(control->getAttachedObject());
}

bool SetNumberLabel(Core::FuiWindow* window, const char* control, i32 nValue)
{
    return window && SetNumberLabel(window->GetControl(Utils::String(control)), nValue);
}

bool SetNumberLabel(Core::Node* control, i32 nValue)
{
    Core::TextLabel* const label = LabelOf(control);
    if (!label)
        return false;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", nValue);
    label->setText(Utils::String(text));
    return true;
}

bool SetBarValue(Core::FuiWindow* window, const char* control, i32 nValue, i32 nMaximum)
{
    Core::Node* const node = window ? window->GetControl(Utils::String(control)) : nullptr;
    Core::ProgressTimer* const bar = node ? dynamic_cast<Core::ProgressTimer*>(node->getAttachedObject()) : nullptr;
    if (!bar)
        return false;
    // A stat not known yet has a maximum of 0: an empty bar, not a division by zero.
    bar->setProgress(nMaximum != 0 ? float(nValue) / float(nMaximum) * 100.0f : 0.0f);
    return true;
}

bool SetExpBar(Core::FuiWindow* window, const char* control, u32 nExp, u32 nExpToNext)
{
    Core::Node* const node = FindBackground(window, control, "Lev_progress");
    Core::ProgressTimer* const bar = node ? dynamic_cast<Core::ProgressTimer*>(node->getAttachedObject()) : nullptr;
    if (!bar)
        return false;
    // The last level needs nothing more: an empty bar, not a division by zero.
    bar->setProgress(nExpToNext != 0 ? float(nExp) / float(nExpToNext) * 100.0f : 0.0f);
    return true;
}

void PlayWindowAnimation(Core::FuiWindow* window, const char* name)
{
    // A window file keeps its animations as sequences of the window's cutscene.
    if (Core::CutScene* const cutScene = window ? window->GetCutScene() : nullptr)
        cutScene->playAnimation(Utils::String(name), false);
}

Core::CScene* CurrentScene()
{
    Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
    return director ? director->GetCurrentScene() : nullptr;
}

bool OpenScene(const char* name)
{
    Core::CScene* const scene = Core::CScene::Create();
    if (Core::Director::getInstance()->SwitchScene(scene, Utils::String(name), nullptr))
        return true;
    Utils::LogError("Opening the scene [%s] failed: the project has no such scene.", name);
    scene->Release();
    return false;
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

const Core::KeyEventArgs* KeyPressOf(const Base::EventArgs* args)
{
    if (!args || args->m_nKind != Base::EVENT_KEY)
        return nullptr;
    const Core::KeyEventArgs* const key = static_cast<const Core::KeyEventArgs*>(args);
    return key->m_nAction == Core::KeyEventArgs::ACTION_PRESSED ? key : nullptr;
}

} // namespace Vozurur
