#include "Vozurur/Windows/voz_wd_game_daily.h"

#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_daily::onCreate()
{
    ListenToHero(this);
}

} // namespace Vozurur
