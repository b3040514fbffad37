#include "Vozurur/Windows/voz_wd_game_state.h"

#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_state::onCreate()
{
    ListenToHero(this);
}

} // namespace Vozurur
