#include "Vozurur/Windows/voz_wd_customs_game.h"

#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_customs_game::onCreate()
{
    ListenToHero(this);
    ListenToInput(this);
}

void wd_customs_game::onDestroy()
{
    StopListeningToInput(this);
}

void wd_customs_game::OnEvent(Base::EventArgs*) {}

} // namespace Vozurur
