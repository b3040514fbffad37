#include "Vozurur/Windows/voz_wd_game_store.h"

#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_store::onCreate()
{
    ListenToHero(this);
}

} // namespace Vozurur
