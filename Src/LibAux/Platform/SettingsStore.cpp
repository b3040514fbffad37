#include "LibAux/Platform/aux_SettingsStore.h"

#include "Engine/Runtime/core_Global.h"
#include "Tier0/Utils/util_Settings.h"

namespace Aux {

Utils::Settings& SettingsStore()
{
    Utils::Settings* const store = Core::__PTR_GLOBAL->pSettings;
    return store ? *store : *Utils::Settings::getInstance();
}

} // namespace Aux
