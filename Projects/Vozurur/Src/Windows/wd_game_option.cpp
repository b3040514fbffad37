#include "Vozurur/Windows/voz_wd_game_option.h"

namespace Vozurur {

Utils::String wd_game_option::backWindow() const
{
    return Utils::String("pause");
}

Utils::String wd_game_option::music() const
{
    return Utils::String("palace.mp3");
}

} // namespace Vozurur
