#include "Vozurur/Windows/voz_OptionSwitches.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace Vozurur {

namespace OptionSwitches {

namespace {

const char* const LANGUAGE_KEY = "language";

void ShowToggle(Core::FuiWindow* window, const char* control, bool bOn)
{
    if (Core::FuiButton* const button = window ? window->GetControlOf<Core::FuiButton>(Utils::String(control)) : nullptr)
        button->SetToggled(!bOn);
}

// The label of the button "language", or the label the control shows itself.
Core::TextLabel* LanguageLabel(Core::FuiWindow* window)
{
    Core::Node* const control = window ? window->GetControl(Utils::String(LANGUAGE_KEY)) : nullptr;
    if (!control)
        return nullptr;
    const Core::FuiButton* const button = dynamic_cast<Core::FuiButton*>(control);
    const Core::Node* const labelNode = button && button->GetLabelNode() ? button->GetLabelNode() : control;
    return dynamic_cast<Core::TextLabel*>(labelNode->getAttachedObject());
}

void ShowLanguageName(Core::FuiWindow* window)
{
    if (Core::TextLabel* const label = LanguageLabel(window))
        label->setText(Core::LanguagePack::getInstance()->getLanguageName());
}

} // namespace

void ShowState(Core::FuiWindow* window)
{
    ShowLanguageName(window);
    const SoundMgr* const sound = SoundMgr::getInstance();
    ShowToggle(window, "music", sound->m_bMusicOn);
    ShowToggle(window, "sound", sound->m_bSoundOn);
}

void ToggleMusic(Core::FuiWindow* window, const Utils::String& music)
{
    SoundMgr* const sound = SoundMgr::getInstance();
    sound->setMusicOn(!sound->m_bMusicOn, music);
    ShowToggle(window, "music", sound->m_bMusicOn);
}

void ToggleSound(Core::FuiWindow* window)
{
    SoundMgr* const sound = SoundMgr::getInstance();
    sound->setSoundOn(!sound->m_bSoundOn);
    ShowToggle(window, "sound", sound->m_bSoundOn);
}

void SwitchLanguage(Core::FuiWindow* window, Core::CScene* scene)
{
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    const u32 current = pack->getLanguage();
    if (current == SIMPLIFIED_CHINESE || current == ENGLISH) {
        pack->Load(current == ENGLISH ? SIMPLIFIED_CHINESE : ENGLISH);
        // What loaded is saved: a table without the language keeps the old one.
        GameSettings()->SetInt(Utils::String(LANGUAGE_KEY), i32(pack->getLanguage()));
    }
    GameSettings()->Save();
    if (scene)
        scene->RefreshLocalizedLabels();
    ShowLanguageName(window);
}

void ShowPadEditor(Core::CScene* scene)
{
    if (scene)
        scene->ShowWindow(Utils::String("setcontrol"));
}

} // namespace OptionSwitches

} // namespace Vozurur
