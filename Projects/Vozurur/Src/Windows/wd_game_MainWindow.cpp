#include "Vozurur/Windows/voz_wd_game_MainWindow.h"

#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_MainWindow::onCreate()
{
    ListenToHero(this);
    ListenToInput(this);
}

void wd_game_MainWindow::onDestroy()
{
    StopListeningToInput(this);
}

void wd_game_MainWindow::OnEvent(Base::EventArgs*) {}

} // namespace Vozurur
