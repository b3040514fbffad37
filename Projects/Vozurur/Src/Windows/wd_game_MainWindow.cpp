#include "Vozurur/Windows/voz_wd_game_MainWindow.h"

#include "Vozurur/Windows/voz_OnScreenPad.h"
#include "Vozurur/Windows/voz_PadLayout.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_MainWindow::onCreate()
{
    DisablePadButtons(GetWindow());
    ListenToHero(this);
    applyPadLayout();
    ListenToInput(this);
}

void wd_game_MainWindow::onDestroy()
{
    StopListeningToInput(this);
}

void wd_game_MainWindow::OnEvent(Base::EventArgs* args)
{
    HandlePadTouch(this, args);
}

void wd_game_MainWindow::applyPadLayout()
{
    ApplyPadLayout(GetWindow());
}

u64 wd_game_MainWindow::onPadDown(u64, u64, u64 nButton)
{
    PressPadButton(GetWindow(), nButton);
    return 0;
}

u64 wd_game_MainWindow::onPadUp(u64, u64, u64 nButton)
{
    ReleasePadButton(nButton);
    return 0;
}

} // namespace Vozurur
