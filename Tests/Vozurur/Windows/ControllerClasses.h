#pragma once
// The game's window controller classes by the names the window key table
// gives them, so a test can say which class a window's delegate is.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Vozurur/Windows/voz_wd_control.h"
#include "Vozurur/Windows/voz_wd_customs_MainWindow.h"
#include "Vozurur/Windows/voz_wd_customs_failed.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"
#include "Vozurur/Windows/voz_wd_customs_map.h"
#include "Vozurur/Windows/voz_wd_customs_option.h"
#include "Vozurur/Windows/voz_wd_customs_pause.h"
#include "Vozurur/Windows/voz_wd_customs_sccussed.h"
#include "Vozurur/Windows/voz_wd_game_MainWindow.h"
#include "Vozurur/Windows/voz_wd_game_ask.h"
#include "Vozurur/Windows/voz_wd_game_daily.h"
#include "Vozurur/Windows/voz_wd_game_determine.h"
#include "Vozurur/Windows/voz_wd_game_end.h"
#include "Vozurur/Windows/voz_wd_game_map.h"
#include "Vozurur/Windows/voz_wd_game_option.h"
#include "Vozurur/Windows/voz_wd_game_pause.h"
#include "Vozurur/Windows/voz_wd_game_shop.h"
#include "Vozurur/Windows/voz_wd_game_state.h"
#include "Vozurur/Windows/voz_wd_game_store.h"
#include "Vozurur/Windows/voz_wd_main_MainWindow.h"
#include "Vozurur/Windows/voz_wd_main_anim.h"
#include "Vozurur/Windows/voz_wd_main_option.h"

namespace ControllerClasses {

inline const std::vector<std::pair<std::string, std::type_index>>& All()
{
    static const std::vector<std::pair<std::string, std::type_index>> s_Classes = {
        {"wd_main_MainWindow", typeid(Vozurur::wd_main_MainWindow)},
        {"wd_main_option", typeid(Vozurur::wd_main_option)},
        {"wd_main_anim", typeid(Vozurur::wd_main_anim)},
        {"wd_game_MainWindow", typeid(Vozurur::wd_game_MainWindow)},
        {"wd_game_map", typeid(Vozurur::wd_game_map)},
        {"wd_game_pause", typeid(Vozurur::wd_game_pause)},
        {"wd_game_state", typeid(Vozurur::wd_game_state)},
        {"wd_game_option", typeid(Vozurur::wd_game_option)},
        {"wd_game_store", typeid(Vozurur::wd_game_store)},
        {"wd_game_shop", typeid(Vozurur::wd_game_shop)},
        {"wd_game_determine", typeid(Vozurur::wd_game_determine)},
        {"wd_game_ask", typeid(Vozurur::wd_game_ask)},
        {"wd_game_daily", typeid(Vozurur::wd_game_daily)},
        {"wd_customs_MainWindow", typeid(Vozurur::wd_customs_MainWindow)},
        {"wd_customs_game", typeid(Vozurur::wd_customs_game)},
        {"wd_customs_option", typeid(Vozurur::wd_customs_option)},
        {"wd_customs_failed", typeid(Vozurur::wd_customs_failed)},
        {"wd_customs_sccussed", typeid(Vozurur::wd_customs_sccussed)},
        {"wd_customs_map", typeid(Vozurur::wd_customs_map)},
        {"wd_customs_pause", typeid(Vozurur::wd_customs_pause)},
        {"wd_game_end", typeid(Vozurur::wd_game_end)},
        {"wd_control", typeid(Vozurur::wd_control)},
    };
    return s_Classes;
}

// The class name of a controller; "(none)" for no controller or one that is
// none of the game's.
inline std::string Of(const Core::FuiWindowDelegate* controller)
{
    if (controller)
        for (const auto& entry : All())
            if (entry.second == std::type_index(typeid(*controller)))
                return entry.first;
    return "(none)";
}

} // namespace ControllerClasses
