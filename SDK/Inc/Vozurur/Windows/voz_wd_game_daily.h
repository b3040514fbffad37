#pragma once
// The daily reward (key "game~rewad").
// Listens to the hero data while its window exists.
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Game/voz_HeroData.h"

namespace Utils {
class Time;
}

namespace Vozurur {

class wd_game_daily : public Core::FuiWindowDelegate, public HeroData::Listener
{
public:
    wd_game_daily() = default;

    void onCreate() override;

    // Both times fall on one local calendar date (year, month, day).
    static bool isSameDay(const Utils::Time& a, const Utils::Time& b);

protected:
    ~wd_game_daily() override = default;
};

} // namespace Vozurur
