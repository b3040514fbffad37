#include "Vozurur/Windows/voz_wd_customs_option.h"

#include "Engine/Director/core_Scene.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_OptionSwitches.h"

namespace Vozurur {

void wd_customs_option::onCreate()
{
    OptionSwitches::Bind(this);
    OptionSwitches::ShowState(GetWindow());
}

u64 wd_customs_option::onBack(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("pause"));
    return 0;
}

u64 wd_customs_option::onMusic(u64, u64, u64)
{
    OptionSwitches::ToggleMusic(GetWindow(), SoundMgr::getInstance()->m_strStageMusic);
    return 0;
}

u64 wd_customs_option::onSound(u64, u64, u64)
{
    OptionSwitches::ToggleSound(GetWindow());
    return 0;
}

u64 wd_customs_option::onSetControl(u64, u64, u64)
{
    OptionSwitches::ShowPadEditor(GetScene());
    return 0;
}

u64 wd_customs_option::onLanguage(u64, u64, u64)
{
    OptionSwitches::SwitchLanguage(GetWindow(), GetScene());
    return 0;
}

} // namespace Vozurur
