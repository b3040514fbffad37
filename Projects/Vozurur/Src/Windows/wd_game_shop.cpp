#include "Vozurur/Windows/voz_wd_game_shop.h"

#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_shop::onCreate()
{
    ListenToHero(this);
}

} // namespace Vozurur
