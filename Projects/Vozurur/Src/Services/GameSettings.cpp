#include "Vozurur/Services/voz_GameSettings.h"

#include "Engine/Runtime/core_Global.h"
#include "Tier0/Utils/util_Settings.h"

namespace Vozurur {

Utils::Settings* GameSettings()
{
    return Core::__PTR_GLOBAL->pSettings ? Core::__PTR_GLOBAL->pSettings : Utils::Settings::getInstance();
}

} // namespace Vozurur
