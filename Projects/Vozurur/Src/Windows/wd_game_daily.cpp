#include "Vozurur/Windows/voz_wd_game_daily.h"

#include "Tier0/Platform/util_Time.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_game_daily::onCreate()
{
    ListenToHero(this);
}

bool wd_game_daily::isSameDay(const Utils::Time& a, const Utils::Time& b)
{
    const Utils::Time::LocalDate first = a.ToLocalDate();
    const Utils::Time::LocalDate second = b.ToLocalDate();
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

} // namespace Vozurur
