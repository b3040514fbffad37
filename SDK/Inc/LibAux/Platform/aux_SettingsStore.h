#pragma once
// The persistent settings store as the platform layer reaches it: the one of
// the engine's global table, the program's store before start-up fills it.
namespace Utils {
class Settings;
}

namespace Aux {

Utils::Settings& SettingsStore();

} // namespace Aux
