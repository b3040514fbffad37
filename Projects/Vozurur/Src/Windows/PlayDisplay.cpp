#include "Vozurur/Windows/voz_PlayDisplay.h"

#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Windows/voz_OnScreenPad.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void PlayDisplay::onLateUpdate(float)
{
    AMode::getInstance()->lateUpdate();
}

void PlayDisplay::OnEvent(Base::EventArgs* args)
{
    HandlePadTouch(this, args);
}

void PlayDisplay::onLevel(u32 nLevel)
{
    SetNumberLabel(GetWindow(), "lev_00", i32(nLevel));
}

void PlayDisplay::onExp(u32 nExp, u32 nExpToNext)
{
    SetExpBar(GetWindow(), m_ExpBar, nExp, nExpToNext);
}

void PlayDisplay::onCurrentHP(u32 nHP)
{
    SetNumberLabel(GetWindow(), "hp", i32(nHP));
}

void PlayDisplay::onGolds(u32 nGolds)
{
    SetNumberLabel(GetWindow(), "money", i32(nGolds));
}

void PlayDisplay::applyPadLayout()
{
    ApplyPadLayout(GetWindow());
}

u64 PlayDisplay::onPadDown(u64, u64, u64 nButton)
{
    PressPadButton(GetWindow(), nButton);
    return 0;
}

u64 PlayDisplay::onPadUp(u64, u64, u64 nButton)
{
    ReleasePadButton(nButton);
    return 0;
}

} // namespace Vozurur
